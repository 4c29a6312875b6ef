/*
 * Checks the library file data/Ly.lib that comes with the source tree, from its bytes up to its
 * index. The first two tests work on the raw lines: each must survive decoding and encoding
 * unchanged, and their kinds must follow one another as the record layout asks. The next opens a
 * copy through Ly_Library and compares the counts, and the last runs the Python script again and
 * expects the same bytes.
 */
#include "deadline.h"
#include "gbk_text.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "whole_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Source_Dir = QStringLiteral(LY_SOURCE_DIR);

// Read anew at each call, so a test may change the lines it splits off without touching another
// test's data.
QByteArray Sample_Bytes()
{
    return File_Bytes(Source_Dir + QStringLiteral("/data/Ly.lib"));
}

} // namespace

// The shipped library must read back exactly as it was written, under the
// decoder the programs use.
class Tst_Sample_Library : public QObject
{
    Q_OBJECT

private slots:
    void every_line_round_trips();
    void records_are_well_formed();
    void index_figures();
    void script_remakes_the_file();
};

void Tst_Sample_Library::every_line_round_trips()
{
    const QByteArray bytes = Sample_Bytes();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.endsWith("\r\n"));
    // Dropping the last LF keeps split() from giving an empty piece at the end: A CR LF B CR LF
    // becomes the two lines A CR and B CR. Splitting the raw bytes cuts no character in two, as
    // the second byte of a GBK character is 0x40 or higher and LF is 0x0A.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    for (const QByteArray &raw : lines) {
        QVERIFY2(raw.endsWith('\r'), raw.constData());
        const QByteArray line = raw.chopped(1);
        const QString text = Gbk_Decode(line);
        // A replacement character marks bytes the decoder could not read. Checking here names the
        // line at fault before the encoder is tried.
        QVERIFY2(!text.contains(QChar::ReplacementCharacter), line.constData());
        QByteArray again;
        QVERIFY(Gbk_Encode(text, &again));
        QCOMPARE(again, line);
    }
}

// Walks the lines with a small state machine. A record is a title, an author, a first poem line
// that is not empty, further text, a note start, any number of note lines and an end. The note
// start and the end are required even where the note has no lines.
void Tst_Sample_Library::records_are_well_formed()
{
    QList<QByteArray> lines = Sample_Bytes().chopped(1).split('\n');
    enum { Between, After_Title, After_Author, Poem_Lines, Note_Lines } state = Between;
    int line_no = 0;
    for (QByteArray &line : lines) {
        ++line_no;
        // Takes off the CR, so that Kind_Of sees the bare line and an empty line is really empty
        // for the check after the author.
        line.chop(1);
        const Line_Kind kind = Kind_Of(line);
        const QByteArray where = "line " + QByteArray::number(line_no);
        switch (state) {
        case Between:
            QVERIFY2(kind == Line_Kind::Cat_Header || kind == Line_Kind::Title, where);
            // The first line has to be a category header, so no poem comes before a category. A
            // header leaves the state as it is, so a title or another header may follow.
            QVERIFY2(line_no > 1 || kind == Line_Kind::Cat_Header, where);
            if (kind == Line_Kind::Title)
                state = After_Title;
            break;
        case After_Title:
            QVERIFY2(kind == Line_Kind::Author, where);
            state = After_Author;
            break;
        case After_Author:
            QVERIFY2(kind == Line_Kind::Text && !line.isEmpty(), where);
            state = Poem_Lines;
            break;
        case Poem_Lines:
            QVERIFY2(kind == Line_Kind::Text || kind == Line_Kind::Note_Start, where);
            if (kind == Line_Kind::Note_Start)
                state = Note_Lines;
            break;
        case Note_Lines:
            QVERIFY2(kind == Line_Kind::Text || kind == Line_Kind::End, where);
            if (kind == Line_Kind::End)
                state = Between;
            break;
        }
    }
    // Any other state here means that the file stops in the middle of a record.
    QCOMPARE(int(state), int(Between));
}

void Tst_Sample_Library::index_figures()
{
    Lib_Fixture fixture(Sample_Bytes());
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();
    // These figures belong to the present contents of the file and have to be changed along with
    // it.
    QCOMPARE(lib.Index().Poem_Count(), 320);
    QCOMPARE(lib.Index().Cat_Count(), 7);
    QCOMPARE(lib.Index().Author_Count(), 75);
    QCOMPARE(lib.Index().m_Cat_Name[0], QStringLiteral("五言绝句"));
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        std::optional<Poem_Record> read = lib.Read_Poem(i);
        QVERIFY(read);
        QVERIFY(!read->m_Body.isEmpty());
        QVERIFY(!read->m_Author.isEmpty());
    }
}

void Tst_Sample_Library::script_remakes_the_file()
{
    const QString json = Source_Dir + QStringLiteral("/../shared/data/tangshisanbaishou.json");
    // Both the data set and python3 are optional, so their absence skips the test instead of
    // failing it.
    if (!QFile::exists(json))
        QSKIP("the poem data set is not beside the project");
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QTemporaryDir out;
    const QString made = out.filePath(QStringLiteral("Ly.lib"));
    QProcess script;
    script.start(python, {Source_Dir + QStringLiteral("/data/make_library.py"), json, QStringLiteral("-o"), made});
    // Also false when the script cannot be started, so the exit code after it is that of a
    // finished run.
    QVERIFY(script.waitForFinished(Deadline_Ms));
    QCOMPARE(script.exitCode(), 0);
    QFile file(made);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares byte for byte, so an edit made by hand in Ly.lib fails here unless the script or
    // its data gives the same result.
    QCOMPARE(file.readAll(), Sample_Bytes());
}

QTEST_GUILESS_MAIN(Tst_Sample_Library)
#include "tst_sample_library.moc"
