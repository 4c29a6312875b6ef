#pragma once

#include "prompter.h"

#include <QList>

// Records every box and beep, and answers the boxes from a queue
// (OK, or the box's escape button, when the queue is empty).
class Scripted_Prompter : public Prompter
{
public:
    QMessageBox::StandardButton Ask(QWidget *parent, const Prompt &prompt) override;
    void Beep() override { ++m_Beeps; }

    QList<QMessageBox::StandardButton> m_Answers;
    QList<Prompt> m_Shown;
    int m_Beeps = 0;
};

// The texts of the boxes, in the order shown.
QStringList Texts(const QList<Prompt> &shown);
