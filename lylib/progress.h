#pragma once

#include <QElapsedTimer>
#include <QString>

// How far a long command has come, on standard error. Shown only when
// asked (standard error is a terminal) and only once the work has taken
// long enough to be worth watching; wiped when it is done.
class Progress
{
public:
    explicit Progress(bool shown);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void Step(const char *what, qsizetype done, qsizetype total);
    void Done();

private:
    bool m_Shown;
    bool m_On_Screen = false;
    QElapsedTimer m_Started;
    qint64 m_Last_Shown = 0;
};

// True when standard error is a terminal.
bool Stderr_Is_Terminal();
