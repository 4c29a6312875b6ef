/*
 * Prints pages of poems to PDF, reads the text back with the external pdftotext tool and compares
 * it with what the page showed. The helpers form a chain: a library file becomes one poem record,
 * the record becomes a page in a chosen script, the page is printed in rows or columns, and the
 * PDF's text is reduced to the sets of characters compared. One test skips the printing and asks
 * Radical_Names directly which radicals stand for a character. The tests share one script
 * converter.
 */
#include "lib_reader.h"
#include "page_paragraphs.h"
#include "page_sheet.h"
#include "pdf_text_layer.h"
#include "vertical_sheet.h"

#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The name "sample" stands for the library in the source tree; any other name is a file in the
// fixtures directory.
QString Library_File(const QString &name)
{
    return name == u"sample" ? QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib")
                             : QStringLiteral(LY_FIXTURES_DIR "/") + name;
}

// The PDF's text in the order it was drawn: columns a character to a line.
QString Pdf_Text(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // A timeout of -1 waits as long as the tool needs, so that the whole output is there to read,
    // even for an entire library.
    run.waitForFinished(-1);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Every poem of the library on one page: its title, author and lines, one
// after another.
Poem_Record Whole_Library(const QString &file)
{
    Ly_Library library;
    Poem_Record all;
    all.m_Title = QStringLiteral("全库");
    if (!library.Open_Lib(file))
        return all;
    library.Scan_Lib();
    for (int i = 0; i < library.Index().Poem_Count(); ++i) {
        const std::optional<Poem_Record> poem = library.Read_Poem(i);
        if (!poem)
            continue;
        all.m_Body_Lines << poem->m_Title << poem->m_Author << poem->m_Body_Lines << poem->m_Note_Lines;
    }
    // The joined body is rebuilt from the collected lines, so that m_Body and m_Body_Lines hold
    // the same text.
    all.m_Body = all.m_Body_Lines.join(u'\n');
    return all;
}

// The unified ideographs of text, each once.
QSet<uint> Ideographs(const QString &text)
{
    // A set drops order and repetition, so line breaks and the order of drawing can't affect a
    // comparison. Characters beyond the BMP lie outside both ranges and aren't compared.
    QSet<uint> found;
    for (const uint c : text.toUcs4()) {
        if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF))
            found.insert(c);
    }
    return found;
}

// The radicals of the CJK Radicals Supplement and the Kangxi Radicals in text.
QString Radicals(const QString &text)
{
    QString found;
    for (const uint c : text.toUcs4()) {
        // The two blocks adjoin, so one range covers both: ⻑ is U+2ED1 and ⾧ is U+2FA7, while 長
        // itself, U+9577, is left out.
        if (c >= 0x2E80 && c <= 0x2FDF)
            found += QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
    }
    return found;
}

QString Printed_Text(const Poem_Page &page, bool columns)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (columns)
        Print_Column_Sheet(printer, page);
    else
        Print_Sheet(printer, page);
    // The text is read while dir still exists; its destructor removes the PDF when the function
    // returns.
    return Pdf_Text(pdf);
}

} // namespace

Q_DECLARE_METATYPE(Page_Script)
Q_DECLARE_METATYPE(Han_Forms)

class Tst_Pdf_Text : public QObject
{
    Q_OBJECT

private slots:
    void each_radical_that_shares_a_glyph_data();
    void each_radical_that_shares_a_glyph();
    void every_character_printed_reads_back_data();
    void every_character_printed_reads_back();
    void the_title_reads_back_data();
    void the_title_reads_back();

private:
    Script_Converter m_Converter;
};

