/*
 * Draws a picture in one of three ways: as it is at its natural size, scaled to cover a larger
 * area, or in nine pieces when it has a frame. The constructor fixes the widget to the natural
 * size, so the last two arise once Let_Grow has lifted that limit. A left button released inside
 * the area emits clicked.
 */
#include "picture_label.h"

#include "picture_icon.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

// m_Natural is read from m_Picture, which must therefore be declared before it. The icon must
// offer at least one size.
Picture_Label::Picture_Label(const QString &picture, QWidget *parent)
    : QWidget(parent), m_Picture(Picture_Icon(picture)), m_Natural(m_Picture.availableSizes().constFirst())
{
    setFixedSize(m_Natural);
}

void Picture_Label::Let_Grow(int frame)
{
    m_Frame = frame;
    // The constructor's fixed size set both bounds; the lower one stays, so the picture is never
    // shrunk.
    setMinimumSize(m_Natural);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Picture_Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (size() == m_Natural) {
        painter.drawPixmap(0, 0, m_Picture.pixmap(size(), devicePixelRatioF()));
        return;
    }
    // The last size listed is the larger drawing. At a ratio of 1.0 its width and height count its
    // real pixels, which the source rectangles below rely on.
    const QPixmap largest = m_Picture.pixmap(m_Picture.availableSizes().constLast(), 1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_Frame == 0) {
        // A 100 by 50 picture in a 200 by 200 area becomes 400 by 200 and starts at x = -100,
        // losing 100 at each side.
        const QSize cover = m_Natural.scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover),
                           largest);
        return;
    }
    // The frame in nine pieces: the corners as they are, the edges
    // stretched along their length, the middle covered and cut.
    const qreal scale = qreal(largest.width()) / m_Natural.width();
    // The frame's width in the large drawing's pixels: 6 becomes 12 when that drawing is twice the
    // size.
    const qreal from_frame = m_Frame * scale;
    // Four cuts along each axis bound three bands; a piece lies between neighbouring cuts, at the
    // same indices in target and source.
    const std::array<qreal, 4> to_x{0, qreal(m_Frame), qreal(width() - m_Frame), qreal(width())};
    const std::array<qreal, 4> to_y{0, qreal(m_Frame), qreal(height() - m_Frame), qreal(height())};
    const std::array<qreal, 4> from_x{0, from_frame, largest.width() - from_frame, qreal(largest.width())};
    const std::array<qreal, 4> from_y{0, from_frame, largest.height() - from_frame, qreal(largest.height())};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const QRectF to(QPointF(to_x[column], to_y[row]), QPointF(to_x[column + 1], to_y[row + 1]));
            QRectF from(QPointF(from_x[column], from_y[row]), QPointF(from_x[column + 1], from_y[row + 1]));
            if (row == 1 && column == 1) {
                // As much of the middle as covers its room in its proportions.
                const QSizeF shown = to.size().scaled(from.size(), Qt::KeepAspectRatio);
                // For a target of 300 by 100 and a source middle of 200 by 200, the centred strip
                // of 200 by about 67 is taken.
                from = QRectF(from.center() - QPointF(shown.width(), shown.height()) / 2, shown);
            }
            painter.drawPixmap(to, largest, from);
        }
    }
}

// Qt sends the release to the widget that was pressed even when the pointer has left it, so
// dragging off before letting go cancels the click.
void Picture_Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
