#pragma once

#include "lib_reader.h"
#include "poem_identity.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QThread;

// A library opened on the window's thread and indexed on a thread of its
// own, so that the window answers meanwhile. Indexed tells, on the
// window's thread, that the index is there to take.
class Background_Index : public QObject
{
    Q_OBJECT

public:
    // What is done to the library on the thread.
    using Step = std::function<void(Ly_Library &)>;
    // The index and the titles decoded: the remembered poem and the search
    // read them all.
    static void Index_Whole(Ly_Library &library);

    // Starts step on library, which is opened; with_finder makes a
    // Poem_Finder over its index there too, for the many look-ups of a
    // chosen list.
    Background_Index(std::unique_ptr<Ly_Library> library, const Step &step, bool with_finder, QObject *parent);
    // Waits for the thread: the library is never left to it.
    ~Background_Index() override;

    // Waits here for the index; Indexed is then not told.
    void Wait();
    // The library indexed, once; nothing before the index is there.
    std::unique_ptr<Ly_Library> Take();
    // The finder asked for, once, with the library.
    std::optional<Poem_Finder> Take_Finder();
    // Not wanted any more: Indexed is told no one, and this goes once its
    // thread ends. Drop(nullptr) does nothing.
    static void Drop(Background_Index *indexing);

signals:
    void Indexed();

private:
    std::unique_ptr<Ly_Library> m_Library;
    std::optional<Poem_Finder> m_Finder;
    QThread *m_Thread;
    bool m_Done = false;
};
