/*
 * Keeps the shelf's other libraries in memory for a search. Aim sets the paths, Ready drops stale
 * entries and starts a worker thread for what is missing, and Others hands out what was read. The
 * worker uses its own copy of the paths, and its results reach m_Read through calls queued to this
 * object's thread, so the map needs no lock.
 */
#include "shelf_search.h"

#include "find_state.h"
#include "lib_reader.h"
#include "lib_shelf.h"

#include <QThread>

Shelf_Search::~Shelf_Search()
{
    // The worker uses this object, so it must end first; it looks at m_Stop only between
    // libraries, so the wait can last one whole read.
    m_Stop = true;
    if (m_Reader)
        m_Reader->wait();
}

void Shelf_Search::Aim(const QStringList &others, const QString &dir)
{
    m_Others = others;
    m_Dir = dir;
}

bool Shelf_Search::Ready()
{
    if (m_Reader)
        return false;
    // One no longer among the others (the one shown now) is not kept twice.
    for (auto read = m_Read.begin(); read != m_Read.end();)
        read = m_Others.contains(read.key()) ? std::next(read) : m_Read.erase(read);
    QStringList missing;
    for (const QString &path : std::as_const(m_Others)) {
        const auto read = m_Read.constFind(path);
        if (read == m_Read.constEnd() || read->m_Stamp != Stamp_Of(path)) {
            m_Read.remove(path);
            missing.append(path);
        }
    }
    if (missing.isEmpty())
        return true;
    Read_Off_Thread(missing);
    return false;
}

// One library at a time, so that no more than one file is held at once.
void Shelf_Search::Read_Off_Thread(const QStringList &paths)
{
    m_Reader = QThread::create([this, paths] {
        for (const QString &path : paths) {
            if (m_Stop)
                return;
            // Taken before the file is read: a change in between is read again.
            const Lib_Stamp stamp = Stamp_Of(path);
            auto library = std::make_shared<Ly_Library>();
            if (library->Open_Lib(path)) {
                library->Scan_Lib();
                Prepare_Folding(Find_State(), library->Index());
                library->Close_Lib();
            } else {
                // Kept as null under its stamp, so Ready does not try the file again until it
                // changes.
                library.reset();
            }
            QMetaObject::invokeMethod(
                this,
                [this, path, stamp, library] {
                    m_Read.insert(path, Read_Library{stamp, library});
                },
                Qt::QueuedConnection);
        }
    });
    // The inserts were queued earlier, so m_Read has them all when Read_In goes out.
    connect(m_Reader, &QThread::finished, this, [this] {
        m_Reader->deleteLater();
        m_Reader = nullptr;
        emit Read_In();
    });
    m_Reader->start(QThread::LowPriority);
}

QList<Shelf_Search::Other> Shelf_Search::Others() const
{
    QList<Other> others;
    for (const QString &path : m_Others) {
        const auto read = m_Read.constFind(path);
        if (read != m_Read.constEnd() && read->m_Library)
            others.append(Other{path, Shelf_Name(path, m_Dir), read->m_Library});
    }
    return others;
}
