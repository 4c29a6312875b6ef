/*
 * Loads malformed or very large libraries into the manager window and checks what the user is told
 * and which bytes a save or a delete leaves. A row of the save test carries the library, the
 * messages expected, the title shown and the file expected at the end. The test saves once
 * untouched and once with a new note; where that save is refused, the file has to stay as it was.
 * The delete test takes libraries whose first record encloses a line belonging to another entry,
 * and expects a refusal.
 */
#include "controls.h"
#include "expected_texts.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "manager_window.h"
#include "scripted_prompter.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The first poem of a generated library with the note "新注".
QByteArray With_First_Note(QByteArray bytes)
{
    // A line holding only "/" is an empty note, and the first one belongs to the first poem. The
    // five bytes replaced include the CR LF on both sides; Gbk_Lines brings back the one after the
    // note. The library must contain such a line.
    const qsizetype at = bytes.indexOf("\r\n/\r\n");
    return bytes.replace(at, 5, "\r\n/" + Gbk_Lines({"新注"}));
}

} // namespace

class Tst_Hostile_Manager : public QObject
{
    Q_OBJECT

private slots:
    void load_and_save_data();
    void load_and_save();
    void delete_that_would_drop_other_entries_data();
    void delete_that_would_drop_other_entries();
};

void Tst_Hostile_Manager::load_and_save_data()
{
    QTest::addColumn<QByteArray>("library");
    // Empty in each row below: even a damaged library opens without a message, and any complaint
    // waits until a save.
    QTest::addColumn<QStringList>("load_boxes");
    QTest::addColumn<QString>("title");
    // After the note of the poem shown is replaced by "新注" and saved.
    QTest::addColumn<QStringList>("save_boxes");
    QTest::addColumn<QByteArray>("saved");

    const QStringList spring{"<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"};
    // Builds the whole file expected from a library of two poems: the first with the given body
    // lines and the new note, then the second as it was. Anything the save changes in the second
    // poem shows up as a difference in bytes.
    auto two_saved = [&](const QStringList &body) {
        return Gbk_Lines(QStringList{"[五言]", "<静夜思>", "(李白)"} + body + QStringList{"/新注", "\\"} + spring);
    };
    const QStringList no_boxes;
    const QString no_body = "诗词不能为空，请输入！";
    auto hostile = [](const char *name) { return Hostile_Library(QString::fromUtf8(name)); };

    QTest::newRow("empty file: empty fields, a save names the empty poem text")
        << hostile("empty file") << no_boxes << "" << QStringList{no_body} << QByteArray();
    QTest::newRow("only CR LF: as an empty file")
        << hostile("only CR LF") << no_boxes << "" << QStringList{no_body} << hostile("only CR LF");
    QTest::newRow("LF-only lines: the lines kept, each now ended with CR LF")
        << hostile("LF-only lines") << no_boxes << "静夜思" << no_boxes << two_saved({"床前明月光", "疑是地上霜"});
    // The box turns the CR into a line break, so a poem of two lines is saved with three.
    QTest::newRow("lone CR inside a line: saved as the line break the box shows")
        << hostile("lone CR inside a line") << no_boxes << "静夜思" << no_boxes
        << two_saved({"床前", "明月光", "疑是地上霜"});
    // The NUL is added as a QChar because a string literal would be cut off at it.
    QTest::newRow("NUL bytes: kept") << hostile("NUL bytes") << no_boxes << "静夜思" << no_boxes
                                     << two_saved({QString("床前") + QChar(0) + "明月光", "疑是地上霜"});
    // Bytes that are not valid GBK are shown as U+FFFD, which GBK cannot encode. Saving would lose
    // the original bytes, so the file stays as it is.
    QTest::newRow("invalid GBK bytes: the broken one refuses the save")
        << hostile("invalid GBK bytes") << no_boxes << "静夜思"
        << QStringList{"诗词中的字“\uFFFD”（U+FFFD）不能存入库文件（GBK编码中没有这个字），请修改！"}
        << hostile("invalid GBK bytes");
    QTest::newRow("10 MB single line: as an empty file")
        << hostile("10 MB single line") << no_boxes << "" << QStringList{no_body} << hostile("10 MB single line");
    // This library holds one poem only, so the expected file is written out here without the
    // second poem that two_saved adds.
    QTest::newRow("no end line at the end: the record gets one")
        << hostile("no end line at the end") << no_boxes << "静夜思" << no_boxes
        << Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "/新注", "\\"});
    // The title is empty as well, but only the author is named: a refused save shows one message,
    // not one for each empty field.
    QTest::newRow("one-character lines: the empty names refuse the save")
        << hostile("one-character lines") << no_boxes << "" << QStringList{"作者不能为空，请输入！"}
        << hostile("one-character lines");
    // In this row and the next two the expected file is the input with nothing but the first note
    // changed, so an entry lost anywhere in the file makes the comparison fail.
    QTest::newRow("52 categories: the save keeps every category")
        << hostile("52 categories") << no_boxes << "T0" << no_boxes << With_First_Note(hostile("52 categories"));
    QTest::newRow("152 authors: the save keeps every author")
        << hostile("152 authors") << no_boxes << "T0" << no_boxes << With_First_Note(hostile("152 authors"));
    QTest::newRow("502 poems: the save keeps every poem")
        << hostile("502 poems") << no_boxes << "T0" << no_boxes << With_First_Note(hostile("502 poems"));
    QTest::newRow("poem before the first header: the empty category refuses the save")
        << hostile("poem before the first header") << no_boxes << "静夜思" << QStringList{"格律不能为空，请输入！"}
        << hostile("poem before the first header");
    // The note line that begins with "<" is the title line of a poem of its
    // own in the index: replacing the first record would drop that poem.
    const QString hidden
        = QStringLiteral("库文件里这首诗的记录中夹着别的格律或诗的标题行，保存会把它们一起删掉，不能保存！");
    QTest::newRow("marker characters at line starts: the save is refused")
        << hostile("marker characters at line starts") << no_boxes << "静夜思" << QStringList{hidden}
        << hostile("marker characters at line starts");
    // The reader shows nothing between a record's title line and its author
    // line, but replacing the record would drop the header that stands there.
    QTest::newRow("a header between a title line and its author line: the save is refused")
        << Fixture_Bytes("header_before_author.lib") << no_boxes << "a" << QStringList{hidden}
        << Fixture_Bytes("header_before_author.lib");
    // A header among note lines that a later "/" line replaces is not shown
    // either; the fuzzer found the save that lost it.
    QTest::newRow("a header among note lines the reader does not show: the save is refused")
        << Fixture_Bytes("header_in_hidden_note.lib") << no_boxes << "a" << QStringList{hidden}
        << Fixture_Bytes("header_in_hidden_note.lib");
    // The last line keeps its lone CR and gets a CR LF after it, hence the two CRs in a row.
    QTest::newRow("lone CR at the end of the file: kept")
        << Fixture_Bytes("lone_cr_at_end.lib") << no_boxes << "t" << no_boxes
        << QByteArray("[c]\r\n<t>\r\n(a)\r\nx\r\n/") + Gbk_Lines({"新注"}) + "\\\r\nend\r\r\n";
}

