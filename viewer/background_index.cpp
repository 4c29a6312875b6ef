/*
 * Runs a step over a library on a worker thread, which alone uses m_Library and m_Finder until it
 * ends. m_Done, set on the owner's side by the finished handler or by Wait, then opens both to
 * Take and Take_Finder.
 */
#include "background_index.h"

#include <QThread>

void Background_Index::Index_Whole(Ly_Library &library)
{
    library.Scan_Lib();
    library.Index().m_Poem_Title.All();
}

Background_Index::Background_Index(std::unique_ptr<Ly_Library> library, const Step &step, bool with_finder,
                                   QObject *parent)
    : QObject(parent), m_Library(std::move(library))
{
    m_Thread = QThread::create([this, step, with_finder] {
        step(*m_Library);
        if (with_finder)
            m_Finder.emplace(m_Library->Index());
    });
    m_Thread->setParent(this);
    connect(m_Thread, &QThread::finished, this, [this] {
        // Wait came first and set m_Done, so this queued call must not tell Indexed.
        if (m_Done)
            return;
        m_Done = true;
        emit Indexed();
    });
    m_Thread->start();
}

Background_Index::~Background_Index()
{
    m_Thread->wait();
}

void Background_Index::Wait()
{
    m_Thread->wait();
    m_Done = true;
}

std::unique_ptr<Ly_Library> Background_Index::Take()
{
    return m_Done ? std::move(m_Library) : nullptr;
}

std::optional<Poem_Finder> Background_Index::Take_Finder()
{
    // A moved-from optional still holds a value; the exchange leaves it empty for a second call.
    return m_Done ? std::exchange(m_Finder, std::nullopt) : std::nullopt;
}

void Background_Index::Drop(Background_Index *indexing)
{
    if (!indexing)
        return;
    // Must precede the connect below, which it would cut too.
    disconnect(indexing, &Background_Index::Indexed, nullptr, nullptr);
    if (indexing->m_Done)
        indexing->deleteLater();
    else
        connect(indexing, &Background_Index::Indexed, indexing, &QObject::deleteLater);
}
