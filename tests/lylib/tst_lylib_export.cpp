/*
 * Runs the lylib export command and checks its HTML, text and JSON against the library it was
 * given, then checks where the output may go. The HTML tests turn the page and the poems read by
 * Read_Anthology into the same list of labelled entries, so that the two can be compared in order.
 * The output tests put a file, link, directory, socket, FIFO or device at the output's place and
 * look at what stands there afterwards. The device test needs a mount namespace, which main enters
 * before Qt starts; the reason for a failure is kept in No_Mounts and turns that test into a skip.
 */
#include "anthology.h"
#include "capacity_library.h"
#include "deadline.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "lylib_run.h"
#include "open_problem.h"
#include "private_mounts.h"
#include "special_files.h"
#include "whole_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Sample_Bytes()
{
    return File_Bytes(QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib"));
}

// What a page shows, in order: "cat", "title", "author", "poem" and "note"
// entries, each with its text.
using Shown = QList<QPair<QString, QString>>;

// Builds the expected side of the comparison. The labels "poem" and "note" must equal the class
// names of the page's div elements, because Shown_By_Page uses those names as its labels.
Shown Shown_By_Programs(const QList<Anthology_Poem> &poems)
{
    Shown shown;
    for (qsizetype i = 0; i < poems.size(); ++i) {
        const Anthology_Poem &p = poems[i];
        // A category is entered when it differs from that of the poem before, so poems in A, A, B
        // give two entries. The test for the first poem has to come first, since there is no poem
        // at index -1 to compare with.
        if (i == 0 || poems[i - 1].m_Cat != p.m_Cat)
            shown.append({"cat", p.m_Cat});
        shown.append({"title", p.m_Title});
        shown.append({"author", p.m_Author});
        for (const QString &line : p.m_Poem_Lines)
            shown.append({"poem", line});
        for (const QString &line : p.m_Note_Lines)
            shown.append({"note", line});
    }
    return shown;
}

// Reads the page as XML; an error fails the reading.
Shown Shown_By_Page(const QByteArray &html, QString *error)
{
    Shown shown;
    QXmlStreamReader xml(html);
    // Remembered between elements, because a paragraph of a poem and one of a note look alike and
    // only the div around them tells which is which.
    QString block; // the class of the div the reader is in
    while (!xml.atEnd()) {
        // Only opening tags carry on below. The end of a div clears the block, so a paragraph that
        // follows it is not counted as part of the poem or note before.
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            if (xml.isEndElement() && xml.name() == u"div")
                block.clear();
            continue;
        }
        const QString cls = xml.attributes().value("class").toString();
        if (xml.name() == u"div") {
            block = cls;
        } else if (xml.name() == u"h2") {
            // readElementText reads on to the closing tag and reports an error if it meets another
            // element on the way. A title holding <p> that was written without escaping therefore
            // fails the reading instead of passing as text.
            shown.append({"cat", xml.readElementText()});
        } else if (xml.name() == u"h3" && cls == u"title") {
            shown.append({"title", xml.readElementText()});
        } else if (xml.name() == u"p" && cls == u"author") {
            shown.append({"author", xml.readElementText()});
        } else if (xml.name() == u"p" && !block.isEmpty()) {
            // The class of the div becomes the label of the entry. A paragraph outside a div is
            // passed over, while one in a div of some other class would give an unexpected entry
            // and fail the comparison.
            shown.append({block, xml.readElementText()});
        }
    }
    // atEnd is also true after an error, so the loop ends early on a malformed page and the list
    // returned holds only what came before. Callers must look at error before they trust the list.
    if (xml.hasError())
        *error = xml.errorString();
    return shown;
}

// Why this process has no mounts of its own; empty when it has.
QString No_Mounts;

// What stands at OUT before an export onto it.
enum class Out_Is {
    // Each value is prepared by one case of the switch in output_places and has a row in
    // output_places_data; a new kind of place needs both.
    Nothing,
    Regular_File,
    Link_To_A_File,
    The_Library,
    Link_To_The_Library,
    Hard_Link_To_The_Library,
    Link_To_Nothing,
    Directory,
    Socket
};

