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
        Old_Action = std::signal(SIGXFSZ, ignore_signal ? SIG_IGN : SIG_DFL);
        Set = ::getrlimit(RLIMIT_FSIZE, &Old) == 0;
        rlimit lower = Old;
        lower.rlim_cur = bytes;
        Set = Set && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~Size_Limit() { Lift(); }
    Size_Limit(const Size_Limit &) = delete;
    Size_Limit &operator=(const Size_Limit &) = delete;

    bool Lift()
    {
        if (Set)
            Set = ::setrlimit(RLIMIT_FSIZE, &Old) != 0;
        std::signal(SIGXFSZ, Old_Action);
        return !Set;
    }
    bool Active() const { return Set; }

private:
    rlimit Old{};
    bool Set = false;
    void (*Old_Action)(int) = SIG_DFL;
};
