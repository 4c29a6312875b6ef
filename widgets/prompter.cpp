#include "prompter.h"

#include "messages.h"
#include "visible_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>

namespace {

struct Button_Text
{
    QMessageBox::StandardButton m_Button;
    // Must end in a zero, since fromUtf16 gets no length.
    const char16_t *m_Text;
};

// The buttons read as on a Chinese Windows, whatever translations Qt finds;
// Y and N alone answer a question.
constexpr Button_Text Button_Texts[] = {
    {QMessageBox::Ok, u"确定"},
    {QMessageBox::Cancel, u"取消"},
    {QMessageBox::Yes, u"是(&Y)"},
    {QMessageBox::No, u"否(&N)"},
};

// Every line of a box within Box_Line_Chars, whatever outside text it
// holds: a box taller than the screen hides its buttons. A control or a
// bidi control of a title or a path is shown by its code point, so the
// rest of the line reads as it is written.
QString Box_Text(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = Elided_Middle(Visible_Text(line), Box_Line_Chars);
    return lines.join(u'\n');
}

} // namespace

QMessageBox::StandardButton Box_Prompter::Ask(QWidget *parent, const Prompt &prompt)
{
    QMessageBox box(prompt.m_Icon, Elided_Middle(Visible_Text(prompt.m_Title)), Box_Text(prompt.m_Text),
                    prompt.m_Buttons, parent);
    if (prompt.m_Default_Button != QMessageBox::NoButton)
        box.setDefaultButton(prompt.m_Default_Button);
    for (const Button_Text &b : Button_Texts) {
        if (QAbstractButton *button = box.button(b.m_Button))
            button->setText(QString::fromUtf16(b.m_Text));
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
    p.m_Text = text;
    p.m_Title = Error_Title;
    p.m_Icon = icon;
    return p;
}
