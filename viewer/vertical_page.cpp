#include "vertical_page.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// A common wheel's step of 15 degrees, in the eighths of a degree that angleDelta counts.
constexpr int Notch = 120;
constexpr int Columns_A_Notch = 3;

} // namespace

Vertical_Page::Vertical_Page(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // The rows are cut to the height, so no vertical bar is needed; Lay_Out turns the horizontal
    // one on for a wide page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Vertical_Page::Show_Page(const QList<Page_Paragraph> &page, const QFont &font)
{
    m_Paragraphs = page;
    m_Font = font;
    // The old offsets mean nothing in the new poem's text, so they go before it is laid out.
    Select(0, 0);
    Lay_Out(0);
}

void Vertical_Page::Set_Font(const QFont &font)
{
    m_Font = font;
    // The share is taken before Lay_Out replaces the sizes and the range it is measured by.
    Lay_Out(Read_Share());
}

qreal Vertical_Page::Read_Share() const
{
    return m_Columns.m_Columns > 0 ? Columns_Passed() / qreal(m_Columns.m_Columns) : 0;
}

int Vertical_Page::Columns_Passed() const
{
    const QScrollBar *bar = horizontalScrollBar();
    return bar->maximum() - bar->value();
}

// The rows are what the height holds, less the scroll bar's room when the
// columns are wider than the view. Each paragraph takes a column at the
// least: a page of more paragraphs than the view holds columns is laid out
// for the scroll bar at once.
void Vertical_Page::Lay_Out(qreal from_right)
{
    m_Sizes = Column_Metrics::Of(m_Font, viewport(), m_Margin, Has_Marks(m_Paragraphs));
    const QRect room = contentsRect();
    const bool surely_scrolls = m_Sizes.Width_Of(int(m_Paragraphs.size())) > room.width();
    bool scrolls = surely_scrolls;
    if (!surely_scrolls) {
        m_Columns = Lay_Out_Columns(m_Paragraphs, m_Sizes.Rows_In(room.height()));
        scrolls = m_Sizes.Width_Of(m_Columns.m_Columns) > room.width();
    }
    if (scrolls) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar());
        m_Columns = Lay_Out_Columns(m_Paragraphs, m_Sizes.Rows_In(room.height() - bar));
        scrolls = m_Sizes.Width_Of(m_Columns.m_Columns) > room.width();
    }
    setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The bar counts whole columns: the view never cuts one at its edges.
    m_In_View = qMax(1, int(std::floor((room.width() - 2 * m_Sizes.m_Margin) / m_Sizes.m_Pitch)));
    QScrollBar *bar = horizontalScrollBar();
    bar->setRange(0, scrolls ? qMax(0, m_Columns.m_Columns - m_In_View) : 0);
    bar->setPageStep(m_In_View);
    bar->setSingleStep(1);
    bar->setValue(bar->maximum() - int(std::lround(from_right * m_Columns.m_Columns)));
    viewport()->update();
}

// The columns in view stand in the middle of the page, as many margins
// from either edge, the columns read before them beyond its right edge; on
// whole pixels, so that an odd count of columns draws as sharp as an even.
QPointF Vertical_Page::Top_Right() const
{
    const qreal shown = m_Sizes.Width_Of(qMin(m_Columns.m_Columns, m_In_View));
    const qreal right = viewport()->width() - std::floor(qMax(0.0, (viewport()->width() - shown) / 2));
    return QPointF(right + Columns_Passed() * m_Sizes.m_Pitch, 0);
}

QRectF Vertical_Page::Cell_Rect(qsizetype index) const
{
    const Column_Cell &cell = m_Columns.m_Cells.at(index);
    return m_Sizes.Cell_Rect(cell.m_Column, cell.m_Row, Top_Right());
}

QString Vertical_Page::Selected_Text() const
{
    return m_Columns.m_Text.mid(qMin(m_Anchor, m_Cursor), qAbs(m_Cursor - m_Anchor));
}

