/*
 * Follows an edit from the five text fields to the point of saving. Collect_Edits decides what
 * changed and which category is meant, Place_Edit turns that into positions to leave out and
 * insert at, Compose_Lib builds the new library bytes, and Field_Refusal gives the reason a save
 * is turned down. The order matters, because the later steps read the state that the earlier ones
 * fill in. The helper Refusal runs the whole chain, and an empty message from it means the edit is
 * accepted. The last test covers line ends on their way between the edit box and the record.
 */
#include "change_tracking.h"
#include "field_checks.h"
#include "field_text.h"
#include "lib_fixture.h"
#include "open_problem.h"

#include <QTest>

#include <optional>

// A position in the library, or none.
using Place = std::optional<Lib_Pos>;

// QtTest keeps column values in QVariants, so a type used with addColumn and QFETCH must be known
// to Qt's meta-type system.
Q_DECLARE_METATYPE(Edit_Change)
Q_DECLARE_METATYPE(Place)

namespace {

// The positions expected in place_edit_data are counted in these GBK bytes: two for a Chinese
// character, one for a bracket, two for CR LF. Lengthening or shortening a line here shifts the
// positions behind it.
const QByteArray Base = Gbk_Lines({"[五言绝句]", "<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/注", "\\",
                                   "[七言绝句]", "<枫桥夜泊>", "(张继)", "月落乌啼霜满天", "/", "\\"});
// Poem 0 of Base as the fields show it: the marker characters are gone, and the poem lines are
// joined with CR LF without one after the last.
const QStringList Shown_0{"五言绝句", "静夜思", "李白", "床前明月光\r\n疑是地上霜", "注"};

Poem_Fields Fields(const QStringList &f)
{
    // value() gives an empty string beyond the end of a short list, where operator[] would be out
    // of range. The order is category, title, author, poem text, note.
    return Poem_Fields{f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)};
}

// A library of cats categories; the poems, by authors authors in turn,
// all stand in the first.
QByteArray Library(int cats, int poems, int authors)
{
    QStringList lines{"[C0]"};
    // The remainder makes the authors repeat: 501 poems by 5 authors use A0 to A4, and poem 500 is
    // by A0 again. With poems to write, authors must not be 0.
    for (int i = 0; i < poems; ++i)
        lines << QStringLiteral("<T%1>").arg(i) << QStringLiteral("(A%1)").arg(i % authors) << "text"
              << "/"
              << "\\";
    // Starts at 1 because C0 already heads the file. These headings come after the last poem, so
    // their categories are empty.
    for (int c = 1; c < cats; ++c)
        lines << QStringLiteral("[C%1]").arg(c);
    return Gbk_Lines(lines);
}

// A library opened and indexed, as the manager holds it.
struct Loaded
{
    explicit Loaded(const QByteArray &bytes) : m_Fixture(bytes)
    {
        m_Lib.Open_Lib(m_Fixture.Dir());
        // Copied from the same opened library that is scanned next, so the positions in the index
        // fit the bytes later handed to Compose_Lib.
        m_Indexed = m_Lib.Bytes();
        m_Lib.Scan_Lib();
    }
    // Declared before m_Lib, so it is constructed first and destroyed last; the constructor opens
    // the library from its directory.
    Lib_Fixture m_Fixture;
    Ly_Library m_Lib;
    QByteArray m_Indexed;
};

// Gives the message for saving these fields as the given poem, or an empty string if the save may
// go ahead. A negative poem stands for a new one, which the state expresses as no current index.
QString Refusal(const QByteArray &library, int poem, const QStringList &fields)
{
    Loaded loaded(library);
    Manager_State state;
    state.m_Cur_Index = poem < 0 ? std::nullopt : std::optional<int>(poem);
    // m_Shown stays as Manager_State constructs it and is not filled from the poem, so tests of
    // what counts as a change set it themselves, as collect_edits does.
    Collect_Edits(state, Fields(fields), loaded.m_Lib.Index());
    Place_Edit(state, loaded.m_Lib.Index());
    QByteArray composed;
    Compose_Lib(loaded.m_Indexed, state.m_Plan, &composed);
    // Gets both the old bytes and the composed ones, so a refusal can rest on the fields, on the
    // record being replaced or on the library that would result.
    return Field_Refusal(state, loaded.m_Lib.Index(), loaded.m_Indexed, composed);
}

} // namespace

