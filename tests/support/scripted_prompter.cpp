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

QStringList Texts(const QList<Prompt> &shown)
{
    QStringList texts;
    for (const Prompt &p : shown)
        texts << p.Text;
    return texts;
}
