#include "lib_reader.h"

#include "gbk_text.h"
#include "line_cutter.h"
#include "record_walk.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <cstring>
#include <vector>

namespace {

// The author each record gives when read: the last author line before its
// end line. A record without its end line runs on into the next one, so all
// the poems begun since the last end line take the author line that comes
// last before the next, if it follows their title.
class Effective_Authors
{
public:
    explicit Effective_Authors(QList<QString> *authors) : m_Authors(authors) {}
    void Title()
    {
        if (m_First_Open < 0)
            m_First_Open = int(m_Authors->size());
        m_Authors->append(QString());
    }
    void Author(const QString &name)
    {
        m_Last = name;
        m_Poems_Before = int(m_Authors->size());
    }
    void End()
    {
        if (m_First_Open >= 0) {
            for (int i = m_First_Open; i < m_Poems_Before; ++i)
                (*m_Authors)[i] = m_Last;
        }
        m_First_Open = -1;
        m_Poems_Before = 0;
    }

private:
    QList<QString> *m_Authors;
    // The first poem whose record has not ended, -1 for none.
    int m_First_Open = -1;
    // The last author line, and how many poems began before it.
    QString m_Last;
    int m_Poems_Before = 0;
};

} // namespace

QString Find_Lib_Path(const QString &dir)
{
    const QDir directory(dir);
    const QString wanted = QStringLiteral("Ly.lib");
    if (QFileInfo(directory.filePath(wanted)).isFile())
        return directory.filePath(wanted);
    const QStringList names = directory.entryList(QDir::Files | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return directory.filePath(name);
    }
    return directory.filePath(wanted);
}

QString Lib_Path_At(const QString &place)
{
    return QFileInfo(place).isDir() ? Find_Lib_Path(place) : place;
}

bool Ly_Library::Open_Lib(const QString &place)
{
    return m_Index.m_Lib_File.Open(Lib_Path_At(place));
}

void Ly_Library::Hold_Lib(const QString &path, const QByteArray &bytes)
{
    m_Index.m_Lib_File.Hold(path, bytes);
}

void Ly_Library::Close_Lib()
{
    m_Index.m_Lib_File.Close();
}

void Ly_Library::Scan_Lib()
{
    Lib_Index &x = m_Index;
    x.m_Poem_Pos.clear();
    x.m_Poem_Author.clear();
    x.m_Effective_Author.clear();
    x.m_Author_Name.clear();
    x.m_Author_First.clear();
    x.m_Cat_Pos.clear();
    x.m_Cat_Name.clear();
    x.m_Folded = {};
    // Authors repeat on almost every author line: each distinct line is
    // decoded once, looked up by its bytes in the file, and names are told
    // apart by a set, whose look-up does not grow with the number of
    // authors. Two byte forms of one name (a broken unit decodes to U+FFFD)
    // are one author.
    QHash<QByteArrayView, QString> author_lines;
    QSet<QString> authors_seen;
    // The poem whose title was the line before, while its author is awaited.
    int awaiting_author = -1;
    // The titles are decoded all at once after the pass.
    std::vector<Line_Place> title_places;
    Effective_Authors effective(&x.m_Effective_Author);
    // A record not ended before the next title runs on into it.
    bool record_open = false;

    // One pass over the bytes; only the lines that begin with a marker the
    // index takes are looked at further. A header's and a title's position
    // is that of the line after it.
    const QByteArray &bytes = x.m_Lib_File.Bytes();
    const char *const data = bytes.constData();
    const qsizetype size = bytes.size();
    bool cr_lf_only = true;
    bool plain_records = true;
    for (qsizetype at = 0; at < size;) {
        const char first = data[at];
        const auto *lf = static_cast<const char *>(std::memchr(data + at, '\n', size_t(size - at)));
        const qsizetype next = lf ? lf - data + 1 : size;
        cr_lf_only = cr_lf_only && lf && lf > data + at && lf[-1] == '\r';
        const int title_before = awaiting_author;
        awaiting_author = -1;
        plain_records = plain_records && (title_before >= 0) == (first == '(');
        if (first == '\\') {
            effective.End();
            record_open = false;
        } else if (first == '[' || first == '<' || first == '(') {
            qsizetype text_end = lf ? next - 1 : size;
            if (lf && text_end > at && data[text_end - 1] == '\r')
                --text_end;
            const QByteArrayView line(data + at, text_end - at);
            const Lib_Pos next_pos = Lib_Pos(next);
            if (first == '[') {
                x.m_Cat_Pos.append(next_pos);
                x.m_Cat_Name.append(Strip_Both(Gbk_Decode(line)));
            } else if (first == '<') {
                plain_records = plain_records && !record_open;
                record_open = true;
                x.m_Poem_Pos.append(next_pos);
                title_places.push_back(Line_Place{at, line.size()});
                x.m_Poem_Author.append(QString());
                effective.Title();
                awaiting_author = int(x.m_Poem_Pos.size()) - 1;
            } else {
                auto known = author_lines.constFind(line);
                if (known == author_lines.cend()) {
                    known = author_lines.insert(line, Strip_Both(Gbk_Decode(line)));
                    if (!authors_seen.contains(*known)) {
                        authors_seen.insert(*known);
                        x.m_Author_Name.append(*known);
                        x.m_Author_First.append(Lib_Pos(at));
                    }
                }
                if (title_before >= 0)
                    x.m_Poem_Author[title_before] = *known;
                effective.Author(*known);
            }
        }
        at = next;
    }
    effective.End();
    x.m_Cr_Lf_Only = cr_lf_only;
    x.m_Plain_Records = plain_records && awaiting_author < 0 && !record_open;
    x.m_Poem_Title.Reset(bytes, std::move(title_places));
}

