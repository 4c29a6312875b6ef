#pragma once

#include <cstdio>
#include <cstdlib>

// A broken expectation ends the run, so that libFuzzer keeps the input,
// and names the line that found it.
inline void Check_At(bool condition, const char *file, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}

#define Check(condition) Check_At((condition), __FILE__, __LINE__)
