/*
 * Checks how the lines of a library are sorted into parts such as title, author, verse and note.
 * Walk_Record takes one record from the line after its title, while Library_Walk goes through a
 * whole library on top of a line source, either Line_Cursor or Marked_Lines. The first two tests
 * compare the parts, turned into names, with lists written by hand. The other two run over hostile
 * libraries and compare the walk with the record reader and the save check, and the two line
 * sources with each other.
 */
#include "field_checks.h"
#include "gbk_text.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "record_walk.h"

#include <QtTest>

namespace {

// The expected lists below spell out these names, so a name changed here must be changed there
// too.
QString Part_Name(Line_Part part)
{
    // Without a default case, a compiler can warn when Line_Part gains a value that has no name
    // here.
    switch (part) {
    case Line_Part::Header: return QStringLiteral("header");
    case Line_Part::Title: return QStringLiteral("title");
    case Line_Part::Outside: return QStringLiteral("outside");
    case Line_Part::Between: return QStringLiteral("between");
    case Line_Part::Author: return QStringLiteral("author");
    case Line_Part::Replaced_Author: return QStringLiteral("replaced author");
    case Line_Part::Verse: return QStringLiteral("verse");
    case Line_Part::Note_Start: return QStringLiteral("note start");
    case Line_Part::Note: return QStringLiteral("note");
    case Line_Part::Dropped_Note: return QStringLiteral("dropped note");
    case Line_Part::End: return QStringLiteral("end");
    }
    return QString();
}

// The parts of a record's lines after its title line (the first line).
QStringList Record_Parts(const QStringList &record)
{
    const QByteArray bytes = Gbk_Lines(record);
    QStringList parts;
    // Starts one past the first LF. Searching the raw bytes is sound because the second byte of a
    // GBK character is never 0x0A.
    Walk_Record(bytes, bytes.indexOf('\n') + 1,
                [&parts](const Walked_Line &line) { parts.append(Part_Name(line.m_Part)); });
    return parts;
}

QStringList Library_Parts(const QStringList &library)
{
    const QByteArray bytes = Gbk_Lines(library);
    Line_Cursor lines(bytes);
    Library_Walk<Line_Cursor> walk(lines);
    QStringList parts;
    while (!walk.At_End())
        parts.append(Part_Name(walk.Next().m_Part));
    return parts;
}

// Each line a walk meets, with what the walk and its lines tell of it; of
// a walk over every line, only the lines that begin with a marker.
template <typename Lines>
QStringList Lines_Met(Lines &lines, const QByteArray &bytes, bool marked_only)
{
    // The walk draws its lines from the caller's object, which is why lines can be asked below for
    // the position and line end of the line just met.
    Library_Walk<Lines> walk(lines);
    QStringList met;
    while (!walk.At_End()) {
        // Next has to come before Pos and Last_End are read, as both change with each line.
        const Walked_Line line = walk.Next();
        // Text lines are left out of the list only after the walk has taken them, so they could
        // still affect the parts of later lines; comparing with a walk that skips them shows that
        // they do not.
        if (marked_only && line.m_Kind == Line_Kind::Text)
            continue;
        // The offset is a pointer difference, so m_Bytes must point into bytes itself, not into a
        // copy. Hex keeps NUL and invalid GBK bytes apart, which decoded text might not.
        met.append(QStringLiteral("%1 at %2, %3 after it, place %4, end %5: %6")
                       .arg(Part_Name(line.m_Part))
                       .arg(line.m_Bytes.data() - bytes.constData())
                       .arg(lines.Pos())
                       .arg(int(line.m_Place))
                       .arg(int(lines.Last_End()))
                       .arg(QString::fromLatin1(line.m_Bytes.toByteArray().toHex())));
    }
    return met;
}

// Each name is handed to Hostile_Library to get the bytes, and both tests over hostile libraries
// take their rows from this list, so a name added here runs in both.
const QStringList Hostile_Names{"empty file",
                                "only CR LF",
                                "LF-only lines",
                                "lone CR inside a line",
                                "NUL bytes",
                                "invalid GBK bytes",
                                "10 MB single line",
                                "no end line at the end",
                                "one-character lines",
                                "52 categories",
                                "152 authors",
                                "502 poems",
                                "poem before the first header",
                                "marker characters at line starts"};

} // namespace

