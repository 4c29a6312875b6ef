#include "prompter.h"

#include "messages.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

struct Button_Text
{
    QMessageBox::StandardButton Button;
    const char16_t *Text;
};

// The buttons read as on a Chinese Windows, whatever translations Qt finds;
// Y and N alone answer a question.
constexpr Button_Text Button_Texts[] = {
    {QMessageBox::Ok, u"确定"},
    {QMessageBox::Cancel, u"取消"},
    {QMessageBox::Yes, u"是(&Y)"},
    {QMessageBox::No, u"否(&N)"},
};

} // namespace

QMessageBox::StandardButton Box_Prompter::Ask(QWidget *parent, const Prompt &prompt)
{
    QMessageBox box(prompt.Icon, prompt.Title, prompt.Text, prompt.Buttons, parent);
    if (prompt.Default_Button != QMessageBox::NoButton)
        box.setDefaultButton(prompt.Default_Button);
    for (const Button_Text &b : Button_Texts) {
        if (QAbstractButton *button = box.button(b.Button))
            button->setText(QString::fromUtf16(b.Text));
    }
    const int answer = box.exec();
    return answer == QMessageBox::NoButton ? QMessageBox::Cancel : QMessageBox::StandardButton(answer);
}

void Box_Prompter::Beep()
{
    QApplication::beep();
}

Prompt Error_Prompt(const QString &text, QMessageBox::Icon icon)
{
    Prompt p;
    p.Text = text;
    p.Title = Error_Title;
    p.Icon = icon;
    return p;
}