void Tst_Pdf_Text::each_radical_that_shares_a_glyph_data()
{
    QTest::addColumn<Han_Forms>("forms");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("radicals");

    QTest::newRow("長 shares its glyph with ⻑ of the supplement and ⾧ of the Kangxi radicals")
        << Han_Forms::Traditional << "長"
        << "⻑⾧";
    QTest::newRow("白 shares its glyph with ⽩") << Han_Forms::Simplified << "白"
                                                 << "⽩";
    // With no radicals listed the expected hash stays empty, so Radical_Names must find nothing to
    // mend here.
    QTest::newRow("a character that shares its glyph with no radical") << Han_Forms::Simplified << "鹳"
                                                                       << "";
}

// Qt names a glyph by any of the radicals that share it: each is mended.
void Tst_Pdf_Text::each_radical_that_shares_a_glyph()
{
    QFETCH(Han_Forms, forms);
    QFETCH(QString, character);
    QFETCH(QString, radicals);
    // The hash goes from radical to character: the row for 長 expects ⻑ and ⾧ both to lead to 長.
    // All of these are single UTF-16 units, so char16_t holds them.
    QHash<char16_t, char16_t> expected;
    for (const QChar r : radicals)
        expected.insert(r.unicode(), character.front().unicode());
    QCOMPARE(Radical_Names(Song_Font(26, forms), character), expected);
}

void Tst_Pdf_Text::every_character_printed_reads_back_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("columns");
    QTest::addColumn<Page_Script>("script");

    const std::pair<const char *, Page_Script> scripts[]
        = {{"原文", Page_Script::Stored}, {"简体", Page_Script::Simplified}, {"繁體", Page_Script::Traditional}};
    // Two libraries, two layouts and three scripts make twelve rows.
    for (const char *library : {"sample", "traditional.lib"}) {
        for (const bool columns : {false, true}) {
            for (const auto &[name, script] : scripts) {
                QTest::addRow("the whole %s in %s, %s", library, columns ? "columns" : "rows", name)
                    << QString::fromLatin1(library) << columns << script;
            }
        }
    }
}

// The PDF's text layer gives back each ideograph printed, never a radical
// that shares its glyph (長 as ⻑ or ⾧, 白 as ⽩).
void Tst_Pdf_Text::every_character_printed_reads_back()
{
    QFETCH(QString, library);
    QFETCH(bool, columns);
    QFETCH(Page_Script, script);
    const Poem_Page page = Page_Of(Whole_Library(Library_File(library)), script, m_Converter);
    const QString shown = Whole_Poem(page);
    // The page itself must hold no radical, so that one found in the PDF can only come from
    // printing or reading back.
    QVERIFY(Radicals(shown).isEmpty());
    const QString text = Printed_Text(page, columns);
    QCOMPARE(Radicals(text), QString());
    QCOMPARE(Ideographs(text), Ideographs(shown));
}

void Tst_Pdf_Text::the_title_reads_back_data()
{
    QTest::addColumn<bool>("columns");

    QTest::newRow("in rows") << false;
    QTest::newRow("in columns") << true;
}

// 长恨歌 of the sample in 繁體: a search of its PDF finds 長恨歌.
void Tst_Pdf_Text::the_title_reads_back()
{
    QFETCH(bool, columns);
    Ly_Library library;
    QVERIFY(library.Open_Lib(Library_File(QStringLiteral("sample"))));
    library.Scan_Lib();
    // The index holds titles as stored, so the search uses the simplified form; Page_Of converts
    // the poem afterwards. A missing title gives -1, which must stop the test before Read_Poem.
    const qsizetype at = library.Index().m_Poem_Title.indexOf(QStringLiteral("长恨歌"));
    QVERIFY(at >= 0);
    const std::optional<Poem_Record> poem = library.Read_Poem(int(at));
    QVERIFY(poem);
    const QString text = Printed_Text(Page_Of(*poem, Page_Script::Traditional, m_Converter), columns);
    // In columns each character of the title comes out on a line of its own.
    const QString title = columns ? QStringLiteral("長\n恨\n歌") : QStringLiteral("長恨歌");
    QVERIFY2(text.contains(title), qPrintable(text.left(400)));
}

QTEST_MAIN(Tst_Pdf_Text)
#include "tst_pdf_text.moc"