// Follows symbolic links and returns the type bits together with the permissions, so callers can
// use S_ISFIFO on it or mask it with 07777. A path that cannot be examined gives 0, which matches
// neither a FIFO nor a device.
mode_t Mode_Of(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

// The class is run by the main at the end, not by one of Qt's macros, because the process has to
// be prepared before the application object exists.
class Tst_Lylib_Export : public QObject
{
    Q_OBJECT

private slots:
    void html_shows_every_poem_in_order_data();
    void html_shows_every_poem_in_order();
    void html_stays_well_formed_with_control_characters();
    void text_reads_as_the_anthology();
    void json_holds_every_field();
    void failures_data();
    void failures();
    void output_places_data();
    void output_places();
    void fifo_is_written_as_a_stream();
    void character_device_is_written_as_a_stream_data();
    void character_device_is_written_as_a_stream();
    void terminal_sees_control_characters_as_escapes();
};

void Tst_Lylib_Export::html_shows_every_poem_in_order_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::newRow("the sample library") << Sample_Bytes();
    QTest::newRow("the library at full capacity") << Capacity_Library();
    // The note is the literal text &amp; and has to come back as those five characters. A page
    // that took it for finished markup would show a single & and fail the comparison.
    QTest::newRow("markup characters in every field")
        << Gbk_Lines({"[a&b]", "<x<y>", "(\"甲\")", "1 < 2 & 3 > 2", "/&amp;", "<p>", "\\"});
    // Empty lines count: the blank line between two lines of the poem has to appear as an entry
    // with empty text, or the lists differ in length.
    QTest::newRow("an empty note and an empty poem line")
        << Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "", "疑是地上霜", "/", "\\"});
}

void Tst_Lylib_Export::html_shows_every_poem_in_order()
{
    QFETCH(QByteArray, library);
    Lib_Fixture fixture(library);
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "html"});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    QVERIFY(run.m_Out.startsWith("<!DOCTYPE html>"));
    // The closing slash is not needed in HTML, but the page is read as XML here, where an element
    // left open would be an error.
    QVERIFY(run.m_Out.contains("<meta charset=\"utf-8\"/>"));

    QList<Anthology_Poem> poems;
    Open_Problem problem;
    // Reading the library has to succeed on its own account; otherwise an empty page could be
    // compared with an empty list and pass.
    QVERIFY(Read_Anthology(fixture.Path(), &poems, &problem));
    QString error;
    const Shown page = Shown_By_Page(run.m_Out, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One comparison covers the order, the category headings and the text of every field, since
    // both sides are lists of the same pairs.
    QCOMPARE(page, Shown_By_Programs(poems));
}

void Tst_Lylib_Export::html_stays_well_formed_with_control_characters()
{
    Lib_Fixture fixture(Hostile_Library("NUL bytes"));
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "html"});
    QString error;
    const Shown page = Shown_By_Page(run.m_Out, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // XML 1.0 has no way to write a NUL, not even as a character reference, so the page has to
    // show U+FFFD in its place. The text on both sides of it must survive.
    QVERIFY(page.contains(qMakePair(QString("poem"), QString("床前\uFFFD明月光"))));
}

void Tst_Lylib_Export::text_reads_as_the_anthology()
{
    Lib_Fixture fixture(Fixture_Bytes("example.lib"));
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "text"});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    // The category heads its poems, and blank lines separate the parts. The second line of a note
    // is indented by four spaces, the width of the two full-width characters of 注： where a
    // full-width character takes two columns, so the lines of the note align.
    QCOMPARE(QString::fromUtf8(run.m_Out),
             QStringLiteral("【Category A】\n\n"
                            "Title One\nAuthor X\n\n"
                            "First line of poem one\nSecond line of poem one\n\n"
                            "注：Note on poem one\n    More of the note\n\n"
                            "【Category B】\n\n"
                            "Title Two\nAuthor Y\n\n"
                            "Only line of poem two\n\n"
                            "注：Note on poem two\n\n"));
}

