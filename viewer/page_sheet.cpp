#include "page_sheet.h"

#include "page_renderer.h"
#include "pdf_text_layer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace {

// The document laid out for the printer in points: unwrapped, or with rows
// broken between verses to fit row_width.
void Lay_Out(QTextDocument &sheet, QPrinter &printer, const Poem_Page &page, qreal points, qreal row_width = 0)
{
    Render_Page(page.m_Paragraphs, &sheet, points, page.m_Forms, row_width, &printer);
    sheet.documentLayout()->setPaintDevice(&printer);
    sheet.setDocumentMargin(0);
    sheet.setTextWidth(row_width > 0 ? row_width : -1);
}

// The widest line of the centred blocks (title, author, poem) and of the
// others (the note), as laid out unwrapped.
struct Natural_Widths
{
    qreal m_Centred = 0;
    qreal m_Others = 0;
};

Natural_Widths Widths_Of(const QTextDocument &sheet)
{
    Natural_Widths widths;
    for (QTextBlock block = sheet.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        qreal &widest = block.blockFormat().alignment() & Qt::AlignHCenter ? widths.m_Centred : widths.m_Others;
        for (int i = 0; i < layout->lineCount(); ++i)
            widest = qMax(widest, layout->lineAt(i).naturalTextWidth());
    }
    return widths;
}

// The height down to the last block with text: a poem without a note ends
// in blank lines, which would push it up off the sheet's middle.
qreal Inked_Height(const QTextDocument &sheet)
{
    for (QTextBlock block = sheet.lastBlock(); block.isValid(); block = block.previous()) {
        if (!block.text().trimmed().isEmpty())
            return sheet.documentLayout()->blockBoundingRect(block).bottom();
    }
    return sheet.size().height();
}

// The sheet laid out in type of points and its inked size, when the poem's
// lines stay whole across the area and the whole fits on it; the note wraps
// within the area.
std::optional<QSizeF> Fit_On_Sheet(QTextDocument &sheet, QPrinter &printer, const Poem_Page &page, qreal points,
                                   const QRectF &area)
{
    Lay_Out(sheet, printer, page, points);
    const Natural_Widths widths = Widths_Of(sheet);
    if (widths.m_Centred > area.width())
        return std::nullopt;
    sheet.setTextWidth(qMax(widths.m_Centred, qMin(widths.m_Others, area.width())));
    const QSizeF size(sheet.size().width(), Inked_Height(sheet));
    if (size.height() > area.height())
        return std::nullopt;
    return size;
}

// The sheets of a document paginated for area, each with the marks of its
// rows, which the document's own printing leaves out.
void Print_Marked_Sheets(QPrinter &printer, QTextDocument &sheet, const QRectF &area)
{
    QPainter painter(&printer);
    for (int i = 0; i < sheet.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        const QRectF part(0, i * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(area.left(), area.top() - part.top());
        painter.setClipRect(part);
        sheet.drawContents(&painter, part);
        Paint_Row_Marks(painter, sheet, part);
        painter.restore();
    }
}

} // namespace

QRectF Sheet_Area(const QPrinter &printer)
{
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const qreal margin = Sheet_Margin_Mm / 25.4 * printer.resolution();
    const QRectF within = paper.adjusted(margin, margin, -margin, -margin);
    // Painting starts at the printable area's corner.
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    return within.intersected(printable).translated(-printable.topLeft());
}

// A PDF's text layer names each glyph by the characters printed.
void Mend_If_Pdf(const QPrinter &printer, const QFont &font, const QString &text)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        Mend_Pdf_File(printer.outputFileName(), Radical_Names(font, text));
}

void Print_Sheet(QPrinter &printer, const Poem_Page &page)
{
    printer.setDocName(page.m_Name);
    const QRectF area = Sheet_Area(printer);
    QTextDocument sheet;
    // Larger type takes more room: a poem that does not fit in the smallest
    // fits in none, and is not laid out in each.
    const bool on_one_sheet = Fit_On_Sheet(sheet, printer, page, Sheet_Smallest_Points, area).has_value();
    for (qreal points = Sheet_Largest_Points; on_one_sheet && points >= Sheet_Smallest_Points; --points) {
        const std::optional<QSizeF> size = Fit_On_Sheet(sheet, printer, page, points, area);
        if (!size)
            continue;
        QPainter painter(&printer);
        painter.translate(area.left() + (area.width() - size->width()) / 2,
                          area.top() + (area.height() - size->height()) / 2);
        sheet.drawContents(&painter);
        Paint_Row_Marks(painter, sheet, QRectF(QPointF(0, 0), sheet.size()));
        painter.end();
        Mend_If_Pdf(printer, sheet.defaultFont(), sheet.toPlainText());
        return;
    }
    // Too long for one sheet: in the smallest type, across the area, its
    // rows broken between verses, on as many sheets as it takes.
    Lay_Out(sheet, printer, page, Sheet_Smallest_Points, area.width());
    sheet.setPageSize(area.size());
    if (Has_Marks(page.m_Paragraphs))
        Print_Marked_Sheets(printer, sheet, area);
    else
        sheet.print(&printer);
    Mend_If_Pdf(printer, sheet.defaultFont(), sheet.toPlainText());
}

QString Print_File_Name(const QString &name)
{
    QString file;
    qsizetype bytes = 0;
    bool leading = true;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype width
            = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        QString unit = name.mid(i, width);
        i += width;
        const char32_t code = unit.toUcs4().value(0);
        const QChar::Category category = QChar::category(code);
        const bool unsafe = unit == u"/" || unit == u"\\" || (leading && unit == u".") || QChar::isSurrogate(code)
            || category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
        if (unsafe)
            unit = QStringLiteral("_");
        leading = leading && unit == u"_";
        bytes += unit.toUtf8().size();
        if (bytes > Print_Name_Bytes)
            break;
        file += unit;
    }
    return file.isEmpty() ? QStringLiteral("print.pdf") : file + QStringLiteral(".pdf");
}
