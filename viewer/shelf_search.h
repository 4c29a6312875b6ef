#pragma once

#include "library_watch.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class Ly_Library;
class QThread;

// The other libraries of the shelf as the search across it (全部书架) reads
// them: each one's index and folded text, read off the interface thread at
// the first need and kept for the run while its file keeps its device,
// inode, size and time. Their files are closed once folded: the folds are
// all a search needs, and the shelf's files are not held twice.
class Shelf_Search : public QObject
{
    Q_OBJECT

public:
    // One other library, read.
    struct Other
    {
        QString m_Path;
        QString m_Name;
        std::shared_ptr<Ly_Library> m_Library;
    };

    ~Shelf_Search() override;

    // The libraries besides the one shown, their names as the shelf in dir gives them.
    void Aim(const QStringList &others, const QString &dir);
    bool Has_Others() const { return !m_Others.isEmpty(); }
    // True when every other library is read as its file is now; else the
    // reading of those missing starts, and Read_In tells when it ends.
    bool Ready();
    // The others read, in the shelf's order; one that cannot be read is left out.
    QList<Other> Others() const;

    // The box 全部书架, as the user left it in this run.
    bool m_Whole_Shelf = false;

signals:
    void Read_In();

private:
    struct Read_Library
    {
        Lib_Stamp m_Stamp;
        // Null when the file could not be read as a library.
        std::shared_ptr<Ly_Library> m_Library;
    };
    void Read_Off_Thread(const QStringList &paths);

    QStringList m_Others;
    QString m_Dir;
    QHash<QString, Read_Library> m_Read;
    QThread *m_Reader = nullptr;
    std::atomic<bool> m_Stop{false};
};