void Tst_Lylib_Export::json_holds_every_field()
{
    // In the library's lines the brackets mark the category, title and author, a slash begins the
    // note and a backslash ends the poem. None of these marks may appear in the JSON values below.
    Lib_Fixture fixture(Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/", "\\"}));
    const QString out = QDir(fixture.Dir()).filePath("poems.json");
    // No format is given, so this also shows that JSON is what export writes by itself.
    QCOMPARE(Run({"export", fixture.Path(), "-o", out}).m_Status, Exit_Status::Done);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray poems = QJsonDocument::fromJson(file.readAll()).array();
    QCOMPARE(poems.size(), 1);
    const QJsonObject poem = poems[0].toObject();
    QCOMPARE(poem["category"].toString(), QString("五言"));
    QCOMPARE(poem["title"].toString(), QString("静夜思"));
    QCOMPARE(poem["author"].toString(), QString("李白"));
    QCOMPARE(poem["paragraphs"].toArray(), QJsonArray({"床前明月光", "疑是地上霜"}));
    // A slash with nothing after it gives an empty array, not an array holding one empty string.
    QCOMPARE(poem["notes"].toArray(), QJsonArray());
}

void Tst_Lylib_Export::failures_data()
{
    QTest::addColumn<QStringList>("arguments"); // LIB and DIR stand for the library and its directory
    QTest::addColumn<int>("status");

    QTest::newRow("a library that is not there")
        << QStringList{"export", "DIR/gone.lib"} << int(Exit_Status::Unreadable);
    QTest::newRow("a directory for a library") << QStringList{"export", "DIR"} << int(Exit_Status::Unreadable);
    QTest::newRow("an unknown format") << QStringList{"export", "LIB", "--format", "rtf"}
                                       << int(Exit_Status::Unreadable);
    QTest::newRow("an output in a directory that is not there")
        << QStringList{"export", "LIB", "-o", "DIR/gone/out.json"} << int(Exit_Status::Unwritable);
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // does so here. The command has to find out what it is without waiting.
    QTest::newRow("a FIFO for a library, which would block")
        << QStringList{"export", "DIR/fifo"} << int(Exit_Status::Unreadable);
    QTest::newRow("a link to /dev/zero for a library, which never ends")
        << QStringList{"export", "DIR/zero"} << int(Exit_Status::Unreadable);
}

void Tst_Lylib_Export::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    Lib_Fixture fixture(Fixture_Bytes("example.lib"));
    QCOMPARE(Make_Special("fifo", QDir(fixture.Dir()).filePath("fifo")), QString());
    QCOMPARE(Make_Special("/dev/zero", QDir(fixture.Dir()).filePath("zero")), QString());
    // Done at run time because the fixture's directory is not known when the rows are made.
    // "DIR/gone/out.json" becomes a path in a directory below the fixture's that was never
    // created.
    for (QString &argument : arguments)
        argument.replace("LIB", fixture.Path()).replace("DIR", fixture.Dir());
    const Lylib_Run run = Run(arguments);
    QCOMPARE(int(run.m_Status), status);
    // Standard output must stay empty on failure, so that a program reading from a pipe gets no
    // part of an export.
    QVERIFY(run.m_Out.isEmpty());
    QVERIFY(!run.m_Err.isEmpty());
    // What stands in the way is named: the FIFO and the device as what they are.
    if (arguments.value(1).endsWith("fifo"))
        QVERIFY2(run.m_Err.contains("is a FIFO"), run.m_Err.constData());
    // Index 1 is the argument after "export", the library. value gives an empty string when there
    // is none, so a shorter row would not read past the end of the list.
    if (arguments.value(1).endsWith("zero"))
        QVERIFY2(run.m_Err.contains("is a character device"), run.m_Err.constData());
}

// The written column decides which half of the test applies: the checks of the file's content, or
// those of the refusal with the text in said.
void Tst_Lylib_Export::output_places_data()
{
    QTest::addColumn<Out_Is>("out_is");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("said"); // on standard error when refused

    QTest::newRow("a name not taken yet becomes a file") << Out_Is::Nothing << true << "";
    QTest::newRow("a regular file is replaced whole, its permissions kept") << Out_Is::Regular_File << true << "";
    QTest::newRow("a link to a file stays a link, and the file is replaced") << Out_Is::Link_To_A_File << true << "";
    QTest::newRow("the library itself is refused") << Out_Is::The_Library << false << "is the library";
    QTest::newRow("the library through a symbolic link is refused")
        << Out_Is::Link_To_The_Library << false << "is the library";
    QTest::newRow("the library through a hard link is refused")
        << Out_Is::Hard_Link_To_The_Library << false << "is the library";
    QTest::newRow("a link to nothing is refused, and nothing is made where it points")
        << Out_Is::Link_To_Nothing << false << "which does not exist";
    QTest::newRow("a directory is refused") << Out_Is::Directory << false << "is a directory";
    QTest::newRow("a socket is refused") << Out_Is::Socket << false << "is a socket";
}