class Tst_Change_Tracking : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once per row. Renaming one without the other breaks the pair.
    void collect_edits_data();
    void collect_edits();
    void place_edit_data();
    void place_edit();
    void refusal_data();
    void refusal();
    void no_count_is_refused_data();
    void no_count_is_refused();
    void lines_the_fields_never_showed_data();
    void lines_the_fields_never_showed();
    void size_limit_data();
    void size_limit();
    void box_text_data();
    void box_text();
};

void Tst_Change_Tracking::collect_edits_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Edit_Change>("edit_state");
    // -1 stands for no category index, as value_or(-1) does in the test.
    QTest::addColumn<int>("cat_index");

    const QStringList s = Shown_0;
    // Copies the shown fields and changes just one, so a row differs from the untouched poem in a
    // single place.
    auto with = [&s](int i, const QString &text) {
        QStringList f = s;
        f[i] = text;
        return f;
    };
    // The category index is filled in even when nothing changed, because the category text still
    // names category 0.
    QTest::newRow("untouched") << s << s << Edit_Change::None << 0;
    QTest::newRow("title") << s << with(1, "夜思") << Edit_Change::Fields << 0;
    QTest::newRow("author") << s << with(2, "李太白") << Edit_Change::Fields << 0;
    QTest::newRow("poem text") << s << with(3, "床前明月光") << Edit_Change::Fields << 0;
    QTest::newRow("note") << s << with(4, "") << Edit_Change::Fields << 0;
    // Fields are compared as typed, without trimming; a trimming comparison would lose this edit.
    QTest::newRow("one added space is a change") << s << with(1, "静夜思 ") << Edit_Change::Fields << 0;
    QTest::newRow("a line end added to the poem text") << s << with(3, s[3] + "\r\n") << Edit_Change::Fields << 0;
    QTest::newRow("another category") << s << with(0, "七言绝句") << Edit_Change::Category << 1;
    // Category and title both differ, and Category takes precedence over Fields. replaceInStrings
    // goes through the whole list, but just the first string contains 五言绝句.
    QTest::newRow("category and title") << s << with(1, "夜思").replaceInStrings("五言绝句", "七言绝句")
                                        << Edit_Change::Category << 1;
    QTest::newRow("a new category") << s << with(0, "乐府") << Edit_Change::Category << -1;
    QTest::newRow("one character off an existing name is new")
        << s << with(0, "五言律诗") << Edit_Change::Category << -1;
    // Emptying the category still counts as a category change, though no index matches. The
    // refusal comes later, from Field_Refusal.
    QTest::newRow("the category emptied") << s << with(0, "") << Edit_Change::Category << -1;
    QTest::newRow("new poem, nothing typed") << QStringList(5) << QStringList(5) << Edit_Change::None << -1;
    QTest::newRow("new poem, only a category chosen")
        << QStringList(5) << QStringList{"七言绝句", "", "", "", ""} << Edit_Change::Category << 1;
    // The category is empty both before and after, so this is a change of fields with no category
    // index.
    QTest::newRow("new poem, only a title typed")
        << QStringList(5) << QStringList{"", "题", "", "", ""} << Edit_Change::Fields << -1;
}

void Tst_Change_Tracking::collect_edits()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, fields);
    QFETCH(Edit_Change, edit_state);
    QFETCH(int, cat_index);

    Loaded loaded(Base);
    Manager_State state;
    state.m_Shown = Fields(shown);
    // Presets the state so that Collect_Edits has to write it, even for the rows that expect None;
    // a leftover value would fail the comparison.
    state.m_Edit_State = Edit_Change(7);
    Collect_Edits(state, Fields(fields), loaded.m_Lib.Index());
    QCOMPARE(state.m_Edit_State, edit_state);
    QCOMPARE(state.m_Edit_Cat_Index.value_or(-1), cat_index);
    // The record takes the text exactly as typed, including the trailing space or line end that
    // some rows add.
    QCOMPARE(state.m_Edit_Record.m_Title, fields[1]);
    QCOMPARE(state.m_Edit_Record.m_Body, fields[3]);
}

