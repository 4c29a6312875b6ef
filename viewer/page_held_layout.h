#pragma once

#include <QAbstractTextDocumentLayout>

// The layout of a document whose text is held but not on view: it lays
// nothing out, so the text put into it costs no shaping. The rows' document
// takes it while the page shows its columns.
class Held_Text_Layout : public QAbstractTextDocumentLayout
{
public:
    explicit Held_Text_Layout(QTextDocument *document) : QAbstractTextDocumentLayout(document) {}

    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};
