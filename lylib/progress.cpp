/*
 * Redraws one counter line in place on standard error: Step writes it at a limited rate, and Done,
 * which the destructor calls too, erases it.
 */
#include "progress.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Work done sooner needs no progress; after that the line is redrawn at
// most this often.
constexpr qint64 Quiet_Ms = 200;
constexpr qint64 Redraw_Ms = 100;

} // namespace

Progress::Progress(bool shown) : m_Shown(shown)
{
    m_Started.start();
}

Progress::~Progress()
{
    Done();
}

void Progress::Step(const char *what, qsizetype done, qsizetype total)
{
    if (!m_Shown)
        return;
    const qint64 now = m_Started.elapsed();
    // Drawn first at 250 ms, the line is left alone at 300 and redrawn at 350; a last step, done
    // == total, need not wait.
    if (now < Quiet_Ms || (m_On_Screen && now - m_Last_Shown < Redraw_Ms && done != total))
        return;
    m_Last_Shown = now;
    m_On_Screen = true;
    std::fprintf(stderr, "\rlylib: %s %lld/%lld", what, static_cast<long long>(done), static_cast<long long>(total));
    std::fflush(stderr);
}

void Progress::Done()
{
    if (!m_On_Screen)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_On_Screen = false;
}

bool Stderr_Is_Terminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}