void Vertical_Page::Select_All()
{
    Select(0, m_Columns.m_Text.size());
}

void Vertical_Page::Select(qsizetype anchor, qsizetype cursor)
{
    const bool had = Has_Selection();
    m_Anchor = anchor;
    m_Cursor = cursor;
    viewport()->update();
    // Signalled when a selection appears or goes, not at each step of a drag.
    if (had != Has_Selection())
        emit Selection_Available(Has_Selection());
}

bool Vertical_Page::Scrolls_With(int key) const
{
    const QScrollBar *bar = horizontalScrollBar();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_PageDown:
    case Qt::Key_End: return bar->value() > bar->minimum();
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_Home: return bar->value() < bar->maximum();
    default: return false;
    }
}

bool Vertical_Page::Scroll_By_Key(int key)
{
    if (!Scrolls_With(key))
        return false;
    QScrollBar *bar = horizontalScrollBar();
    switch (key) {
    // Reading on means a lower value, so Left and Page Down subtract and End goes to the minimum.
    case Qt::Key_Left: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    default: return false;
    }
    return true;
}

qsizetype Vertical_Page::Place_At(QPointF point) const
{
    // Without columns there is no last column to bound to and no column end to return.
    if (m_Columns.m_Columns == 0)
        return 0;
    // The reverse of Cell_Rect: with the corner at 550, a margin of 4 and a pitch of 20, x = 500
    // gives 46 / 20, column 2. Points in the margins or beyond the columns fall to the nearest
    // one.
    const int column = qBound(0, int(std::floor((Top_Right().x() - m_Sizes.m_Margin - point.x()) / m_Sizes.m_Pitch)),
                              m_Columns.m_Columns - 1);
    // Before the first cell lower than the point's middle, or at the
    // column's end.
    for (const Column_Cell &cell : m_Columns.m_Cells) {
        if (cell.m_Column == column
            && point.y() < m_Sizes.Cell_Rect(cell.m_Column, cell.m_Row, Top_Right()).center().y())
            return cell.m_At;
    }
    return m_Columns.m_Column_End[column];
}

bool Vertical_Page::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    for (qsizetype i = 0; i < m_Columns.m_Cells.size(); ++i) {
        const QString &tip = m_Columns.m_Cells[i].m_Mark.m_Tip;
        if (!tip.isEmpty() && Cell_Rect(i).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), tip, viewport());
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void Vertical_Page::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    // Only the columns in view, each whole.
    const int first = Columns_Passed();
    const int last = first + m_In_View - 1;
    const Column_Selection selection{qMin(m_Anchor, m_Cursor), qMax(m_Anchor, m_Cursor),
                                     palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText)};
    Paint_Columns(painter, m_Columns, m_Sizes, Top_Right(), m_Font, palette().color(QPalette::Text), first, last,
                  selection);
}

void Vertical_Page::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Until Lay_Out runs, the bar still has its old range and value, so the share is the place
    // read before the resize.
    Lay_Out(Read_Share());
}

void Vertical_Page::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const qsizetype place = Place_At(event->position());
    // An empty selection at the press: it clears the old one and sets the anchor a drag goes on
    // from.
    Select(place, place);
}

void Vertical_Page::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    Select(m_Anchor, Place_At(event->position()));
}

// The wheel scrolls sideways, turned down towards the left as reading goes
// on; with Ctrl it is the page's zoom.
void Vertical_Page::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        emit Zoom_Wheel(event->angleDelta().y());
        event->accept();
        return;
    }
    QScrollBar *bar = horizontalScrollBar();
    m_Wheel_Rest += event->angleDelta().y() - event->angleDelta().x();
    const int notches = m_Wheel_Rest / Notch;
    m_Wheel_Rest -= notches * Notch;
    bar->setValue(bar->value() + notches * Columns_A_Notch);
    event->accept();
}
