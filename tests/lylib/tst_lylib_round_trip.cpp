/*
 * Takes library bytes through a JSON export and an import into a new file, then compares the
 * result with the start. Each row supplies a library and says whether its layout must survive too.
 * The bytes are compared for the rows that promise it, and the poems read back by Read_Anthology
 * are compared for every row.
 */
#include "anthology.h"
#include "capacity_library.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "lylib_run.h"
#include "open_problem.h"
#include "whole_files.h"

#include <QDir>
#include <QTest>

namespace {

// LY_SOURCE_DIR has to be a string literal, since the compiler joins it to the rest of the path.
QByteArray Sample_Bytes()
{
    return File_Bytes(QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib"));
}

} // namespace

// Exported as JSON and imported into a new file, a library comes back.
class Tst_Lylib_Round_Trip : public QObject
{
    Q_OBJECT

private slots:
    void json_round_trip_data();
    void json_round_trip();
};

void Tst_Lylib_Round_Trip::json_round_trip_data()
{
    QTest::addColumn<QByteArray>("library");
    // Laid out as the manager writes: the same bytes come back.
    QTest::addColumn<bool>("same_bytes");

    QTest::newRow("the sample library gives back its bytes") << Sample_Bytes() << true;
    QTest::newRow("the library at full capacity gives back its bytes") << Capacity_Library() << true;
    QTest::newRow("the small example gives back its bytes") << Fixture_Bytes("example.lib") << true;
    // The bytes may differ here because the input is not laid out as the manager writes it, so
    // just the poems are compared.
    QTest::newRow("LF line ends: the same poems in the same order") << Hostile_Library("LF-only lines") << false;
    QTest::newRow("lines outside the records and a header given twice: the same poems in the same order")
        << Fixture_Bytes("outside_records.lib") << false;
}

void Tst_Lylib_Round_Trip::json_round_trip()
{
    QFETCH(QByteArray, library);
    QFETCH(bool, same_bytes);
    // With no bytes there would be no poems, and the loop at the end would pass without comparing
    // anything.
    QVERIFY(!library.isEmpty());

    Lib_Fixture old(library);
    const QString json = QDir(old.Dir()).filePath("poems.json");
    const QString made = QDir(old.Dir()).filePath("new.lib");
    const Lylib_Run exported = Run({"export", old.Path(), "--format", "json", "-o", json});
    QCOMPARE(exported.m_Status, Exit_Status::Done);
    const Lylib_Run imported = Run({"import", json, "--into", made});
    // The import reads the file the export has just made, so the export's status is checked first;
    // a failed import shows its error output.
    QVERIFY2(imported.m_Status == Exit_Status::Done, imported.m_Err.constData());

    if (same_bytes)
        QVERIFY(File_Bytes(made) == library);
    QList<Anthology_Poem> before;
    QList<Anthology_Poem> after;
    Open_Problem problem;
    QVERIFY(Read_Anthology(old.Path(), &before, &problem));
    QVERIFY(Read_Anthology(made, &after, &problem));
    // A failed QCOMPARE leaves the slot, so the loop can index both lists by the size of one.
    // Comparing by position also catches poems that came back in another order.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].m_Cat, before[i].m_Cat);
        QCOMPARE(after[i].m_Title, before[i].m_Title);
        QCOMPARE(after[i].m_Author, before[i].m_Author);
        QCOMPARE(after[i].m_Poem_Lines, before[i].m_Poem_Lines);
        QCOMPARE(after[i].m_Note_Lines, before[i].m_Note_Lines);
    }
}

QTEST_GUILESS_MAIN(Tst_Lylib_Round_Trip)
#include "tst_lylib_round_trip.moc"
