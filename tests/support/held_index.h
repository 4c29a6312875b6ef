#pragma once

#include "background_index.h"

#include <QSemaphore>

#include <memory>

// Holds each library the viewer indexes in the background until let go; the
// threads it holds are let go when it ends, so that a failing test ends.
class Held_Index
{
public:
    Held_Index() : m_Gate(std::make_shared<Gate>()) {}
    ~Held_Index() { m_Gate->m_Go.release(1000); }
    Background_Index::Step Step() const
    {
        return [gate = m_Gate](Ly_Library &library) {
            gate->m_Started.release();
            gate->m_Go.acquire();
            Background_Index::Index_Whole(library);
        };
    }
    // How many indexings began.
    int Started() const { return m_Gate->m_Started.available(); }
    void Let_All_Go() { m_Gate->m_Go.release(1000); }

private:
    struct Gate
    {
        QSemaphore m_Started;
        QSemaphore m_Go;
    };
    std::shared_ptr<Gate> m_Gate;
};
