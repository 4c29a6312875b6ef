#include "lib_reader.h"

#include "gbk_text.h"

#include <QDir>

bool Lib_Index::Overflowed() const
{
    return Poems_In_File > Max_Poems || Authors_In_File > Max_Authors || Cats_In_File > Max_Cats;
}

void Lib_Index::Mark_New_Poem(qint16 i)
{
    if (i >= 0 && i < Max_Poems)
        Poem_Pos[i] = End_Mark;
}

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
    return Index.Lib_File.Open(Lib_Path_At(place));
}

void Ly_Library::Close_Lib()
{
    Index.Lib_File.Close();
}

void Ly_Library::Scan_Lib()
{
    Lib_Index &x = Index;
    int poems = 0;
    int authors = 0;
    int cats = 0;
    x.Poems_In_File = 0;
    x.Cats_In_File = 0;
    QStringList authors_left_out;
    // The poem whose title was the line before, while its author is awaited.
    int awaiting_author = -1;

    Line_File &file = x.Lib_File;
    file.Seek(1);
    while (!file.At_End()) {
        const QByteArray line = file.Read_Line();
        const Line_Kind kind = Kind_Of(line);
        const int title_before = awaiting_author;
        awaiting_author = -1;
        switch (kind) {
        case Line_Kind::Cat_Header:
            ++x.Cats_In_File;
            if (cats < Max_Cats) {
                x.Cat_Pos[cats] = file.Pos();
                x.Cat_Name[cats] = Strip_Both(Gbk_Decode(line));
                ++cats;
            }
            break;
        case Line_Kind::Title:
            ++x.Poems_In_File;
            if (poems < Max_Poems) {
                x.Poem_Pos[poems] = file.Pos();
                x.Poem_Title[poems] = Strip_Both(Gbk_Decode(line));
                x.Poem_Author[poems].clear();
                awaiting_author = poems;
                ++poems;
            }
            break;
        case Line_Kind::Author: {
            const QString name = Strip_Both(Gbk_Decode(line));
            if (title_before >= 0)
                x.Poem_Author[title_before] = name;
            const auto known = x.Author_Name.begin() + authors;
            if (std::find(x.Author_Name.begin(), known, name) != known)
                break;
            if (authors < Max_Authors)
                x.Author_Name[authors++] = name;
            else if (!authors_left_out.contains(name))
                authors_left_out.append(name);
            break;
        }
        default: break;
        }
    }
    x.Cat_Pos[cats] = End_Mark;
    x.Authors_In_File = authors + int(authors_left_out.size());
    x.Last_Poem = qint16(poems - 1);
    x.Last_Author = qint16(authors - 1);
    x.Last_Cat = qint16(cats - 1);
}

bool Ly_Library::Read_Poem(qint16 i, Poem_Form form)
{
    if (i < 0 || i > Index.Last_Poem)
        return false;
    const QString joiner = form == Poem_Form::Viewer ? QStringLiteral("\\par") : QStringLiteral("\r\n");
    Poem_Record &r = Record;
    r.Body.clear();
    r.Body_Lines.clear();

    Line_File &file = Index.Lib_File;
    file.Seek(Index.Poem_Pos[i]);
    Record_Place place = Record_Place::Before_Author;
    // A record cut off by the end of the file ends there.
    while (!file.At_End()) {
        const QByteArray line = file.Read_Line();
        const Line_Kind kind = Kind_Of(line);
        if (kind == Line_Kind::End)
            break;
        if (kind == Line_Kind::Author) {
            r.Author = Strip_Both(Gbk_Decode(line));
            place = Record_Place::Poem_Lines;
        } else if (kind == Line_Kind::Note_Start) {
            r.Note = Strip_First(Gbk_Decode(line));
            r.Note_Lines = QStringList{r.Note};
            place = Record_Place::Note_Lines;
        } else if (place == Record_Place::Poem_Lines) {
            const QString text = Gbk_Decode(line);
            r.Body += text + joiner;
            r.Body_Lines.append(text);
        } else if (place == Record_Place::Note_Lines) {
            const QString text = Gbk_Decode(line);
            r.Note += joiner + text;
            r.Note_Lines.append(text);
        }
    }
    r.Title = Index.Poem_Title[i];
    if (form == Poem_Form::Manager) {
        r.Body.chop(2);
        const qint16 cat = Poem_Cat(i);
        r.Cat = cat >= 0 ? Index.Cat_Name[cat] : QString();
    }
    return true;
}

qint16 Ly_Library::Poem_Cat(qint16 i) const
{
    for (qint16 k = 0; k <= Index.Last_Cat; ++k) {
        if (Index.Poem_Pos[i] < Index.Cat_Pos[k])
            return qint16(k - 1);
    }
    return Index.Last_Cat;
}