void Tst_Change_Tracking::place_edit_data()
{
    // Worked out from Base: [五言绝句] takes 8 + 2 + 2 = 12 bytes and <静夜思> takes 6 + 2 + 2 = 10, so
    // the author line starts at 22. The skip position is that author line, not the title line
    // before it.
    QTest::addColumn<int>("poem");
    QTest::addColumn<QString>("cat");
    QTest::addColumn<Place>("skip");
    QTest::addColumn<Place>("insert");
    QTest::addColumn<bool>("new_cat");

    // Positions in Base: category 0's first line at 12, poem 0's author
    // line at 22; category 1 at 74, poem 1 at 86.
    QTest::newRow("existing poem, its own category") << 0 << "五言绝句" << Place(22) << Place(12) << false;
    // The old record is left out at 22 while the new one goes in at 74, directly behind the
    // heading of category 1.
    QTest::newRow("existing poem, another category") << 0 << "七言绝句" << Place(22) << Place(74) << false;
    // A category that does not exist yet is placed at the very start of the file, so the insert
    // position is 0 and the plan has to know that a heading is needed.
    QTest::newRow("existing poem, a new category") << 1 << "乐府" << Place(86) << Place(0) << true;
    QTest::newRow("new poem leaves nothing out") << -1 << "七言绝句" << Place() << Place(74) << false;
}

void Tst_Change_Tracking::place_edit()
{
    QFETCH(int, poem);
    QFETCH(QString, cat);
    QFETCH(Place, skip);
    QFETCH(Place, insert);
    QFETCH(bool, new_cat);

    Loaded loaded(Base);
    const Lib_Index &index = loaded.m_Lib.Index();
    Manager_State state;
    state.m_Cur_Index = poem < 0 ? std::nullopt : std::optional<int>(poem);
    // The category text alone decides between the rows' insert positions; Place_Edit depends on
    // the state this call has filled.
    Collect_Edits(state, Poem_Fields{cat, "题", "者", "诗", ""}, index);
    Place_Edit(state, index);
    QCOMPARE(state.m_Plan.m_Skip_Pos, skip);
    QCOMPARE(state.m_Plan.m_Insert_Pos, insert);
    QCOMPARE(state.m_Plan.m_New_Cat, new_cat);
}