std::optional<Lib_Pos> Lib_Index::Cat_End(int k) const
{
    if (k + 1 < m_Cat_Pos.size())
        return m_Cat_Pos[k + 1];
    return std::nullopt;
}

std::optional<Poem_Record> Ly_Library::Read_Poem(int i) const
{
    if (i < 0 || i >= m_Index.Poem_Count())
        return std::nullopt;
    const QString joiner = QStringLiteral("\r\n");
    Poem_Record r;
    // A later author line replaces the author, a later "/" line starts the
    // note anew; a record cut off by the end of the file ends there.
    Line_Cursor lines(m_Index.m_Lib_File.Held(), m_Index.m_Poem_Pos[i]);
    Record_Walk<Line_Cursor> walk(lines);
    while (!walk.At_End()) {
        const Walked_Line line = walk.Next();
        switch (line.m_Part) {
        case Line_Part::Author: r.m_Author = Strip_Both(Gbk_Decode(line.m_Bytes)); break;
        case Line_Part::Note_Start:
            r.m_Note = Strip_First(Gbk_Decode(line.m_Bytes));
            r.m_Note_Lines = QStringList{r.m_Note};
            break;
        case Line_Part::Verse: {
            const QString text = Gbk_Decode(line.m_Bytes);
            r.m_Body += text + joiner;
            r.m_Body_Lines.append(text);
            break;
        }
        case Line_Part::Note: {
            const QString text = Gbk_Decode(line.m_Bytes);
            r.m_Note += joiner + text;
            r.m_Note_Lines.append(text);
            break;
        }
        default: break;
        }
    }
    r.m_Title = m_Index.m_Poem_Title.One(i);
    r.m_Body.chop(2);
    const std::optional<int> cat = Poem_Cat(i);
    r.m_Cat = cat ? m_Index.m_Cat_Name[*cat] : QString();
    return r;
}

bool Ly_Library::Record_Ends(int i) const
{
    if (i < 0 || i >= m_Index.Poem_Count())
        return false;
    Line_Cursor lines(m_Index.m_Lib_File.Held(), m_Index.m_Poem_Pos[i]);
    Record_Walk<Line_Cursor> walk(lines);
    while (!walk.At_End()) {
        if (walk.Next().m_Part == Line_Part::End)
            return lines.Last_End() != Line_End::None;
    }
    return false;
}

std::optional<int> Ly_Library::Poem_Cat(int i) const
{
    // The last header before the poem.
    int after = 0;
    while (after < m_Index.Cat_Count() && m_Index.m_Cat_Pos[after] < m_Index.m_Poem_Pos[i])
        ++after;
    if (after == 0)
        return std::nullopt;
    return after - 1;
}