class Tst_Record_Walk : public QObject
{
    Q_OBJECT

private slots:
    void parts_of_a_record_data();
    void parts_of_a_record();
    void parts_of_a_library_data();
    void parts_of_a_library();
    void the_reader_and_the_save_check_read_what_the_walk_tells_data();
    void the_reader_and_the_save_check_read_what_the_walk_tells();
    void a_walk_over_the_marked_lines_meets_them_as_a_walk_over_every_line_data();
    void a_walk_over_the_marked_lines_meets_them_as_a_walk_over_every_line();
};

// Each line of a record from the line after its title, as the record reader
// takes it.
void Tst_Record_Walk::parts_of_a_record_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("a whole record gives each line its part")
        << QStringList{"<甲>", "(李白)", "句一", "句二", "/注", "注续", "\\"}
        << QStringList{"author", "verse", "verse", "note start", "note", "end"};
    QTest::newRow("a line before the author line is passed over")
        << QStringList{"<甲>", "序", "(李白)", "句", "/注", "\\"}
        << QStringList{"between", "author", "verse", "note start", "end"};
    QTest::newRow("a record without an author line has no poem lines")
        << QStringList{"<甲>", "句", "/注", "\\"} << QStringList{"between", "note start", "end"};
    QTest::newRow("a later author line replaces the first")
        << QStringList{"<甲>", "(李白)", "句", "(杜甫)", "句", "/注", "\\"}
        << QStringList{"replaced author", "verse", "author", "verse", "note start", "end"};
    // The verse under the replaced author stays a verse, so the poem has lines from both sides of
    // the note.
    QTest::newRow("an author line in the note makes the lines after it poem lines and keeps the note")
        << QStringList{"<甲>", "(李白)", "句", "/注", "(杜甫)", "句", "\\"}
        << QStringList{"replaced author", "verse", "note start", "author", "verse", "end"};
    // The text line under the first note mark is dropped along with that mark, not turned back
    // into a verse.
    QTest::newRow("a later note line starts the note anew")
        << QStringList{"<甲>", "(李白)", "句", "/早", "句", "/注", "\\"}
        << QStringList{"author", "verse", "dropped note", "dropped note", "note start", "end"};
    QTest::newRow("a note started anew before the author line is replaced drops both")
        << QStringList{"<甲>", "(李白)", "/注一", "/注二", "(杜甫)", "句", "\\"}
        << QStringList{"replaced author", "dropped note", "note start", "author", "verse", "end"};
    // The title line comes out as a verse here, because Walk_Record does not start a new record at
    // a title.
    QTest::newRow("header and title lines inside a record are lines of their place")
        << QStringList{"<甲>", "[五言]", "(李白)", "<乙>", "/注", "[七言]", "\\"}
        << QStringList{"between", "author", "verse", "note start", "note", "end"};
    // No end line is given, so the list stops after the last line without an "end" part.
    QTest::newRow("empty lines are lines of their place")
        << QStringList{"<甲>", "", "(李白)", "", "/注", ""}
        << QStringList{"between", "author", "verse", "note start", "note"};
    QTest::newRow("a record without its end line runs to the end of the file")
        << QStringList{"<甲>", "(李白)", "句"} << QStringList{"author", "verse"};
    QTest::newRow("the walk stops at the end line")
        << QStringList{"<甲>", "(李白)", "句", "\\", "<乙>", "(杜甫)"} << QStringList{"author", "verse", "end"};
    QTest::newRow("an end line with more after its mark ends the record")
        << QStringList{"<甲>", "(李白)", "\\多", "句"} << QStringList{"author", "end"};
    QTest::newRow("a record of its title alone ends at once") << QStringList{"<甲>", "\\"} << QStringList{"end"};
    QTest::newRow("a title line at the end of the file has no more lines") << QStringList{"<甲>"} << QStringList();
}

