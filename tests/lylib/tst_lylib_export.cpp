#include "anthology.h"
#include "capacity_library.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "lylib_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QByteArray Sample_Bytes()
{
    QFile file(QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a page shows, in order: "cat", "title", "author", "poem" and "note"
// entries, each with its text.
using Shown = QList<QPair<QString, QString>>;

Shown Shown_By_Programs(const QList<Anthology_Poem> &poems)
{
    Shown shown;
    for (qsizetype i = 0; i < poems.size(); ++i) {
        const Anthology_Poem &p = poems[i];
        if (i == 0 || poems[i - 1].Cat != p.Cat)
            shown.append({"cat", p.Cat});
        shown.append({"title", p.Title});
        shown.append({"author", p.Author});
        for (const QString &line : p.Poem_Lines)
            shown.append({"poem", line});
        for (const QString &line : p.Note_Lines)
            shown.append({"note", line});
    }
    return shown;
}

// Reads the page as XML; an error fails the reading.
Shown Shown_By_Page(const QByteArray &html, QString *error)
{
    Shown shown;
    QXmlStreamReader xml(html);
    QString block; // the class of the div the reader is in
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            if (xml.isEndElement() && xml.name() == u"div")
                block.clear();
            continue;
        }
        const QString cls = xml.attributes().value("class").toString();
        if (xml.name() == u"div") {
            block = cls;
        } else if (xml.name() == u"h2") {
            shown.append({"cat", xml.readElementText()});
        } else if (xml.name() == u"h3" && cls == u"title") {
            shown.append({"title", xml.readElementText()});
        } else if (xml.name() == u"p" && cls == u"author") {
            shown.append({"author", xml.readElementText()});
        } else if (xml.name() == u"p" && !block.isEmpty()) {
            shown.append({block, xml.readElementText()});
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return shown;
}

} // namespace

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
};

void Tst_Lylib_Export::html_shows_every_poem_in_order_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::newRow("the sample library") << Sample_Bytes();
    QTest::newRow("the library at full capacity") << Capacity_Library();
    QTest::newRow("markup characters in every field")
        << Gbk_Lines({"[a&b]", "<x<y>", "(\"甲\")", "1 < 2 & 3 > 2", "/&amp;", "<p>", "\\"});
    QTest::newRow("an empty note and an empty poem line")
        << Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "", "疑是地上霜", "/", "\\"});
}

void Tst_Lylib_Export::html_shows_every_poem_in_order()
{
    QFETCH(QByteArray, library);
    Lib_Fixture fixture(library);
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "html"});
    QCOMPARE(run.Status, Exit_Status::Done);
    QVERIFY(run.Out.startsWith("<!DOCTYPE html>"));
    QVERIFY(run.Out.contains("<meta charset=\"utf-8\"/>"));

    QList<Anthology_Poem> poems;
    QVERIFY(Read_Anthology(fixture.Path(), &poems));
    QString error;
    const Shown page = Shown_By_Page(run.Out, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(page, Shown_By_Programs(poems));
}

void Tst_Lylib_Export::html_stays_well_formed_with_control_characters()
{
    Lib_Fixture fixture(Hostile_Library("NUL bytes"));
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "html"});
    QString error;
    const Shown page = Shown_By_Page(run.Out, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(page.contains(qMakePair(QString("poem"), QString("床前\uFFFD明月光"))));
}

void Tst_Lylib_Export::text_reads_as_the_anthology()
{
    Lib_Fixture fixture(Fixture_Bytes("example.lib"));
    const Lylib_Run run = Run({"export", fixture.Path(), "--format", "text"});
    QCOMPARE(run.Status, Exit_Status::Done);
    QCOMPARE(QString::fromUtf8(run.Out),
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
    Lib_Fixture fixture(Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/", "\\"}));
    const QString out = QDir(fixture.Dir()).filePath("poems.json");
    QCOMPARE(Run({"export", fixture.Path(), "-o", out}).Status, Exit_Status::Done);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray poems = QJsonDocument::fromJson(file.readAll()).array();
    QCOMPARE(poems.size(), 1);
    const QJsonObject poem = poems[0].toObject();
    QCOMPARE(poem["category"].toString(), QString("五言"));
    QCOMPARE(poem["title"].toString(), QString("静夜思"));
    QCOMPARE(poem["author"].toString(), QString("李白"));
    QCOMPARE(poem["paragraphs"].toArray(), QJsonArray({"床前明月光", "疑是地上霜"}));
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
}

void Tst_Lylib_Export::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    Lib_Fixture fixture(Fixture_Bytes("example.lib"));
    for (QString &argument : arguments)
        argument.replace("LIB", fixture.Path()).replace("DIR", fixture.Dir());
    const Lylib_Run run = Run(arguments);
    QCOMPARE(int(run.Status), status);
    QVERIFY(run.Out.isEmpty());
    QVERIFY(!run.Err.isEmpty());
}

QTEST_GUILESS_MAIN(Tst_Lylib_Export)
#include "tst_lylib_export.moc"
