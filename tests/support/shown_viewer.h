#pragma once

#include "lib_fixture.h"
#include "scripted_prompter.h"
#include "viewer_window.h"

#include <QTest>

// A viewer window on a library of its own with a scripted prompter, for the
// tests of the viewer (which link it).
struct Shown_Viewer
{
    // A library of these GBK bytes.
    explicit Shown_Viewer(const QByteArray &bytes, Viewer_Settings *settings = nullptr)
        : m_Fixture(bytes), m_Window(m_Fixture.Dir(), m_Prompter, settings)
    {}
    // Loads the library and shows the window as the reader first sees it:
    // whether it loaded and the window became active.
    bool Show()
    {
        if (!m_Window.Load_Library())
            return false;
        m_Window.show();
        return QTest::qWaitForWindowActive(&m_Window);
    }

    Lib_Fixture m_Fixture;
    Scripted_Prompter m_Prompter;
    Viewer_Window m_Window;
};