void Tst_Hostile_Manager::load_and_save()
{
    QFETCH(QByteArray, library);
    QFETCH(QStringList, load_boxes);
    QFETCH(QString, title);
    QFETCH(QStringList, save_boxes);
    QFETCH(QByteArray, saved);

    Lib_Fixture fixture(library);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QCOMPARE(Texts(prompter.m_Shown), load_boxes);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), title);

    // Untouched, a save writes nothing and says nothing.
    Control<QPushButton>(w, "Save_Com")->click();
    // The prompter's list is not cleared in this test, so the check after the second save expects
    // the load messages followed by the save messages.
    QCOMPARE(Texts(prompter.m_Shown), load_boxes);
    QCOMPARE(fixture.Bytes(), library);

    // Now the fields differ from the stored poem, so the next save has something to write or to
    // refuse.
    Control<QPlainTextEdit>(w, "Zs_Text")->setPlainText(QStringLiteral("新注"));
    Control<QPushButton>(w, "Save_Com")->click();
    QCOMPARE(Texts(prompter.m_Shown), load_boxes + save_boxes);
    for (const Prompt &p : prompter.m_Shown)
        QCOMPARE(p.m_Title, Error_Box_Title);
    QCOMPARE(fixture.Bytes(), saved);
    // Holds after a refused save too: no temporary file may stay behind.
    QCOMPARE(QDir(fixture.Dir()).entryList(QDir::Files), Lib_Files);
    QVERIFY(!w.Quit_Requested());
}

void Tst_Hostile_Manager::delete_that_would_drop_other_entries_data()
{
    QTest::addColumn<QByteArray>("library");

    QTest::newRow("a title line among the note lines") << Hostile_Library("marker characters at line starts");
    QTest::newRow("a header between the title line and the author line") << Fixture_Bytes("header_before_author.lib");
    QTest::newRow("a header among note lines the reader does not show") << Fixture_Bytes("header_in_hidden_note.lib");
}

// Deleting the first record would take a category or another poem with it.
void Tst_Hostile_Manager::delete_that_would_drop_other_entries()
{
    QFETCH(QByteArray, library);

    Lib_Fixture fixture(library);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    // The Yes is ready in case the manager asks for confirmation. The single box expected below is
    // the error, so the refusal has to come without a question before it.
    prompter.m_Answers = {QMessageBox::Yes};
    Control<QPushButton>(w, "Del_Com")->click();
    QCOMPARE(prompter.m_Shown.size(), 1);
    QCOMPARE(prompter.m_Shown.first().m_Title, Error_Box_Title);
    // Only the words for "cannot delete" are looked for, so the rest of the message may change
    // without breaking this test.
    QVERIFY(prompter.m_Shown.first().m_Text.contains(QStringLiteral("不能删除")));
    QCOMPARE(fixture.Bytes(), library);
    QCOMPARE(QDir(fixture.Dir()).entryList(QDir::Files), Lib_Files);
}

QTEST_MAIN(Tst_Hostile_Manager)
#include "tst_hostile_manager.moc"
