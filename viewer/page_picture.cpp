/*
 * Draws the page into one image, sets that image inside a larger framed one with a line of text at
 * its foot, and supplies the PNG bytes and file name for the result. Both images hold scale times
 * the pixels and carry scale as their device pixel ratio, so every position below stays in the
 * page's own units. Rows are drawn from the text document, columns from the viewport's widgets.
 */
#include "page_picture.h"

#include "page_sheet.h"
#include "page_style.h"
#include "page_view.h"

#include <QBuffer>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace {

// In the page's own pixels.
constexpr int Margin = 16;
constexpr int Border = 2;
constexpr qreal Foot_Points = 8;

QColor Colour(Page_Part part)
{
    const Page_Rgb rgb = Page_Colour(part);
    return QColor(rgb.m_Red, rgb.m_Green, rgb.m_Blue);
}

} // namespace

QImage Page_Picture(const Page_View &page_view, const QString &name, qreal scale)
{
    // The rows whole, as wide as the page shows them; the columns as shown,
    // over the viewport.
    QWidget &shown = *page_view.viewport();
    const bool rows = page_view.Direction() == Page_Direction::Horizontal;
    QTextDocument &document = *page_view.document();
    // The viewport's height is the least the rows get, so a short poem keeps the blank page under
    // it; a document 950.2 high in a viewport of 600 gives 951.
    const QSize page
        = rows ? QSize(shown.width(), qMax(shown.height(), qCeil(document.size().height()))) : shown.size();

    QFont foot_font = page_view.font();
    foot_font.setPointSizeF(Foot_Points);
    const QFontMetrics foot_metrics(foot_font);
    const int foot = foot_metrics.height() + Margin / 2;
    const QSize whole(page.width() + 2 * Margin, page.height() + 2 * Margin + foot);

    QImage picture((QSizeF(whole) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    const QColor paper = shown.palette().color(shown.backgroundRole());
    picture.fill(paper);

    QImage rendered((QSizeF(page) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    rendered.setDevicePixelRatio(scale);
    rendered.fill(paper);
    if (rows) {
        QPainter on_page(&rendered);
        document.drawContents(&on_page);
    } else {
        // The columns are a child widget lying over the viewport, so the children must be drawn
        // too.
        shown.render(&rendered, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    QPainter painter(&picture);
    painter.drawImage(QPoint(Margin, Margin), rendered);
    painter.setPen(QPen(Colour(Page_Part::Poem), Border));
    painter.setBrush(Qt::NoBrush);
    // Halfway into the margin: for a page 400 wide the frame runs from 8 to 424 in a picture of
    // 432, and the page itself starts at 16.
    const QRect frame(Margin / 2, Margin / 2, page.width() + Margin, page.height() + Margin);
    painter.drawRect(frame);
    painter.setFont(foot_font);
    painter.setPen(Colour(Page_Part::Poem));
    const QRect foot_line(Margin / 2, frame.bottom() + Margin / 2, frame.width(), foot_metrics.height());
    // At most two thirds of the line, 277 of 416, leaves the right end free for the other text.
    painter.drawText(foot_line, Qt::AlignLeft | Qt::AlignVCenter,
                     foot_metrics.elidedText(name, Qt::ElideMiddle, frame.width() * 2 / 3));
    painter.drawText(foot_line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("「Lyrevale」"));
    return picture;
}

QByteArray Png_Of(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The print's own file name, as a PNG.
QString Picture_File_Name(const QString &name)
{
    QString file = Print_File_Name(name);
    // Print_File_Name ends each of its results in ".pdf", even for an empty name, so four
    // characters can go unchecked.
    file.chop(QStringLiteral(".pdf").size());
    return file + QStringLiteral(".png");
}
