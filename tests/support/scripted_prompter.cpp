#include "scripted_prompter.h"

QMessageBox::StandardButton Scripted_Prompter::Ask(QWidget *, const Prompt &prompt)
{
    Shown.append(prompt);
    if (!Answers.isEmpty())
        return Answers.takeFirst();
    if (prompt.Buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;
    if (prompt.Buttons & QMessageBox::No)
        return QMessageBox::No;
    return QMessageBox::Ok;
}