void Tst_Lylib_Export::output_places()
{
    QFETCH(Out_Is, out_is);
    QFETCH(bool, written);
    QFETCH(QString, said);

    const QByteArray library = Fixture_Bytes("example.lib");
    Lib_Fixture fixture(library);
    const QDir dir(fixture.Dir());
    const QString out = dir.filePath("out.json");
    const QString other = dir.filePath("other.json");
    switch (out_is) {
    case Out_Is::Nothing: break;
    case Out_Is::Regular_File:
        // Opening a temporary QFile for writing creates an empty file, and its destructor closes
        // it at the end of the statement. The export then finds an existing file to replace.
        QVERIFY(QFile(out).open(QIODevice::WriteOnly));
        // 0640 differs from the 0644 that a new file gets under the common umask 022, so
        // permissions lost in the replacement would show.
        QCOMPARE(::chmod(QFile::encodeName(out).constData(), 0640), 0);
        break;
    case Out_Is::Link_To_A_File:
        QVERIFY(QFile(other).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(other, out));
        break;
    case Out_Is::The_Library: break;
    case Out_Is::Link_To_The_Library: QVERIFY(QFile::link(fixture.Path(), out)); break;
    case Out_Is::Hard_Link_To_The_Library:
        // A hard link is a second name for the same file and has no target to resolve, so
        // comparing paths would not reveal the library here.
        QCOMPARE(::link(QFile::encodeName(fixture.Path()).constData(), QFile::encodeName(out).constData()), 0);
        break;
    // The other file is deliberately not created in this case; the refusal must not create it
    // either, which is checked further down.
    case Out_Is::Link_To_Nothing: QVERIFY(QFile::link(other, out)); break;
    case Out_Is::Directory: QVERIFY(dir.mkdir("out.json")); break;
    case Out_Is::Socket: QCOMPARE(Make_Special("socket", out), QString()); break;
    }
    const QString target = out_is == Out_Is::The_Library ? fixture.Path() : out;
    // QDir::System is needed for sockets and links to nothing, which entryList leaves out
    // otherwise. The list is taken after the place is prepared, so it already contains what stands
    // at the output.
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const Lylib_Run run = Run({"export", fixture.Path(), "-o", target});
    QCOMPARE(run.m_Status, written ? Exit_Status::Done : Exit_Status::Unwritable);
    QVERIFY(run.m_Out.isEmpty());
    // Checked for both outcomes: neither a refusal nor a successful export may change a byte of
    // the library.
    QCOMPARE(fixture.Bytes(), library);
    // No new file is left beside the output, written or not.
    QStringList after = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // Only in this case is a new name expected. Taking it out lets one comparison serve every row,
    // and any temporary file left behind still fails it.
    if (out_is == Out_Is::Nothing)
        after.removeOne("out.json");
    QCOMPARE(after, before);
    if (!written) {
        QVERIFY2(run.m_Err.contains(said.toUtf8()) && run.m_Err.contains("nothing was written"), run.m_Err.constData());
        QVERIFY(!QFileInfo::exists(other));
        return;
    }
    QVERIFY2(run.m_Err.isEmpty(), run.m_Err.constData());
    const Lylib_Run shown = Run({"export", fixture.Path()});
    // What export prints without an output is the measure for the file, so both ways must give the
    // same bytes. When the output is a link, this reads through it.
    QCOMPARE(File_Bytes(out), shown.m_Out);
    if (out_is == Out_Is::Regular_File)
        QCOMPARE(Mode_Of(out) & 07777, mode_t(0640));
    if (out_is == Out_Is::Link_To_A_File) {
        // A replacement of the link itself would also give the right content when read through the
        // output's name. So the link must still be one, and the file it points to must hold the
        // export.
        QVERIFY(QFileInfo(out).isSymLink());
        QCOMPARE(File_Bytes(other), shown.m_Out);
    }
}

void Tst_Lylib_Export::fifo_is_written_as_a_stream()
{
    Lib_Fixture fixture(Fixture_Bytes("example.lib"));
    const QString fifo = QDir(fixture.Dir()).filePath("out.fifo");
    QCOMPARE(Make_Special("fifo", fifo), QString());
    QProcess reader;
    // The reader has to be started before the export, because opening a FIFO for writing waits for
    // a reader. cat ends when the writer closes its end, and the deadline keeps the test from
    // waiting for ever if that does not happen.
    reader.start("cat", {fifo});
    QVERIFY(reader.waitForStarted());
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "text", "-o", fifo});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    QVERIFY(reader.waitForFinished(Deadline_Ms));
    QCOMPARE(reader.readAllStandardOutput(), Run({"export", fixture.Path(), "--format", "text"}).m_Out);
    // Had the export written a new file and renamed it over the output, a regular file would stand
    // here now.
    QVERIFY(S_ISFIFO(Mode_Of(fifo)));
}

