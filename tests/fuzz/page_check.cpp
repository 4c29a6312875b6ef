#include "page_check.h"

#include "fuzz_check.h"
#include "lib_reader.h"
#include "page_meter.h"
#include "page_paragraphs.h"
#include "page_renderer.h"
#include "stand_in.h"
#include "tone_readings.h"
#include "vertical_layout.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A CR in a line is shown as a line break within its paragraph.
QStringList As_Shown(QStringList lines)
{
    return lines.replaceInStrings(QStringLiteral("\r"), QString(QChar::LineSeparator));
}

QStringList Shown_Paragraphs(const QTextDocument &document)
{
    QStringList shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        shown.append(block.text());
    return shown;
}

// In columns of any height the page holds its text once, in reading order,
// each character in a cell of its column.
void Check_Columns(const QList<Page_Paragraph> &page, const QStringList &paragraphs)
{
    for (int rows : {1, 3, 12}) {
        const Column_Layout layout = Lay_Out_Columns(page, rows);
        Check(layout.m_Text
              == QStringList(paragraphs)
                     .replaceInStrings(QString(QChar::LineSeparator), QStringLiteral("\n"))
                     .join(u'\n'));
        QString read;
        int column = 0;
        int row = -1;
        for (const Column_Cell &cell : layout.m_Cells) {
            Check(cell.m_Row >= 0 && cell.m_Row < rows && cell.m_Column >= column && cell.m_Column < layout.m_Columns);
            Check(cell.m_Column > column || cell.m_Row > row);
            column = cell.m_Column;
            row = cell.m_Row;
            read += layout.m_Text.mid(cell.m_At, cell.m_Length);
        }
        Check(read == QString(layout.m_Text).remove(u'\n'));
    }
}

// Each mark of the page with its tones stands on a character of its
// paragraph, in order; the columns' cells take no more marks than that.
void Check_Marks(const Poem_Page &page)
{
    qsizetype marks = 0;
    for (const Page_Paragraph &paragraph : page.m_Paragraphs) {
        marks += paragraph.m_Marks.size();
        qsizetype after = -1;
        for (const Character_Mark &mark : paragraph.m_Marks) {
            Check(mark.m_At > after && mark.m_At < paragraph.m_Text.size());
            after = mark.m_At;
        }
    }
    qsizetype marked = 0;
    for (const Column_Cell &cell : Lay_Out_Columns(page.m_Paragraphs, 3).m_Cells)
        marked += cell.m_Mark.m_Mark.isEmpty() ? 0 : 1;
    Check(marked <= marks);
}

} // namespace

void Check_Pages(Ly_Library &lib)
{
    QTextDocument document;
    const Script_Converter stored(QStringLiteral("/nonexistent"));
    Tone_Readings readings;
    readings.Parse(QStringLiteral("---\n...\n白\tbrak\n日\tnyit\n依\tqoj\n山\tsrean\n看\tkhan\n看\tkhanh\n").toUtf8());
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        const std::optional<Poem_Record> record = lib.Read_Poem(i);
        Check(record.has_value());
        const QList<Page_Paragraph> page = Page_Of(*record, Page_Script::Stored, stored).m_Paragraphs;
        // The page shows the originals of the stand-ins.
        const Poem_Record r = With_Originals(*record);
        Render_Page(page, &document);
        // The page always ends with the note's paragraph, empty for a
        // record without a note line.
        const QStringList note = r.m_Note_Lines.isEmpty() ? QStringList{QString()} : r.m_Note_Lines;
        // The form, under a header, follows the author.
        const QStringList head
            = r.m_Cat.isEmpty() ? QStringList{r.m_Title, r.m_Author} : QStringList{r.m_Title, r.m_Author, r.m_Cat};
        const QStringList expected
            = As_Shown(head + QStringList{QString()} + r.m_Body_Lines + QStringList{QString()} + note);
        const QStringList shown = Shown_Paragraphs(document);
        if (shown != expected) {
            std::fprintf(stderr, "poem %d: %lld paragraphs shown, %lld stored\n", int(i),
                         static_cast<long long>(shown.size()), static_cast<long long>(expected.size()));
            for (qsizetype k = 0; k < qMax(shown.size(), expected.size()); ++k) {
                if (shown.value(k) != expected.value(k))
                    std::fprintf(stderr, "poem %d, paragraph %lld: shown \"%s\", stored \"%s\"\n", int(i),
                                 static_cast<long long>(k), qPrintable(shown.value(k).toHtmlEscaped()),
                                 qPrintable(expected.value(k).toHtmlEscaped()));
            }
        }
        Check(shown == expected);
        Check_Columns(page, expected);
        Check_Marks(With_Meter(Page_Of(*record, Page_Script::Stored, stored), record->m_Cat, readings, nullptr));
    }
}