void Tst_Change_Tracking::refusal_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");

    const QStringList ok = Shown_0;
    auto with = [&ok](int i, const QString &text) {
        QStringList f = ok;
        f[i] = text;
        return f;
    };
    QTest::newRow("all filled") << ok << "";
    QTest::newRow("empty note is allowed") << with(4, "") << "";
    QTest::newRow("only spaces is not empty") << QStringList{" ", " ", " ", " ", ""} << "";
    // Together with the next row this fixes the order of the checks: the poem text is named before
    // the other fields, and the title before the category.
    QTest::newRow("all four empty: the poem text is named") << QStringList(5) << "诗词不能为空，请输入！";
    QTest::newRow("title and category empty: the title is named")
        << QStringList{"", "", "李白", "床前明月光", ""} << "标题不能为空，请输入！";
    QTest::newRow("only the category empty") << with(0, "") << "格律不能为空，请输入！";
    QTest::newRow("only the author empty") << with(2, "") << "作者不能为空，请输入！";
    // Two faults at once: the title is empty and the second poem line starts with a marker. The
    // empty field is reported.
    QTest::newRow("an empty field is named before other faults")
        << QStringList{"五言绝句", "", "李白", "一\r\n(二", ""} << "标题不能为空，请输入！";

    QTest::newRow("a line break in the title") << with(1, "静夜\r\n思") << "标题只能有一行，请删去其中的换行！";
    // CR LF, a lone LF and a lone CR each count as a line break in a one-line field; the three
    // rows use one of each.
    QTest::newRow("a lone LF in the author") << with(2, "李\n白") << "作者只能有一行，请删去其中的换行！";
    QTest::newRow("a line break in the category") << with(0, "五言\r绝句") << "格律只能有一行，请删去其中的换行！";

    // U+1F600 takes two UTF-16 units in a QString. The message has to show it as one character
    // with its full code point, not as half a pair.
    QTest::newRow("a character GBK lacks, in the poem text")
        << with(3, "床前😀明月光") << "诗词中的字“😀”（U+1F600）不能存入库文件（GBK编码中没有这个字），请修改！";
    QTest::newRow("a character GBK lacks, in the note")
        << with(4, "注\r\n한") << "注释中的字“한”（U+D55C）不能存入库文件（GBK编码中没有这个字），请修改！";
    QTest::newRow("a character GBK lacks, in the category")
        << with(0, "乐府😀") << "格律中的字“😀”（U+1F600）不能存入库文件（GBK编码中没有这个字），请修改！";
    // %1 is the field, %2 the character and %3 its code point. These characters do get an
    // encoding, so a check that merely asks whether encoding succeeds would let them through.
    const QString strict = "%1中的字“%2”（%3）不能存入库文件（别的GBK程序读不了它的编码），请修改！";
    const QString dropped
        = QStringLiteral("%1中的字“\uFEFF”（U+FEFF）不能存入库文件（这个看不见的字存入时会被丢掉），请修改！");
    QTest::newRow("the euro sign, saved as the single byte 0x80, in the title")
        << with(1, "价值€") << strict.arg("标题", "€", "U+20AC");
    QTest::newRow("a private use character, saved in a user-defined area, in the author")
        << with(2, "李\uE000") << strict.arg("作者", "\uE000", "U+E000");
    QTest::newRow("a private use character of user-defined area 3 in the note")
        << with(4, "注\uE4C6") << strict.arg("注释", "\uE4C6", "U+E4C6");
    QTest::newRow("a byte order mark at the start of the poem text, which the encoder drops")
        << with(3, QStringLiteral("\uFEFF床前明月光")) << dropped.arg("诗词");
    // The mark is refused in the middle of a text as well as at its start.
    QTest::newRow("a byte order mark inside the category")
        << with(0, QStringLiteral("五言\uFEFF绝句")) << dropped.arg("格律");

    // %1 is the field, %2 the line counted from 1 and %3 the marker. The chained arg() calls fill
    // the lowest number left, so their order must follow the numbering.
    const QString marker = "%1的第%2行以“%3”开头，库文件会把这一行读成别的内容，请修改！";
    QTest::newRow("a poem line beginning with (")
        << with(3, "床前明月光\r\n(疑是") << marker.arg("诗词").arg(2).arg("(");
    // The first poem line is checked too, because it stands on a line of its own in the file.
    QTest::newRow("the first poem line beginning with [") << with(3, "[床前") << marker.arg("诗词").arg(1).arg("[");
    QTest::newRow("a poem line beginning with <") << with(3, "a\r\nb\r\n<c") << marker.arg("诗词").arg(3).arg("<");
    QTest::newRow("a poem line beginning with /") << with(3, "a\r\n/b") << marker.arg("诗词").arg(2).arg("/");
    QTest::newRow("a poem line beginning with \\") << with(3, "a\r\n\\") << marker.arg("诗词").arg(2).arg("\\");
    QTest::newRow("a note line after the first beginning with <")
        << with(4, "注\r\n<又") << marker.arg("注释").arg(2).arg("<");
    // In the file the note's first line follows the / that opens the note, so its own first
    // character does not begin a line. Later note lines do, and are checked.
    QTest::newRow("the note's first line may begin with anything") << with(4, "(见《李太白集》)\r\n注") << "";
    // Just the first character of a line makes it a marker; one space before it is enough.
    QTest::newRow("a marker after a space is text") << with(3, "a\r\n (b)") << "";
    QTest::newRow("full-width brackets are text") << with(3, "（一）\r\n【二】") << "";
    QTest::newRow("an empty poem line is text") << with(3, "a\r\n\r\nb") << "";
}