void Tst_Record_Walk::parts_of_a_record()
{
    QFETCH(QStringList, record);
    QFETCH(QStringList, parts);
    QCOMPARE(Record_Parts(record), parts);
}

// The library from its start, as the index and lylib check meet its lines.
void Tst_Record_Walk::parts_of_a_library_data()
{
    QTest::addColumn<QStringList>("library");
    QTest::addColumn<QStringList>("parts");

    // Author, note and end marks have no meaning until a title line opens a record, so even the
    // backslash line is outside.
    QTest::newRow("between records only a header means something")
        << QStringList{"[五言]", "杂", "(李白)", "/注", "\\", "<甲>", "(李白)", "句", "\\"}
        << QStringList{"header", "outside", "outside", "outside", "outside", "title", "author", "verse", "end"};
    // The first record has no end line; the second title closes it, where Walk_Record would have
    // read on.
    QTest::newRow("a title line begins a record inside another")
        << QStringList{"<甲>", "(李白)", "句", "<乙>", "(杜甫)", "\\"}
        << QStringList{"title", "author", "verse", "title", "author", "end"};
    QTest::newRow("a header inside a record is a line of its place")
        << QStringList{"<甲>", "[五言]", "(李白)", "[七言]", "/注", "[杂]", "\\", "[乐府]"}
        << QStringList{"title", "between", "author", "verse", "note start", "note", "end", "header"};
    // Walk_Record would call the first author replaced and the first note dropped, which takes
    // knowing the later lines. Library_Walk names each line as it comes, so both authors and both
    // notes keep their plain parts.
    QTest::newRow("a walk line by line does not look ahead")
        << QStringList{"<甲>", "(李白)", "/早", "(杜甫)", "/注", "\\"}
        << QStringList{"title", "author", "note start", "author", "note start", "end"};
}

void Tst_Record_Walk::parts_of_a_library()
{
    QFETCH(QStringList, library);
    QFETCH(QStringList, parts);
    QCOMPARE(Library_Parts(library), parts);
}

void Tst_Record_Walk::the_reader_and_the_save_check_read_what_the_walk_tells_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : Hostile_Names)
        QTest::newRow(qPrintable(QStringLiteral("the library with %1").arg(name))) << name;
}

// Every line of each record is shown in the fields as the walk tells its
// part, or named among the lines a save would drop.
void Tst_Record_Walk::the_reader_and_the_save_check_read_what_the_walk_tells()
{
    QFETCH(QString, name);
    const QByteArray bytes = Hostile_Library(name);
    Lib_Fixture fixture(bytes);
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();
    // In a library without poems this loop does not run, and the row checks only that the library
    // opens.
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        QString author;
        QStringList body;
        QStringList note;
        QStringList hidden;
        // The position comes from scanning the fixture but is used as an offset into bytes, so
        // both must hold the same content.
        Walk_Record(bytes, lib.Index().m_Poem_Pos[i], [&](const Walked_Line &line) {
            const QString text = Gbk_Decode(line.m_Bytes);
            switch (line.m_Part) {
            // Plain assignment is enough: an author line that a later one overrides arrives as
            // Replaced_Author and goes to hidden.
            case Line_Part::Author: author = Strip_Both(text); break;
            case Line_Part::Verse: body.append(text); break;
            // The note's first line stands behind the mark on the same line, so this line alone
            // needs the mark taken off.
            case Line_Part::Note_Start: note.append(Strip_First(text)); break;
            case Line_Part::Note: note.append(text); break;
            case Line_Part::End: break;
            // Lines before the author line, replaced author lines and dropped note lines end up
            // here, in the order of the file, which Hidden_Lines has to match.
            default: hidden.append(text); break;
            }
        });
        std::optional<Poem_Record> read = lib.Read_Poem(i);
        // Ends the test on an empty result, before it is dereferenced below.
        QVERIFY(read);
        const Poem_Record &r = *read;
        QCOMPARE(r.m_Author, author);
        QCOMPARE(r.m_Body_Lines, body);
        QCOMPARE(r.m_Note_Lines, note);
        QCOMPARE(Hidden_Lines(lib.Index(), i, bytes), hidden);
    }
}

