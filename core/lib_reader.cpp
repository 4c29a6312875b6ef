#include "lib_reader.h"

#include "gbk_text.h"
#include "line_cutter.h"
#include "record_walk.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The author each record gives when read, by the parts the walk tells: the
// last author line before its end line. A record without its end line runs
// on into the next one, so all the poems begun since the last end line take
// the author line that comes last before the next, if it follows their title.
class Effective_Authors
{
public:
    void Take(Line_Part part, qint32 author)
    {
        switch (part) {
        case Line_Part::Title:
            if (m_First_Open < 0)
                m_First_Open = qsizetype(m_Authors.size());
            m_Authors.push_back(0);
            break;
        case Line_Part::Author:
            m_Last = author;
            m_Poems_Before = qsizetype(m_Authors.size());
            break;
        case Line_Part::End: End(); break;
        default: break;
        }
    }
    // The record cut off by the end of the file ends there.
    QList<qint32> Take_All()
    {
        End();
        return QList<qint32>(m_Authors.begin(), m_Authors.end());
    }

private:
    void End()
    {
        for (qsizetype i = m_First_Open; i >= 0 && i < m_Poems_Before; ++i)
            m_Authors[size_t(i)] = m_Last;
        m_First_Open = -1;
        m_Poems_Before = 0;
    }

    // Gathered in a vector, whose appends are inline: the scan makes one
    // for each poem.
    std::vector<qint32> m_Authors;
    // The first poem whose record has not ended, -1 for none.
    qsizetype m_First_Open = -1;
    // The last author line, and how many poems began before it.
    qint32 m_Last = 0;
    qsizetype m_Poems_Before = 0;
};

// The text of a header or author line, as Strip_Both gives it, decoded
// through the table of GBK's units: a library has thousands of names to
// decode, and a converter call costs more than the name.
QString Name_Text(QByteArrayView line)
{
    QString text = Gbk_Decode_Units(line.sliced(1));
    text.chop(1);
    return text;
}

// The authors of the author lines. Author lines repeat: most are the line
// before again, known without a look-up; the others are decoded and looked
// up by their names, so that two byte forms of one name (a broken unit
// decodes to U+FFFD) are one author. An author's place in m_Names is the one
// Poem_Authors takes, 0 the empty name of no author.
class Author_Lines
{
public:
    // The author of line, which starts at `at`.
    qint32 Author_Of(QByteArrayView line, qsizetype at)
    {
        if (line.size() == m_Last_Line.size() && std::memcmp(line.data(), m_Last_Line.data(), size_t(line.size())) == 0)
            return m_Last;
        const QString name = Name_Text(line);
        auto known = m_Of_Name.constFind(name);
        if (known == m_Of_Name.cend()) {
            known = m_Of_Name.insert(name, qint32(m_Names.size()));
            m_Names.append(name);
            m_Author_Name.append(name);
            m_Author_First.append(Lib_Pos(at));
        }
        m_Last_Line = line;
        m_Last = *known;
        return m_Last;
    }

    QList<QString> m_Names{QString()};
    // The authors in the order of their first author lines, and where each is.
    QList<QString> m_Author_Name;
    QList<Lib_Pos> m_Author_First;

private:
    QHash<QString, qint32> m_Of_Name;
    QByteArrayView m_Last_Line;
    qint32 m_Last = 0;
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
    m_Index.m_Poem_Title.Let_Go_Of_Bytes();
    m_Index.m_Lib_File.Close();
}

void Ly_Library::Scan_Lib()
{
    Lib_Index &x = m_Index;
    x.m_Cat_Pos.clear();
    x.m_Cat_Name.clear();
    x.m_Folded = {};
    Author_Lines authors;
    Effective_Authors effective;
    std::vector<Lib_Pos> poem_pos;
    std::vector<qint32> poem_authors;
    // The titles are decoded all at once when first asked for.
    std::vector<Line_Place> title_places;
    // Where the line after the last title starts: its author line.
    qsizetype author_line_at = -1;
    bool plain_records = true;

    // One walk over the lines that begin with a marker; the others are
    // passed over. A header's and a title's position is that of the line
    // after it.
    const QByteArray &bytes = x.m_Lib_File.Bytes();
    Marked_Lines lines(bytes);
    Library_Walk<Marked_Lines> walk(lines);
    while (!walk.At_End()) {
        const Walked_Line line = walk.Next();
        const qsizetype at = line.m_Bytes.data() - bytes.constData();
        const Lib_Pos next = lines.Pos();
        qint32 author = 0;
        switch (line.m_Kind) {
        case Line_Kind::Cat_Header:
            x.m_Cat_Pos.append(next);
            x.m_Cat_Name.append(Name_Text(line.m_Bytes));
            break;
        case Line_Kind::Title:
            // The record before has ended, and the author line comes next.
            plain_records
                = plain_records && line.m_Place == Record_Place::Outside && next < bytes.size() && bytes[next] == '(';
            poem_pos.push_back(next);
            title_places.push_back(Line_Place{at, line.m_Bytes.size()});
            poem_authors.push_back(0);
            author_line_at = next;
            break;
        case Line_Kind::Author:
            author = authors.Author_Of(line.m_Bytes, at);
            // An author line stands nowhere but right after a title.
            plain_records = plain_records && at == author_line_at;
            if (at == author_line_at)
                poem_authors.back() = author;
            break;
        default: break;
        }
        effective.Take(line.m_Part, author);
    }
    x.m_Cr_Lf_Only = lines.Cr_Lf_Only();
    x.m_Plain_Records = plain_records && walk.Place() == Record_Place::Outside;
    x.m_Poem_Pos = QList<Lib_Pos>(poem_pos.begin(), poem_pos.end());
    x.m_Poem_Author = Poem_Authors(authors.m_Names, QList<qint32>(poem_authors.begin(), poem_authors.end()));
    x.m_Effective_Author = Poem_Authors(authors.m_Names, effective.Take_All());
    x.m_Author_Name = std::move(authors.m_Author_Name);
    x.m_Author_First = std::move(authors.m_Author_First);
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
    return Cat_Before(m_Index.m_Cat_Pos, m_Index.m_Poem_Pos[i]);
}

std::optional<int> Cat_Before(const QList<Lib_Pos> &cat_pos, Lib_Pos pos)
{
    const auto after = std::lower_bound(cat_pos.cbegin(), cat_pos.cend(), pos);
    if (after == cat_pos.cbegin())
        return std::nullopt;
    return int(after - cat_pos.cbegin()) - 1;
}