void Tst_Change_Tracking::refusal()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QCOMPARE(Refusal(Base, 0, fields), message);
}

// The index holds whatever a library file may hold: no count of poems,
// authors or categories is refused.
void Tst_Change_Tracking::no_count_is_refused_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<int>("poem");
    QTest::addColumn<QString>("cat");
    QTest::addColumn<QString>("author");

    // The library already holds 50 categories, so the new name makes 51. The other rows go one
    // past their starting count in the same way: 151 authors, 501 poems, 52 categories.
    QTest::newRow("a 51st category") << Library(50, 1, 1) << -1 << "乐府"
                                     << "A0";
    QTest::newRow("a 152nd author") << Library(1, 151, 151) << -1 << "C0"
                                    << "新人";
    QTest::newRow("a 502nd poem") << Library(1, 501, 5) << -1 << "C0"
                                  << "A0";
    // Unlike the rows above, this moves an existing poem, so the category count grows while the
    // poem count stays.
    QTest::newRow("a 53rd category in a library of 52") << Library(52, 1, 1) << 0 << "乐府"
                                                        << "A0";
}

void Tst_Change_Tracking::no_count_is_refused()
{
    QFETCH(QByteArray, library);
    QFETCH(int, poem);
    QFETCH(QString, cat);
    QFETCH(QString, author);
    QCOMPARE(Refusal(library, poem, {cat, "题", author, "诗", ""}), QString());
}

// A record made by hand can hold lines that the reader passes over or
// replaces; a save writes the record anew from the fields, so it would drop
// them without a word. It is refused, and the message names them.
void Tst_Change_Tracking::lines_the_fields_never_showed_data()
{
    QTest::addColumn<QStringList>("record");
    // The hidden lines are expected as they stand in the file, markers included.
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("every line shown") << QStringList{"<甲>", "(李白)", "甲诗句", "/甲注", "注释续行", "\\"}
                                      << QStringList();
    QTest::newRow("a line between the title and the author")
        << QStringList{"<甲>", "甲的序", "(李白)", "甲诗句", "/甲注", "\\"} << QStringList{"甲的序"};
    // The later / section replaces the earlier one together with its continuation line, so both
    // lines of the first note are hidden.
    QTest::newRow("a second note section")
        << QStringList{"<甲>", "(李白)", "甲诗句", "/第一条注释", "注释续行", "/第二条注释", "\\"}
        << QStringList{"/第一条注释", "注释续行"};
    QTest::newRow("a second author line")
        << QStringList{"<甲>", "(李白)", "甲诗句", "(杜甫)", "又一句", "/甲注", "\\"} << QStringList{"(李白)"};
    QTest::newRow("an author line in the note keeps the lines after it as poem lines")
        << QStringList{"<甲>", "(李白)", "甲诗句", "/甲注", "(杜甫)", "又一句", "\\"} << QStringList{"(李白)"};
    QTest::newRow("a poem line beginning with / starts a note that the real one replaces")
        << QStringList{"<甲>", "(李白)", "甲诗句", "/早", "诗句", "/甲注", "\\"} << QStringList{"/早", "诗句"};
    // 序 stands before the author line, (李白) gives way to (杜甫), and the first note gives way to the
    // second. The list follows the file, not the kind of line.
    QTest::newRow("the hidden lines are named in the order of the file")
        << QStringList{"<甲>", "序", "(李白)", "/第一条注释", "/第二条注释", "(杜甫)", "又一句", "\\"}
        << QStringList{"序", "(李白)", "/第一条注释"};
}

