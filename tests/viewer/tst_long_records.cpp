/*
 * Shows records whose body is a single line of 20,000 to 99,000 characters and checks that the
 * page holds that line from end to end. The data method crosses three records with three scripts
 * and two directions, which gives eighteen rows, each run in a viewer of its own. The test reads
 * the verse paragraph from the page first, then looks for the same text in what was laid out: the
 * text document for rows, the column layout for columns.
 */
#include "controls.h"
#include "lib_fixture.h"
#include "page_renderer.h"
#include "page_view.h"
#include "shown_viewer.h"
#include "vertical_page.h"
#include "viewer_settings.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The note naming the original of each of count stand-ins.
QStringList Stand_In_Notes(int count)
{
    // The first entry is there whatever the count, so the loop starts at 1: a count of 3 gives
    // three lines, and only the first has the slash that opens the notes.
    QStringList notes{QStringLiteral("/〓：原字 U+4759")};
    for (int i = 1; i < count; ++i)
        notes.append(QStringLiteral("〓：原字 U+4759"));
    return notes;
}

} // namespace

Q_DECLARE_METATYPE(Page_Script)
Q_DECLARE_METATYPE(Page_Direction)

// Records as long as the page holds, each one line: the page of each shows
// in both directions and every script. Laid out as they once were, with work
// growing as the square of the line, they would not show within the test's
// time.
class Tst_Long_Records : public QObject
{
    Q_OBJECT

private slots:
    void shown_whole_data();
    void shown_whole();
};

void Tst_Long_Records::shown_whole_data()
{
    QTest::addColumn<QStringList>("record");
    // The poem's line as the page shows it.
    QTest::addColumn<QString>("line");
    QTest::addColumn<Page_Script>("script");
    QTest::addColumn<Page_Direction>("direction");

    // Six characters with the comma, 16,000 times over, make the 96,000 of the row's name.
    const QString verses = QStringLiteral("床前明月光，").repeated(16000);
    const QString one_verse(99000, u'床');
    const QString marks(20000, u'〓');
    const struct
    {
        const char *m_Name;
        QStringList m_Record;
        // The text expected on the page. It equals the body except in the third record, where each
        // 〓 gives way to the U+4759 its note names, so the length stays 20,000.
        QString m_Line;
    } records[] = {
        {"one line of 96,000 characters in verses", {"<长行>", "(某)", verses, "/注", "\\"}, verses},
        {"one verse of 99,000 characters without a mark", {"<无标点>", "(某)", one_verse, "\\"}, one_verse},
        {"a line of 20,000 stand-ins with their notes",
         QStringList{"<替字>", "(某)", marks} + Stand_In_Notes(20000) + QStringList{"\\"},
         QString(20000, QChar(0x4759))},
    };
    const struct
    {
        const char *m_Name;
        Page_Script m_Script;
    } scripts[]
        = {{"原文", Page_Script::Stored}, {"简体", Page_Script::Simplified}, {"繁體", Page_Script::Traditional}};
    for (const auto &record : records) {
        for (const auto &script : scripts) {
            for (const Page_Direction direction : {Page_Direction::Horizontal, Page_Direction::Vertical}) {
                const char *across = direction == Page_Direction::Horizontal ? "in rows" : "in columns";
                QTest::addRow("%s shows in %s %s", record.m_Name, script.m_Name, across)
                    << record.m_Record << record.m_Line << script.m_Script << direction;
            }
        }
    }
}

void Tst_Long_Records::shown_whole()
{
    QFETCH(QStringList, record);
    QFETCH(QString, line);
    QFETCH(Page_Script, script);
    QFETCH(Page_Direction, direction);

    // Declared before the viewer, which gets its address, so that it is destroyed after it.
    Viewer_Settings settings;
    settings.Set_Script(script);
    settings.Set_Direction(direction);
    Shown_Viewer shown(Gbk_Lines(record), &settings);
    QVERIFY(shown.Show());
    auto *page = Control<Page_View>(shown.m_Window, "rText1");
    page->Set_Direction(direction);
    shown.m_Window.Show_Poem(0);

    // value() gives an empty paragraph when the page has fewer than four, so a short page fails
    // the size check instead of reading out of range.
    const Page_Paragraph verse = page->Page().m_Paragraphs.value(3);
    QCOMPARE(verse.m_Kind, Paragraph_Kind::Verse);
    QCOMPARE(verse.m_Text.size(), line.size());
    // Under the traditional script only the length is held to the record; the other two must leave
    // the line as it is.
    if (script != Page_Script::Traditional)
        QCOMPARE(verse.m_Text, line);
    if (direction == Page_Direction::Horizontal) {
        const QTextBlock rows = page->document()->findBlockByNumber(3);
        int breaks = 0;
        for (auto it = rows.begin(); !it.atEnd(); ++it)
            breaks += it.fragment().charFormat().hasProperty(Verse_Break_Property);
        QVERIFY2(breaks > 100, "the line was not broken into rows");
        QTextCursor all(page->document());
        all.select(QTextCursor::Document);
        // The selection takes in the row breaks as well; Stored_Text must still give the verse
        // back in one unbroken piece.
        QVERIFY(Stored_Text(all).contains(verse.m_Text));
    } else {
        const Column_Layout &columns = page->Columns().Layout();
        QVERIFY(columns.m_Text.contains(verse.m_Text));
        QVERIFY(columns.m_Columns > 100);
    }
}

QTEST_MAIN(Tst_Long_Records)
#include "tst_long_records.moc"
