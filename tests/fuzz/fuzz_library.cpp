// Arbitrary bytes as a library: the scan, every record in both forms, the
// viewer's page of every record, the categories, the search filters and
// the rewrites of a delete and a save must neither crash nor break what
// they promise.
#include "find_state.h"
#include "fuzz_check.h"
#include "gbk_text.h"
#include "lib_reader.h"
#include "page_check.h"
#include "record_walk.h"
#include "rewrite_round_trip.h"
#include "stand_in.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <optional>

namespace {

// Both objects are static, so every input of a run uses the same directory, the returned reference
// stays valid, and the directory is removed when the process exits normally.
const QString &Program_Dir()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

void Check_Index(const Lib_Index &x)
{
    Check(x.m_Poem_Pos.size() == x.m_Poem_Title.size() && x.m_Poem_Pos.size() == x.m_Poem_Author.size());
    Check(x.m_Effective_Author.size() == x.m_Poem_Pos.size());
    Check(x.m_Author_First.size() == x.m_Author_Name.size());
    Check(x.m_Cat_Pos.size() == x.m_Cat_Name.size());
    for (int i = 1; i < x.Poem_Count(); ++i)
        Check(x.m_Poem_Pos[i - 1] < x.m_Poem_Pos[i]);
    for (int k = 1; k < x.Cat_Count(); ++k)
        Check(x.m_Cat_Pos[k - 1] < x.m_Cat_Pos[k]);
    for (int a = 0; a < x.Author_Count(); ++a)
        for (int b = a + 1; b < x.Author_Count(); ++b)
            Check(x.m_Author_Name[a] != x.m_Author_Name[b]);
}

// The record reader shows each line of the record as the walk over the
// library's bytes tells its part, and nothing else.
void Check_Walk(const Poem_Record &r, QByteArrayView bytes, Lib_Pos pos)
{
    QString author;
    QStringList body;
    QStringList note;
    Walk_Record(bytes, qsizetype(pos), [&](const Walked_Line &line) {
        switch (line.m_Part) {
        case Line_Part::Author: author = Strip_Both(Gbk_Decode(line.m_Bytes)); break;
        case Line_Part::Verse: body.append(Gbk_Decode(line.m_Bytes)); break;
        case Line_Part::Note_Start: note.append(Strip_First(Gbk_Decode(line.m_Bytes))); break;
        case Line_Part::Note: note.append(Gbk_Decode(line.m_Bytes)); break;
        default: break;
        }
    });
    Check(r.m_Author == author && r.m_Body_Lines == body && r.m_Note_Lines == note);
}

// The exact hits in library order, then the near ones in library order,
// no poem twice.
void Check_Hits(const Find_State &find, const Lib_Index &x)
{
    Check(find.m_Hit_List.size() <= x.Poem_Count());
    Check(find.m_Exact_Count >= 0 && find.m_Exact_Count <= find.m_Hit_List.size());
    QSet<int> seen;
    for (qsizetype i = 0; i < find.m_Hit_List.size(); ++i) {
        Check(find.m_Hit_List[i] >= 0 && find.m_Hit_List[i] < x.Poem_Count());
        Check(i == 0 || i == find.m_Exact_Count || find.m_Hit_List[i - 1] < find.m_Hit_List[i]);
        Check(!seen.contains(find.m_Hit_List[i]));
        seen.insert(find.m_Hit_List[i]);
    }
}

// What the poem-text search must find: the poems whose lines on the page,
// as the record reader reads them, hold the piece.
QList<int> Text_Hits_Decoded(Ly_Library &lib, const QString &piece)
{
    QList<int> hits;
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        if (lib.Read_Poem(i)->m_Body_Lines.join(QString()).contains(piece))
            hits.append(i);
    }
    return hits;
}

void Check_Text_Search(Ly_Library &lib, const QString &piece)
{
    Find_State find;
    find.m_Either_Script = false;
    find.m_Find_Line = piece;
    Run_Filters(find, lib);
    Check(Hits_Of(find) == Text_Hits_Decoded(lib, piece));
}

// A search in either script finds every poem the exact search finds; it
// reads a stand-in as its original, so a piece holding the mark may not.
void Check_Either_Script(Ly_Library &lib, const QString &piece)
{
    if (piece.contains(Stand_In_Mark))
        return;
    Find_State exact;
    exact.m_Either_Script = false;
    exact.m_Find_Line = piece;
    exact.m_Find_Title = piece.left(1);
    Run_Filters(exact, lib);
    Find_State either;
    either.m_Either_Script = true;
    either.m_Find_Line = exact.m_Find_Line;
    either.m_Find_Title = exact.m_Find_Title;
    Run_Filters(either, lib);
    for (int poem : std::as_const(exact.m_Hit_List))
        Check(either.m_Hit_List.contains(poem));
}

// Criteria taken from the input's first bytes and from what the scan found.
void Search(Ly_Library &lib, const uint8_t *data, size_t size)
{
    const Lib_Index &x = lib.Index();
    auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    Find_State find;
    Run_Filters(find, lib);
    Check(find.m_Hit_List.size() == x.Poem_Count());

    // One choice past the categories: any.
    const int cat = byte(0) % (x.Cat_Count() + 1);
    if (cat < x.Cat_Count())
        find.m_Find_Cat = cat;
    if (x.Author_Count() > 0 && byte(1) % 2) {
        find.m_Find_Author = 0;
        find.m_Find_Author_Text = x.m_Author_Name[byte(2) % x.Author_Count()];
    }
    if (x.Poem_Count() > 0) {
        const QString &title = x.m_Poem_Title[byte(3) % x.Poem_Count()];
        find.m_Find_Title = title.mid(byte(4) % (title.size() + 1), 2);
    }
    find.m_Find_Line = Gbk_Decode(QByteArrayView(reinterpret_cast<const char *>(data), qMin<size_t>(size, 6)));
    Run_Filters(find, lib);
    Check_Hits(find, x);

    // Pieces of the input's own text, which may well occur in it.
    const QString text = Gbk_Decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!text.isEmpty()) {
        const qsizetype at = byte(5) % text.size();
        Check_Text_Search(lib, text.mid(at, 1 + byte(6) % 4));
        Check_Either_Script(lib, text.mid(at, 1 + byte(6) % 4));
    }
}

} // namespace

// The page's text document wants a application object of Qt Gui.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Has to be set before the application object is made, which picks its platform then. With
    // offscreen the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(QDir(Program_Dir()).filePath(QStringLiteral("Ly.lib")));
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    Ly_Library lib;
    Check(lib.Open_Lib(Program_Dir()));
    lib.Scan_Lib();
    Check_Index(lib.Index());
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        const std::optional<Poem_Record> record = lib.Read_Poem(i);
        Check(record.has_value());
        // The index's author is the one the record gives when read.
        Check(lib.Index().m_Effective_Author[i] == record->m_Author);
        Check_Walk(*record, QByteArrayView(data, qsizetype(size)), lib.Index().m_Poem_Pos[i]);
        const std::optional<int> cat = lib.Poem_Cat(i);
        Check(!cat || (*cat >= 0 && *cat < lib.Index().Cat_Count()));
    }
    Check(!lib.Read_Poem(-1) && !lib.Read_Poem(lib.Index().Poem_Count()));
    Check_Pages(lib);
    Search(lib, data, size);
    Check_Rewrites(lib, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), data, size);
    lib.Close_Lib();
    return 0;
}