void Tst_Change_Tracking::lines_the_fields_never_showed()
{
    QFETCH(QStringList, record);
    QFETCH(QStringList, hidden);

    Loaded loaded(Gbk_Lines(QStringList{"[五言绝句]"} + record));
    QCOMPARE(Hidden_Lines(loaded.m_Lib.Index(), 0, loaded.m_Indexed), hidden);
    const std::optional<Poem_Record> read = loaded.m_Lib.Read_Poem(0);
    // Must come before the dereference below, since Read_Poem may return nothing.
    QVERIFY(read);
    const Poem_Record &r = *read;
    // Title aside, the fields are what the reader itself returned, so a refusal here points to the
    // hidden lines and not to something typed.
    const QString refusal = Refusal(loaded.m_Fixture.Bytes(), 0, {"五言绝句", "新题", r.m_Author, r.m_Body, r.m_Note});
    for (const QString &line : hidden)
        QVERIFY2(refusal.contains(u'“' + line + u'”'), qPrintable(refusal));
    // Works in both directions: a record without hidden lines has to be accepted, and one with
    // them refused.
    QCOMPARE(refusal.isEmpty(), hidden.isEmpty());
}

// No save writes a library that the programs would refuse to open.
void Tst_Change_Tracking::size_limit_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("refused");

    // Renaming 静夜思 to 静夜思思 makes the library two bytes longer.
    QTest::newRow("a save that fills the library to the limit exactly") << qint64(2) << false;
    // One byte of room and two bytes added give Max_Lib_Bytes + 1. The row above ends at
    // Max_Lib_Bytes itself, which is still allowed.
    QTest::newRow("a save one byte beyond the limit") << qint64(1) << true;
    QTest::newRow("a save far within the limit") << qint64(1000) << false;
}

void Tst_Change_Tracking::size_limit()
{
    QFETCH(qint64, room);
    QFETCH(bool, refused);

    // The padding goes into the note of a separate poem at the end, so the edited poem 0 keeps the
    // text of Shown_0.
    QByteArray library = Base + Gbk_Lines({"[大]", "<大>", "(某)", "句"});
    const QByteArray end = Gbk_Lines({"\\"});
    library += '/';
    // library.size() already counts the / added above; the 2 is for the CR LF after the padding,
    // and end holds the closing line. What is left over is filled with one-byte letters, so the
    // total comes out at the limit less room.
    library += QByteArray(Max_Lib_Bytes - room - library.size() - 2 - end.size(), 'a');
    library += "\r\n" + end;
    QCOMPARE(library.size(), Max_Lib_Bytes - room);
    QStringList fields = Shown_0;
    fields[1] = QStringLiteral("静夜思思");
    const QString refusal = Refusal(library, 0, fields);
    QCOMPARE(refusal.isEmpty(), !refused);
    if (refused)
        QVERIFY2(refusal.contains(QStringLiteral("64.0 MB")), qPrintable(refusal));
}

void Tst_Change_Tracking::box_text_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("record");

    QTest::newRow("LF") << "a\nb"
                        << "a\r\nb";
    QTest::newRow("paragraph separator") << "a\u2029b"
                                         << "a\r\nb";
    QTest::newRow("line separator") << "a\u2028b"
                                    << "a\r\nb";
    QTest::newRow("lone CR") << "a\rb"
                             << "a\r\nb";
    // The pair has to be matched before a lone CR or LF, or one line end would turn into two.
    QTest::newRow("CR LF stays one line end") << "a\r\nb"
                                              << "a\r\nb";
    // A line end at the end of the text is kept as it is, neither dropped nor doubled.
    QTest::newRow("a line end at the end") << "a\n"
                                           << "a\r\n";
    QTest::newRow("empty lines") << "\n\n"
                                 << "\r\n\r\n";
    QTest::newRow("empty") << ""
                           << "";
}

void Tst_Change_Tracking::box_text()
{
    QFETCH(QString, box);
    QFETCH(QString, record);
    QCOMPARE(From_Box_Text(box), record);
    // Showing a record and reading it back must not alter it; otherwise a poem that nobody touched
    // would count as edited.
    QCOMPARE(From_Box_Text(To_Box_Text(record)), record);
}

// The class is declared in this source file, so the moc output has to be included after it to
// define what Q_OBJECT declares.
QTEST_GUILESS_MAIN(Tst_Change_Tracking)
#include "tst_change_tracking.moc"
