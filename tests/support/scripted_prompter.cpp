/*
 * Records each box before answering it from the front of the queue; with the queue empty, Cancel
 * is preferred to No, and No to OK.
 */
#include "scripted_prompter.h"

QMessageBox::StandardButton Scripted_Prompter::Ask(QWidget *, const Prompt &prompt)
{
    m_Shown.append(prompt);
    if (!m_Answers.isEmpty())
        return m_Answers.takeFirst();
    if (prompt.m_Buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;
    if (prompt.m_Buttons & QMessageBox::No)
        return QMessageBox::No;
    return QMessageBox::Ok;
}

QStringList Texts(const QList<Prompt> &shown)
{
    QStringList texts;
    for (const Prompt &p : shown)
        texts << p.m_Text;
    return texts;
}