void Tst_Lylib_Export::character_device_is_written_as_a_stream_data()
{
    QTest::addColumn<unsigned>("minor"); // of major 1
    QTest::addColumn<bool>("written");
    // The numbers are those Linux gives its memory devices: major 1 with minor 3 is /dev/null, and
    // with minor 7 is /dev/full, where each write fails for lack of space.
    QTest::newRow("a node made as /dev/null takes the export and stays a device") << 3u << true;
    QTest::newRow("a node made as /dev/full is a full disk, told as one") << 7u << false;
}

// In a mount namespace of the test's own: made as root, the node would
// otherwise be replaced by a regular file, as /dev/null would be.
void Tst_Lylib_Export::character_device_is_written_as_a_stream()
{
    QFETCH(unsigned, minor);
    QFETCH(bool, written);
    // The three skips follow the order of need: the file system needs the namespace, and the node
    // needs the file system. Each gives its own reason, so the log tells what the machine did not
    // allow.
    if (!No_Mounts.isEmpty())
        QSKIP(qPrintable("no mount namespace of our own: " + No_Mounts));
    Small_Disk disk(QStringLiteral("size=64k"), Device_Nodes::Allowed);
    if (!disk.Failure().isEmpty())
        QSKIP(qPrintable("no file system of our own: " + disk.Failure()));
    const QString device = disk.Path("device");
    const QString why_not = Make_Char_Device(device, 1, minor);
    if (!why_not.isEmpty())
        QSKIP(qPrintable("no device node can be made here: " + why_not));

    Lib_Fixture fixture(Fixture_Bytes("example.lib"));
    const Lylib_Run run = Run({"export", fixture.Path(), "-o", device});
    QCOMPARE(run.m_Status, written ? Exit_Status::Done : Exit_Status::Unwritable);
    if (!written)
        QVERIFY2(run.m_Err.contains("no space left on the device"), run.m_Err.constData());
    QVERIFY(S_ISCHR(Mode_Of(device)));
    // The device must be the only entry on the disk, so no temporary file may have been left
    // beside it, whether the write succeeded or failed.
    QCOMPARE(QDir(disk.Path(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"device"});
}

void Tst_Lylib_Export::terminal_sees_control_characters_as_escapes()
{
    // Two sequences that act on a terminal: ESC ] 0 ; up to BEL sets the window title, and ESC [2J
    // clears the screen. One stands in the title and one in a poem line, so both kinds of field
    // are covered.
    Lib_Fixture fixture(Gbk_Lines({"[五言]", "<静\x1b]0;PWNED\x07>", "(李白)", "床前\x1b[2J明月光", "/", "\\"}));
    for (const char *format : {"text", "json", "html"}) {
        // The second argument makes the run count as one that writes to a terminal. The same
        // command without it, further down, keeps the control characters in the text format.
        const Lylib_Run shown = Run({"export", fixture.Path(), "--format", format}, true);
        QCOMPARE(shown.m_Status, Exit_Status::Done);
        // Holds for all three formats: no raw ESC or BEL byte may reach the terminal. How they are
        // written instead is checked only for text, where each becomes a backslash, an x and two
        // hexadecimal digits.
        QVERIFY2(!shown.m_Out.contains('\x1b') && !shown.m_Out.contains('\x07'), format);
        if (qstrcmp(format, "text") == 0) {
            QVERIFY(shown.m_Out.contains("静\\x1b]0;PWNED\\x07"));
            QVERIFY(shown.m_Out.contains("床前\\x1b[2J明月光"));
            // Into a file or a pipe the text is the library's own.
            QVERIFY(Run({"export", fixture.Path(), "--format", format}).m_Out.contains("静\x1b]0;PWNED\x07"));
        }
    }
}

int main(int argc, char **argv)
{
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QCoreApplication app(argc, argv);
    Tst_Lylib_Export test;
    // qExec returns the number of failed tests, which becomes the exit status. Skipped tests do
    // not count as failures, so a machine without mount namespaces can still end with 0.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lylib_export.moc"
