/*
 * Checks where Verse_Breaks cuts a line of verse into rows, and how much measuring that takes.
 * Fits_In turns a measure and a room into the callback that says whether a piece of the line fits
 * a row. Verse_Rows passes it on and cuts the line at the offsets returned, so that one table can
 * state its cases as rows of text. The other test wraps the same callback in a counter and runs it
 * on very long lines.
 */
#include "verse_breaks.h"

#include <QTest>

#include <functional>

namespace {

// How a row is measured: one cell a character (a vertical column), or a
// width in which a Latin letter or digit takes half a Chinese character's.
enum class Measure { Cells, Half_Width_Latin };

using Piece_Fits = std::function<bool(qsizetype from, qsizetype to)>;

// Both measures count in halves of a Chinese character: 2 for a character, 1 for an ASCII one
// under Half_Width_Latin. In Cells the room is doubled to match; otherwise it is already in
// halves.
Piece_Fits Fits_In(const QString &line, Measure measure, int room)
{
    // The captures are copies, so the callback may outlive the arguments it was made from.
    return [line, measure, room](qsizetype from, qsizetype to) {
        int used = 0;
        for (qsizetype i = from; i < to; ++i) {
            // A surrogate pair is counted once, by its high half.
            if (line[i].isLowSurrogate())
                continue;
            // "Tang poems，" makes 10 + 2 = 12 and fits a room of 14.
            used += measure == Measure::Half_Width_Latin && line[i].unicode() < 0x80 ? 1 : 2;
        }
        return used <= (measure == Measure::Cells ? 2 * room : room);
    };
}

// The line cut at its breaks, as the page's rows show it.
QStringList Verse_Rows(const QString &line, const Piece_Fits &fits)
{
    QStringList rows;
    qsizetype start = 0;
    for (qsizetype at : Verse_Breaks(line, fits)) {
        rows.append(line.mid(start, at - start));
        start = at;
    }
    // What follows the last break is a row too, so a line without breaks gives one row, and an
    // empty line one empty row.
    rows.append(line.mid(start));
    return rows;
}

} // namespace

// Needed by addColumn and QFETCH for the enum; the macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Measure)

class Tst_Verse_Breaks : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void measures_data();
    void measures();
};

void Tst_Verse_Breaks::rows_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("a line that fits stays one row")
        << "床前明月光，疑是地上霜。" << Measure::Cells << 12 << QStringList{"床前明月光，疑是地上霜。"};
    QTest::newRow("an empty line is one empty row") << QString() << Measure::Cells << 4 << QStringList{QString()};
    QTest::newRow("a couplet one cell too long breaks between its verses")
        << "床前明月光，疑是地上霜。" << Measure::Cells << 11 << QStringList{"床前明月光，", "疑是地上霜。"};
    QTest::newRow("a verse that does not fit whole goes whole to the next row")
        << "遥怜小儿女，未解忆长安。" << Measure::Cells << 10 << QStringList{"遥怜小儿女，", "未解忆长安。"};
    // The first two verses take 6 of 7 cells; the third needs 5, so its start is not squeezed into
    // the last cell.
    QTest::newRow("the row ends after the last mark that fits")
        << "一二，三四，五六七八。" << Measure::Cells << 7 << QStringList{"一二，三四，", "五六七八。"};
    QTest::newRow("every mark ends a verse")
        << "甲；乙？丙！丁、戊：己。" << Measure::Cells << 5 << QStringList{"甲；乙？", "丙！丁、", "戊：己。"};
    QTest::newRow("a row takes as many verses as fit, not one each")
        << "甲乙，丙丁，戊己，庚辛，壬癸。" << Measure::Cells << 9 << QStringList{"甲乙，丙丁，戊己，", "庚辛，壬癸。"};
    QTest::newRow("a verse longer than a row is split evenly")
        << "杨家有女初长成，养在深闺人未识。" << Measure::Cells << 6
        << QStringList{"杨家有女", "初长成，", "养在深闺", "人未识。"};
    // Ten characters need three rows of at most four; filling them greedily would give 4, 4 and 2
    // instead.
    QTest::newRow("a long verse takes the fewest even rows")
        << "一二三四五六七八九十" << Measure::Cells << 4 << QStringList{"一二三", "四五六", "七八九十"};
    QTest::newRow("after a split verse the next one starts a row")
        << "一二三四五，六。" << Measure::Cells << 4 << QStringList{"一二三", "四五，", "六。"};
    QTest::newRow("a short verse before a long one keeps its own row")
        << "甲，一二三四五六七八。" << Measure::Cells << 5 << QStringList{"甲，", "一二三四", "五六七八。"};
    // Nothing fits a room of 0, so this also checks that the cutting still moves on and ends.
    QTest::newRow("a row narrower than a character holds one character")
        << "白日依山尽，" << Measure::Cells << 0 << QStringList{"白", "日", "依", "山", "尽", "，"};
    QTest::newRow("a closing quote stays with the mark before it")
        << "曰：「归去。」不知所终。" << Measure::Cells << 8 << QStringList{"曰：「归去。」", "不知所终。"};
    QTest::newRow("marks in a row end one verse")
        << "何处？！甲乙丙丁。" << Measure::Cells << 5 << QStringList{"何处？！", "甲乙丙丁。"};
    // Each character is two UTF-16 units, so the only break is at offset 4.
    QTest::newRow("a character outside the basic plane is never split")
        << QStringLiteral("\U0002000B\U0002000B\U0002000B\U0002000B") << Measure::Cells << 2
        << QStringList{QStringLiteral("\U0002000B\U0002000B"), QStringLiteral("\U0002000B\U0002000B")};
    QTest::newRow("Latin letters measured by width break between verses too")
        << "Tang poems，唐诗三百首。" << Measure::Half_Width_Latin << 14 << QStringList{"Tang poems，", "唐诗三百首。"};
    QTest::newRow("the width decides how many verses a row takes")
        << "ab，cd，唐诗，宋词。" << Measure::Half_Width_Latin << 14 << QStringList{"ab，cd，唐诗，", "宋词。"};
}