void Tst_Record_Walk::a_walk_over_the_marked_lines_meets_them_as_a_walk_over_every_line_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const QString &name : Hostile_Names)
        QTest::newRow(qPrintable(QStringLiteral("the library with %1").arg(name))) << Hostile_Library(name);
    // The lines are found 64 bytes at a time: lines on either side of the
    // bytes where one block ends and the next begins.
    const QByteArray record = "<t>\r\n(a)\r\n/n\r\n\\\r\n";
    // At 64 the title is the first byte of the second block, with its LF the last byte of the
    // first. At 65 the CR is byte 63 and the LF byte 64, so the pair itself is split. 127 to 129
    // repeat this at the next boundary.
    for (const int at : {62, 63, 64, 65, 66, 127, 128, 129}) {
        QTest::newRow(qPrintable(QStringLiteral("a record whose title starts at byte %1").arg(at)))
            << QByteArray(at - 2, 'x') + "\r\n" + record;
        // One filler byte more than above makes up for the missing CR, so the title still starts
        // at byte at.
        QTest::newRow(qPrintable(QStringLiteral("LF-only lines whose title starts at byte %1").arg(at)))
            << QByteArray(at - 1, 'x') + "\n<t>\n(a)\n\\\n";
    }
    QTest::newRow("an LF as the first byte") << "\n" + record;
    // The marked line fills bytes 0 to 201, so whole blocks pass without any line end before its
    // LF at byte 203.
    QTest::newRow("a marked line longer than a block") << "<" + QByteArray(200, 't') + ">\r\n(a)\r\n\\\r\n";
    QTest::newRow("a last marked line without a line end, longer than a block") << record + "<" + QByteArray(200, 't');
    QTest::newRow("a last marked line without a line end, within a block") << record + "(a";
    // A marker counts only as the first byte of a line; the space before <t> and (a) makes them
    // text.
    QTest::newRow("text lines that begin with ASCII") << "[c]\r\nab\r\n\r\n <t>\r\n" + record + " (a)\r\n";
    // The QByteArray is spelled out because Qt Test stores a bare literal as a QString, which
    // would not fit the column. The last line ends in LF alone, so CR LF only is expected to be
    // false.
    QTest::newRow("a lone CR before a marker and an LF") << QByteArray("x\r<t>\r\n(a)\r\r\n\\\n");
    // The second line begins with 0xB0, so the < after it does not make it a marked line.
    QTest::newRow("GBK lead bytes at line starts") << "\xb0\xa1\r\n\xb0<t>\r\n" + record;
}

// The lines that begin with a marker are met with the same bytes, parts,
// places, line ends and positions after them, and every line is found to
// end in CR LF exactly when each does.
void Tst_Record_Walk::a_walk_over_the_marked_lines_meets_them_as_a_walk_over_every_line()
{
    QFETCH(QByteArray, bytes);
    Line_Cursor every(bytes);
    const QStringList expected = Lines_Met(every, bytes, true);
    Marked_Lines marked(bytes);
    // Nothing is filtered here, so a text line wrongly given out by Marked_Lines shows up as an
    // extra entry and fails the comparison.
    QCOMPARE(Lines_Met(marked, bytes, false), expected);

    // Starts true, so a library without lines counts as CR LF only.
    bool cr_lf_only = true;
    // Takes a fresh cursor, as the first one is at its end, and looks at text lines too, since one
    // of them ending otherwise is enough to make the answer false.
    for (Line_Cursor lines(bytes); !lines.At_End();) {
        lines.Read_Line();
        cr_lf_only = cr_lf_only && lines.Last_End() == Line_End::Cr_Lf;
    }
    QCOMPARE(marked.Cr_Lf_Only(), cr_lf_only);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the class.
QTEST_GUILESS_MAIN(Tst_Record_Walk)
#include "tst_record_walk.moc"
