#include "prompter.h"

#include "messages.h"

#include <QApplication>

QMessageBox::StandardButton Box_Prompter::Ask(QWidget *parent, const Prompt &prompt)
{
    QMessageBox box(prompt.Icon, prompt.Title, prompt.Text, prompt.Buttons, parent);
    if (prompt.Default_Button != QMessageBox::NoButton)
        box.setDefaultButton(prompt.Default_Button);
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