void Tst_Verse_Breaks::rows()
{
    QFETCH(QString, line);
    QFETCH(Measure, measure);
    QFETCH(int, room);
    QFETCH(QStringList, rows);

    const QStringList shown = Verse_Rows(line, Fits_In(line, measure, room));
    QCOMPARE(shown, rows);
    // Joined again the rows give the line: no character is lost, doubled or replaced at a break.
    QCOMPARE(shown.join(QString()), line);
}

void Tst_Verse_Breaks::measures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<int>("room");

    // At most 20 characters a row makes at least 5,000 rows.
    QTest::newRow("one verse of 100,000 characters without a mark") << QString(100000, u'床') << Measure::Cells << 20;
    QTest::newRow("16,000 verses in one line")
        << QStringLiteral("床前明月光，").repeated(16000) << Measure::Half_Width_Latin << 40;
    QTest::newRow("verses longer than a row, one after another")
        << (QString(500, u'床') + u'，').repeated(200) << Measure::Cells << 20;
    QTest::newRow("a verse of letters and characters, uneven in width")
        << QStringLiteral("a床bb前").repeated(20000) << Measure::Half_Width_Latin << 31;
}

// A line is measured piece by piece; the pieces measured add up to a few
// times the line, whatever its length, never to the line again for each row.
void Tst_Verse_Breaks::measures()
{
    QFETCH(QString, line);
    QFETCH(Measure, measure);
    QFETCH(int, room);

    const Piece_Fits fits = Fits_In(line, measure, room);
    qsizetype measured = 0;
    const auto counted = [&](qsizetype from, qsizetype to) {
        // The cost of a call is the length of the piece asked about, whatever the answer.
        measured += to - from;
        return fits(from, to);
    };
    const QList<qsizetype> breaks = Verse_Breaks(QStringView(line), counted);
    // Guards the limit below: a result with hardly any breaks would cost little and prove nothing.
    QVERIFY(breaks.size() > 100);
    // For 100,000 characters the limit is 5 million. Measuring the rest of the line again for each
    // of 5,000 rows would come to about 250 million.
    QVERIFY2(measured < 50 * line.size(), qPrintable(QString::number(measured)));
}

QTEST_GUILESS_MAIN(Tst_Verse_Breaks)
#include "tst_verse_breaks.moc"
