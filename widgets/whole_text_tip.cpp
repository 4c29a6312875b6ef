#include "whole_text_tip.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The space QLineEdit leaves at either end of the text inside its contents.
constexpr int Text_Inset = 2;

// Whether the field shows its whole text: the text's width against the
// room QLineEdit lays it out in.
bool Fits(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QMargins margins = box->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * Text_Inset;
    return box->fontMetrics().horizontalAdvance(box->text()) <= room;
}

class Whole_Text_Tip : public QObject
{
public:
    explicit Whole_Text_Tip(QLineEdit *box) : QObject(box), m_Box(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &Whole_Text_Tip::Update);
        Update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A text set with the field's signals blocked is caught up with
        // when the tip is about to show.
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::FontChange || type == QEvent::StyleChange
            || type == QEvent::ToolTip)
            Update();
        return false;
    }

private:
    void Update() { m_Box->setToolTip(Fits(m_Box) ? QString() : m_Box->text()); }

    QLineEdit *m_Box;
};

} // namespace

void Tip_Whole_Text(QLineEdit *box)
{
    new Whole_Text_Tip(box);
}

void Show_Text_Start(QLineEdit *box)
{
    box->home(false);
}
