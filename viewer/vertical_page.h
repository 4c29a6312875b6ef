#pragma once

#include "vertical_painter.h"

#include <QAbstractScrollArea>
#include <QFont>

// The page read in columns from the right: a view of Lay_Out_Columns in
// the page's font, the columns in view in the middle of it. A poem wider
// than the view scrolls sideways by whole columns and opens at its right
// edge; the mouse selects in reading order. It takes no focus of
// its own: the page it lies on keeps the focus, its keys and its menu.
class Vertical_Page : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit Vertical_Page(QWidget *parent);

    // A new poem, shown from its right edge.
    void Show_Page(const QList<Page_Paragraph> &page, const QFont &font);
    // The same poem in another size, the place read kept.
    void Set_Font(const QFont &font);
    // The room around the columns, in pixels, from the next page or font on.
    void Set_Margin(qreal margin) { m_Margin = margin; }

    const Column_Layout &Layout() const { return m_Columns; }
    const Column_Metrics &Metrics() const { return m_Sizes; }
    // Where the cell of the layout's cell index lies in the viewport.
    QRectF Cell_Rect(qsizetype index) const;

    bool Has_Selection() const { return m_Anchor != m_Cursor; }
    // The selected text in reading order, the paragraphs between line feeds.
    QString Selected_Text() const;
    void Select_All();
    // The keys that scroll a page (arrows, Page Up and Down, Home, End)
    // scroll it sideways: Page Down and End on to the left, where reading
    // goes. False for another key, and where the page can go no further
    // that way.
    bool Scrolls_With(int key) const;
    bool Scroll_By_Key(int key);

signals:
    void Selection_Available(bool available);
    // The wheel turned with Ctrl, by angle (eighths of a degree): the
    // page's zoom.
    void Zoom_Wheel(int angle);

protected:
    // A cell's mark with a tip gives the cell its tooltip.
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Lay_Out(qreal from_right);
    // The scrolled distance from the right edge, as a share of the page.
    qreal Read_Share() const;
    // How many columns from the right have been scrolled past.
    int Columns_Passed() const;
    QPointF Top_Right() const;
    // The place in the layout's text nearest to a point of the viewport.
    qsizetype Place_At(QPointF point) const;
    void Select(qsizetype anchor, qsizetype cursor);

    QList<Page_Paragraph> m_Paragraphs;
    QFont m_Font;
    // As far from the edges as a horizontal page's text.
    qreal m_Margin = 4;
    Column_Layout m_Columns;
    Column_Metrics m_Sizes;
    // The columns the view holds whole.
    int m_In_View = 1;
    qsizetype m_Anchor = 0;
    qsizetype m_Cursor = 0;
    // Wheel turns short of a notch, as a touchpad sends them.
    int m_Wheel_Rest = 0;
};
