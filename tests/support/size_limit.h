#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers this process's file size limit (ulimit -f) for as long as it
// lives, with SIGXFSZ ignored or left at its default, which ends a program
// that writes past the limit.
class Size_Limit
{
public:
    Size_Limit(rlim_t bytes, bool ignore_signal)
    {
        m_Old_Action = std::signal(SIGXFSZ, ignore_signal ? SIG_IGN : SIG_DFL);
        m_Set = ::getrlimit(RLIMIT_FSIZE, &m_Old) == 0;
        rlimit lower = m_Old;
        lower.rlim_cur = bytes;
        m_Set = m_Set && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~Size_Limit() { Lift(); }
    Size_Limit(const Size_Limit &) = delete;
    Size_Limit &operator=(const Size_Limit &) = delete;

    bool Lift()
    {
        if (m_Set)
            m_Set = ::setrlimit(RLIMIT_FSIZE, &m_Old) != 0;
        std::signal(SIGXFSZ, m_Old_Action);
        return !m_Set;
    }
    bool Active() const { return m_Set; }

private:
    rlimit m_Old{};
    bool m_Set = false;
    void (*m_Old_Action)(int) = SIG_DFL;
};
