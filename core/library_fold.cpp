#include "library_fold.h"

#include "gbk_text.h"
#include "in_parallel.h"
#include "lib_reader.h"
#include "record_walk.h"
#include "script_fold.h"
#include "stand_in.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <malloc.h>
#include <utility>

namespace {

// What a fold is made of, taken from the index on its own thread: each part
// shared with the index, not copied, and never changed (a save gives the
// index new ones).
struct Fold_Source
{
    QByteArray m_Bytes;
    QList<Lib_Pos> m_Poem_Pos;
    Poem_Titles m_Titles;
    Poem_Authors m_Authors;
    qsizetype m_Poem_Count = 0;
};

Fold_Source Source_Of(const Lib_Index &index)
{
    return Fold_Source{index.m_Lib_File.Held(), index.m_Poem_Pos, index.m_Poem_Title, index.m_Poem_Author,
                       index.Poem_Count()};
}

// The poem's verse lines as the record reader shows them and, when marked
// says the record holds a stand-in, its note's lines, which name the
// originals. The note's lines follow each other (an author line or the end
// line ends them), so only where the last one starts and how many there are
// is kept, and they are decoded only when needed.
void Read_Record_Lines(QByteArrayView bytes, Lib_Pos pos, bool marked, Poem_Record &record)
{
    qsizetype note_start = -1;
    qsizetype note_lines = 0;
    Walk_Record_Text(
        bytes, qsizetype(pos), [&record](QByteArrayView line) { record.m_Body_Lines.append(Gbk_Decode(line)); },
        [&](QByteArrayView line, bool starts) {
            if (starts) {
                note_start = line.data() - bytes.data();
                note_lines = 0;
            }
            ++note_lines;
        });
    if (note_start < 0 || (!marked && !record.m_Body_Lines.join(QString()).contains(Stand_In_Mark)))
        return;
    Line_Cursor note(bytes, note_start);
    record.m_Note_Lines.append(Strip_First(Gbk_Decode(note.Read_Line())));
    for (qsizetype i = 1; i < note_lines; ++i)
        record.m_Note_Lines.append(Gbk_Decode(note.Read_Line()));
}

void Append(Folded_Field &field, const QString &text)
{
    field.m_Starts.push_back(field.m_All.size());
    field.m_All += Fold_Text(text);
    field.m_All += QChar(0);
}

// The fold of the poems from first up to end, their fields' starts counted
// from the part's own beginning and its characters not counted yet.
Folded_Library Fold_Part(const Fold_Source &source, qsizetype first, qsizetype end)
{
    const QList<QString> &titles = source.m_Titles.All();
    Folded_Library part;
    part.m_Authors.reserve(size_t(end - first));
    for (qsizetype i = first; i < end; ++i) {
        Poem_Record record;
        record.m_Title = titles[i];
        record.m_Author = source.m_Authors[i];
        const bool marked = record.m_Title.contains(Stand_In_Mark) || record.m_Author.contains(Stand_In_Mark);
        Read_Record_Lines(source.m_Bytes, source.m_Poem_Pos[i], marked, record);
        if (!record.m_Note_Lines.isEmpty()) {
            record = With_Originals(record);
            if (record.m_Title != titles[i])
                part.m_Shown_Titles.insert(int(i), record.m_Title);
            if (record.m_Author != source.m_Authors[i])
                part.m_Shown_Authors.insert(int(i), record.m_Author);
        }
        Append(part.m_Titles, record.m_Title);
        Append(part.m_Texts, record.m_Body_Lines.join(QString()));
        part.m_Authors.push_back(Fold_Text(record.m_Author));
    }
    return part;
}

// The parts' fields end to end, each place moved by what stands before it,
// then the last end and the characters counted.
void Join(Folded_Field &whole, const std::vector<Folded_Field *> &parts)
{
    qsizetype size = 0;
    size_t starts = 1;
    for (const Folded_Field *part : parts) {
        size += part->m_All.size();
        starts += part->m_Starts.size();
    }
    whole.m_All.reserve(size);
    whole.m_Starts.reserve(starts);
    for (Folded_Field *part : parts) {
        const qsizetype before = whole.m_All.size();
        for (const qsizetype start : part->m_Starts)
            whole.m_Starts.push_back(before + start);
        whole.m_All += part->m_All;
        *part = Folded_Field();
    }
    whole.m_Starts.push_back(whole.m_All.size());
    whole.m_Counts.assign(0x10000, 0);
    for (const QChar c : std::as_const(whole.m_All))
        ++whole.m_Counts[c.unicode()];
}

// The fold of every poem of source, in parts on the cores; null when stop
// was set meanwhile.
std::shared_ptr<const Folded_Library> Fold_Library(const Fold_Source &source, const std::atomic<bool> &stop)
{
    const qsizetype poems = source.m_Poem_Count;
    // Parts of about a thousand poems: small enough to keep every core
    // busy to the end, and to stop soon.
    const qsizetype count = std::max<qsizetype>(1, poems / 1024);
    std::vector<Folded_Library> parts(static_cast<size_t>(count));
    In_Parallel(count, [&](qsizetype p) {
        if (!stop)
            parts[size_t(p)] = Fold_Part(source, poems * p / count, poems * (p + 1) / count);
    });
    if (stop)
        return nullptr;
    auto whole = std::make_shared<Folded_Library>();
    std::vector<Folded_Field *> titles;
    std::vector<Folded_Field *> texts;
    whole->m_Authors.reserve(size_t(poems));
    for (Folded_Library &part : parts) {
        titles.push_back(&part.m_Titles);
        texts.push_back(&part.m_Texts);
        std::move(part.m_Authors.begin(), part.m_Authors.end(), std::back_inserter(whole->m_Authors));
        whole->m_Shown_Titles.insert(part.m_Shown_Titles);
        whole->m_Shown_Authors.insert(part.m_Shown_Authors);
    }
    Join(whole->m_Titles, titles);
    Join(whole->m_Texts, texts);
    parts.clear();
    // The parts were made on the other cores' heaps, which keep what they
    // free: given back, the fold holds only itself.
    malloc_trim(0);
    return whole;
}

} // namespace

