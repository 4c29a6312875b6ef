#pragma once

#include <QFuture>
#include <QHash>
#include <QString>
#include <QThreadPool>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

struct Lib_Index;

// One field of every poem, folded, end to end, each followed by U+0000,
// which no piece typed holds: a search is one pass over m_All. Poem i's
// field starts at m_Starts[i]; the entry after the last is the end.
struct Folded_Field
{
    QString m_All;
    std::vector<qsizetype> m_Starts;
    // How often each character stands in m_All, by its UTF-16 unit: a
    // search looks for the piece's rarest character first. Only the whole
    // fold has them: its parts while it is made would each hold a table.
    std::vector<quint32> m_Counts;
};

// A library's titles, authors and poem texts with every character folded
// (Fold_Text), by poem index, for searching in either script: a keystroke
// then folds only the piece typed.
struct Folded_Library
{
    Folded_Field m_Titles;
    Folded_Field m_Texts;
    std::vector<QString> m_Authors;
    // The title and the author with each stand-in shown as its original,
    // for the poems that hold a stand-in there; their folds above fold the
    // originals.
    QHash<int, QString> m_Shown_Titles;
    QHash<int, QString> m_Shown_Authors;
};

// The thread that makes the folds, one at a time, each over the cores;
// a pool of its own, so that a fold never waits for other work or other
// work for a fold.
QThreadPool &Fold_Workers();

// The folded library of one index, made from the index's bytes in a worker
// thread (its poems spread over the cores) and handed over whole when it is
// done: once made it never changes. Each scan and each save of the index
// replace it with an empty one, which stops a fold of the old bytes still
// being made; so a fold answers only the searches of the bytes it was made
// of. Used from the thread that owns the index.
class Library_Fold
{
public:
    Library_Fold() = default;
    Library_Fold(Library_Fold &&other) noexcept;
    Library_Fold &operator=(Library_Fold &&other) noexcept;
    Library_Fold(const Library_Fold &) = delete;
    Library_Fold &operator=(const Library_Fold &) = delete;
    ~Library_Fold();

    // Starts making the fold of index, which this is the fold of, unless it
    // is made or being made.
    void Start(const Lib_Index &index);
    // The fold, taken from the worker once it is done; null before.
    const Folded_Library *Ready();
    // The fold, waited for, or made now on this thread when it is not
    // being made.
    const Folded_Library &Now(const Lib_Index &index);
    // True while a fold is being made and not taken yet.
    bool Coming() const { return bool(m_Stop); }
    // The fold being made, for a watcher of when it is done.
    QFuture<void> Done() const { return QFuture<void>(m_Coming); }
    // The fold as far as it is taken, without looking at the worker.
    const Folded_Library *Made() const { return m_Made.get(); }

private:
    void Stop();

    std::shared_ptr<const Folded_Library> m_Made;
    QFuture<std::shared_ptr<const Folded_Library>> m_Coming;
    // Set, the worker stops and its fold is thrown away. Null while no fold
    // is being made.
    std::shared_ptr<std::atomic<bool>> m_Stop;
};
