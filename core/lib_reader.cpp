#include "lib_reader.h"

#include "gbk_text.h"

#include <QDir>
#include <QHash>
#include <QSet>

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

void Ly_Library::Close_Lib()
{
    m_Index.m_Lib_File.Close();
}

void Ly_Library::Scan_Lib()
{
    Lib_Index &x = m_Index;
    x.m_Poem_Pos.clear();
    x.m_Poem_Title.clear();
    x.m_Poem_Author.clear();
    x.m_Effective_Author.clear();
    x.m_Author_Name.clear();
    x.m_Cat_Pos.clear();
    x.m_Cat_Name.clear();
    x.m_Folded = {};
    // Authors repeat on almost every author line: each distinct line is
    // decoded once, and names are told apart by a set, whose look-up does
    // not grow with the number of authors. Two byte forms of one name (a
    // broken unit decodes to U+FFFD) are one author.
    QHash<QByteArray, QString> author_lines;
    QSet<QString> authors_seen;
    // The poem whose title was the line before, while its author is awaited.
    int awaiting_author = -1;
    // The titles are decoded all at once after the pass.
    QByteArray title_lines;
    Effective_Authors effective(&x.m_Effective_Author);

    // A header's and a title's position is that of the line after it.
    Line_File &file = x.m_Lib_File;
    file.Seek(1);
    while (!file.At_End()) {
        const QByteArrayView line = file.Next_Line();
        const int title_before = awaiting_author;
        awaiting_author = -1;
        switch (Kind_Of(line)) {
        case Line_Kind::Cat_Header:
            x.m_Cat_Pos.append(file.Pos());
            x.m_Cat_Name.append(Strip_Both(Gbk_Decode(line)));
            break;
        case Line_Kind::Title:
            x.m_Poem_Pos.append(file.Pos());
            title_lines.append(line);
            title_lines.append('\n');
            x.m_Poem_Author.append(QString());
            effective.Title();
            awaiting_author = int(x.m_Poem_Pos.size()) - 1;
            break;
        case Line_Kind::Author: {
            // Looked up without a copy; only a new line is kept.
            auto known = author_lines.constFind(QByteArray::fromRawData(line.data(), line.size()));
            if (known == author_lines.cend()) {
                known = author_lines.insert(line.toByteArray(), Strip_Both(Gbk_Decode(line)));
                if (!authors_seen.contains(*known)) {
                    authors_seen.insert(*known);
                    x.m_Author_Name.append(*known);
                }
            }
            if (title_before >= 0)
                x.m_Poem_Author[title_before] = *known;
            effective.Author(*known);
            break;
        }
        case Line_Kind::End: effective.End(); break;
        default: break;
        }
    }
    effective.End();
    x.m_Cat_Pos.append(End_Mark);
    const QStringList titles = Gbk_Decode_Lines(title_lines);
    x.m_Poem_Title.reserve(titles.size());
    for (const QString &title : titles)
        x.m_Poem_Title.append(Strip_Both(title));
    x.m_Poem_Count = int(x.m_Poem_Pos.size());
    x.m_Author_Count = int(x.m_Author_Name.size());
    x.m_Cat_Count = int(x.m_Cat_Name.size());
}

bool Ly_Library::Read_Poem(int i)
{
    if (i < 0 || i >= m_Index.m_Poem_Count)
        return false;
    const QString joiner = QStringLiteral("\r\n");
    // Each read starts from an empty record: a record without an author or
    // a note line must not show the poem read before it.
    m_Record = Poem_Record();
    Poem_Record &r = m_Record;

    Line_File &file = m_Index.m_Lib_File;
    file.Seek(m_Index.m_Poem_Pos[i]);
    Record_Place place = Record_Place::Before_Author;
    // A record cut off by the end of the file ends there.
    while (!file.At_End()) {
        const QByteArray line = file.Read_Line();
        const Line_Kind kind = Kind_Of(line);
        if (kind == Line_Kind::End)
            break;
        if (kind == Line_Kind::Author) {
            r.m_Author = Strip_Both(Gbk_Decode(line));
            place = Record_Place::Poem_Lines;
        } else if (kind == Line_Kind::Note_Start) {
            r.m_Note = Strip_First(Gbk_Decode(line));
            r.m_Note_Lines = QStringList{r.m_Note};
            place = Record_Place::Note_Lines;
        } else if (place == Record_Place::Poem_Lines) {
            const QString text = Gbk_Decode(line);
            r.m_Body += text + joiner;
            r.m_Body_Lines.append(text);
        } else if (place == Record_Place::Note_Lines) {
            const QString text = Gbk_Decode(line);
            r.m_Note += joiner + text;
            r.m_Note_Lines.append(text);
        }
    }
    r.m_Title = m_Index.m_Poem_Title[i];
    r.m_Body.chop(2);
    const int cat = Poem_Cat(i);
    r.m_Cat = cat >= 0 ? m_Index.m_Cat_Name[cat] : QString();
    return true;
}

int Ly_Library::Poem_Cat(int i) const
{
    for (int k = 0; k < m_Index.m_Cat_Count; ++k) {
        if (m_Index.m_Poem_Pos[i] < m_Index.m_Cat_Pos[k])
            return k - 1;
    }
    return m_Index.m_Cat_Count - 1;
}