QThreadPool &Fold_Workers()
{
    static QThreadPool workers;
    static const bool one_thread = (workers.setMaxThreadCount(1), true);
    Q_UNUSED(one_thread);
    return workers;
}

Library_Fold::Library_Fold(Library_Fold &&other) noexcept
    : m_Made(std::move(other.m_Made)), m_Coming(std::exchange(other.m_Coming, {})), m_Stop(std::move(other.m_Stop))
{}

Library_Fold &Library_Fold::operator=(Library_Fold &&other) noexcept
{
    if (this != &other) {
        Stop();
        m_Made = std::move(other.m_Made);
        m_Coming = std::exchange(other.m_Coming, {});
        m_Stop = std::move(other.m_Stop);
    }
    return *this;
}

Library_Fold::~Library_Fold()
{
    Stop();
}

// The worker of a fold no longer wanted is stopped and waited for: it
// reads nothing of the index, but the program must not end under it.
void Library_Fold::Stop()
{
    if (!m_Stop)
        return;
    *m_Stop = true;
    m_Coming.waitForFinished();
    m_Stop.reset();
    m_Coming = {};
}

void Library_Fold::Start(const Lib_Index &index)
{
    if (m_Made || m_Stop)
        return;
    m_Stop = std::make_shared<std::atomic<bool>>(false);
    m_Coming = QtConcurrent::run(&Fold_Workers(),
                                 [source = Source_Of(index), stop = m_Stop] { return Fold_Library(source, *stop); });
}

const Folded_Library *Library_Fold::Ready()
{
    if (!m_Made && m_Stop && m_Coming.isFinished()) {
        m_Made = m_Coming.result();
        m_Stop.reset();
        m_Coming = {};
    }
    return m_Made.get();
}

const Folded_Library &Library_Fold::Now(const Lib_Index &index)
{
    if (m_Stop)
        m_Coming.waitForFinished();
    if (Ready())
        return *m_Made;
    const std::atomic<bool> go_on{false};
    m_Made = Fold_Library(Source_Of(index), go_on);
    return *m_Made;
}
