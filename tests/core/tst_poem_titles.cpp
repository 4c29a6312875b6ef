#include "gbk_text.h"
#include "lib_fixture.h"
#include "lib_format.h"
#include "poem_titles.h"

#include <QTest>

namespace {

// Title lines one after the other, each ended by CR LF, and their places.
QByteArray Title_Lines(const QList<QByteArray> &lines, std::vector<Line_Place> *places)
{
    QByteArray bytes;
    for (const QByteArray &line : lines) {
        places->push_back(Line_Place{bytes.size(), line.size()});
        bytes += line + "\r\n";
    }
    return bytes;
}

} // namespace

class Tst_Poem_Titles : public QObject
{
    Q_OBJECT

private slots:
    void decode_as_each_line_alone_data();
    void decode_as_each_line_alone();
};

void Tst_Poem_Titles::decode_as_each_line_alone_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");

    const QByteArray quiet_night = Gbk_Lines({"<静夜思>"}).chopped(2);
    const QByteArray broken = "<\xbe\xb2\xd2>"; // 静 and a lead byte without its trail byte
    QList<QByteArray> many(5000, quiet_night);
    many[4500] = broken;
    QTest::newRow("titles of GBK") << QList<QByteArray>{quiet_night, "<Title One>", "<>"};
    QTest::newRow("a broken title among whole ones decodes as it does alone")
        << QList<QByteArray>{quiet_night, broken, quiet_night};
    QTest::newRow("a title line of one character is an empty title") << QList<QByteArray>{"<", quiet_night};
    QTest::newRow("a broken title after the first thousands decodes as it does alone") << many;
    QTest::newRow("no titles") << QList<QByteArray>{};
}

// Decoded all at once or one by one, each title is its line decoded alone
// without its first and last character.
void Tst_Poem_Titles::decode_as_each_line_alone()
{
    QFETCH(QList<QByteArray>, lines);

    std::vector<Line_Place> places;
    const QByteArray bytes = Title_Lines(lines, &places);
    QList<QString> alone;
    for (const QByteArray &line : std::as_const(lines))
        alone.append(Strip_Both(Gbk_Decode(line)));

    Poem_Titles titles;
    titles.Reset(bytes, places);
    QCOMPARE(titles.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); i += 997)
        QCOMPARE(titles.One(i), alone[i]);
    QCOMPARE(titles.All(), alone);
    for (qsizetype i = 0; i < lines.size(); i += 997)
        QCOMPARE(titles.One(i), alone[i]);
}

QTEST_GUILESS_MAIN(Tst_Poem_Titles)
#include "tst_poem_titles.moc"
