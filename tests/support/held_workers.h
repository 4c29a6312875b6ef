#pragma once

#include "library_fold.h"

#include <QSemaphore>

#include <utility>

// Keeps the folds waiting until Release: the thread that makes them is
// held, so that a fold started meanwhile is still being made at every step
// a test takes before it lets go.
class Held_Workers
{
public:
    Held_Workers()
    {
        Fold_Workers().start([this] { m_Gate.acquire(); });
    }
    Held_Workers(const Held_Workers &) = delete;
    Held_Workers &operator=(const Held_Workers &) = delete;
    ~Held_Workers()
    {
        Release();
        Fold_Workers().waitForDone();
    }

    void Release()
    {
        if (!std::exchange(m_Released, true))
            m_Gate.release();
    }

private:
    QSemaphore m_Gate;
    bool m_Released = false;
};
