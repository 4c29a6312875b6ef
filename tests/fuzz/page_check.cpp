#include "page_check.h"

#include "fuzz_check.h"
#include "lib_reader.h"
#include "page_document.h"
#include "page_renderer.h"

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

} // namespace

void Check_Pages(Ly_Library &lib)
{
    QTextDocument document;
    for (int i = 0; i <= lib.Index.Last_Poem; ++i) {
        Check(lib.Read_Poem(i, Poem_Form::Viewer));
        const Poem_Record &r = lib.Record;
        Render_Page(Page_Document(r), &document);
        // The page always ends with the note's paragraph, empty for a
        // record without a note line.
        const QStringList note = r.Note_Lines.isEmpty() ? QStringList{QString()} : r.Note_Lines;
        const QStringList expected
            = As_Shown(QStringList{r.Title, r.Author, QString()} + r.Body_Lines + QStringList{QString()} + note);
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
    }
}
