#include "page_view.h"

#include "meter_readings.h"
#include "page_fit.h"
#include "page_held_layout.h"
#include "page_renderer.h"
#include "page_sheet.h"
#include "song_font.h"
#include "vertical_page.h"
#include "vertical_sheet.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

namespace {

// Qt counts wheel angles in eighths of a degree, and the notch of a common wheel is 15 degrees: 15
// * 8 = 120.
constexpr int Notch = 120;
constexpr int Mark_Width = 2;

// A frame over the page's own border: it covers no text and takes no
// clicks, and it leaves the page's place and size as they are.
class Focus_Frame : public QWidget
{
public:
    explicit Focus_Frame(QWidget *page) : QWidget(page)
    {
        // Without this the frame, which spans the whole widget, would catch the clicks meant for
        // the page.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        const QRect r = rect();
        painter.drawRect(0, 0, r.width(), Mark_Width);
        painter.drawRect(0, r.height() - Mark_Width, r.width(), Mark_Width);
        painter.drawRect(0, 0, Mark_Width, r.height());
        painter.drawRect(r.width() - Mark_Width, 0, Mark_Width, r.height());
    }
};

} // namespace

Page_View::Page_View(QWidget *parent)
    : QTextEdit(parent), m_Focus_Mark(new Focus_Frame(this)), m_Column_Page(new Vertical_Page(viewport()))
{
    setReadOnly(true);
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    setPalette(page);

    m_Copy_Action = new QAction(QStringLiteral("复制"), this);
    m_Copy_Action->setShortcut(QKeySequence::Copy);
    m_Copy_Action->setEnabled(false);
    m_Copy_Poem_Action = new QAction(QStringLiteral("复制全诗"), this);
    m_Select_All_Action = new QAction(QStringLiteral("全选"), this);
    m_Select_All_Action->setShortcut(QKeySequence::SelectAll);
    m_Print_Action = new QAction(QStringLiteral("打印…"), this);
    m_Print_Action->setShortcut(QKeySequence::Print);
    m_Direction_Action = new QAction(QStringLiteral("竖排"), this);
    m_Direction_Action->setShortcut(QKeySequence(Qt::Key_F12));
    m_Meter_Action = new QAction(QStringLiteral("格律"), this);
    m_Meter_Action->setCheckable(true);
    m_Meter_Action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The menu's actions show their keys; the keys themselves are the
    // shortcuts below, which work in the whole window.
    for (QAction *action : {m_Copy_Action, m_Select_All_Action, m_Print_Action, m_Direction_Action, m_Meter_Action})
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QTextEdit::copyAvailable, m_Copy_Action, &QAction::setEnabled);
    connect(m_Column_Page, &Vertical_Page::Selection_Available, m_Copy_Action, &QAction::setEnabled);
    connect(m_Copy_Action, &QAction::triggered, this, &Page_View::Copy_Selection);
    connect(m_Copy_Poem_Action, &QAction::triggered, this, &Page_View::Copy_Poem);
    connect(m_Select_All_Action, &QAction::triggered, this, &Page_View::Select_All);
    connect(m_Print_Action, &QAction::triggered, this, &Page_View::Print);
    connect(m_Direction_Action, &QAction::triggered, this, &Page_View::Turn_Direction);
    // The tick follows the choice as Toggle_Meter makes it.
    connect(m_Meter_Action, &QAction::triggered, this, [this] {
        m_Meter_Action->setChecked(m_Shown_Meter);
        Toggle_Meter();
    });
    connect(m_Column_Page, &Vertical_Page::Zoom_Wheel, this, &Page_View::Zoom_By_Wheel);
    m_Column_Page->setPalette(page);
    m_Column_Page->hide();
    m_Random_Action = new QAction(QStringLiteral("随机一首"), this);
    // The window's own F9 does the same.
    m_Random_Action->setShortcut(QKeySequence(Qt::Key_F9));
    m_Random_Action->setShortcutContext(Qt::WidgetShortcut);
    connect(m_Random_Action, &QAction::triggered, this, &Page_View::Random_Asked);

    auto *scripts = new QActionGroup(this);
    for (size_t i = 0; i < m_Script_Actions.size(); ++i) {
        const auto script = Page_Script(i);
        QAction *action = scripts->addAction(Script_Name(script));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, script] { Choose_Script(script); });
        m_Script_Actions[i] = action;
    }
    m_Script_Actions[0]->setChecked(true);

    new QShortcut(QKeySequence::Copy, this, this, &Page_View::Copy_Selection_Or_Poem);
    new QShortcut(QKeySequence::Print, this, this, &Page_View::Print);
    auto *zoom_in = new QShortcut(this);
    zoom_in->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoom_in, &QShortcut::activated, this, &Page_View::Zoom_In);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), this, this, &Page_View::Zoom_Out);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this, this, &Page_View::Zoom_Reset);
    new QShortcut(QKeySequence(Qt::Key_F12), this, this, &Page_View::Turn_Direction);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this, this, &Page_View::Next_Script);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this, this, &Page_View::Toggle_Meter);
}

void Page_View::Show_Page(const Poem_Page &page)
{
    m_Page = page;
    m_Has_Page = true;
    m_Rows_Scrolled = 0;
    Render();
}

// The rows are as wide as the page within the document's margins, so the
// document's own wrapping finds every row fitting.
// A scroll bar that comes or goes with the new rows narrows or widens the
// page while it is rendered: the rows are then broken once more, for the
// width it has in the end.
void Page_View::Lay_Out_Page()
{
    if (m_Laying_Out)
        return;
    m_Laying_Out = true;
    Lay_Out_Rows(true);
    // A page sure to scroll keeps its scroll bar while it is rendered, which
    // emptying the document would otherwise take away for a while: its rows
    // are then broken and laid out once, for the width they keep.
    const bool scrolls = Surely_Scrolls();
    if (scrolls)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    int tries = 0;
    do {
        m_Laid_Out_Width = viewport()->width();
        document()->setDocumentMargin(Page_Margin(m_Base_Points));
        const qreal row_width = m_Laid_Out_Width - 2 * document()->documentMargin();
        Render_Page(m_Page.m_Paragraphs, document(), Type_Points(), m_Page.m_Forms, row_width, viewport(),
                    Note_Indent(m_Base_Points, viewport()));
    } while (viewport()->width() != m_Laid_Out_Width && ++tries < 3);
    if (scrolls)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_Laying_Out = false;
}

// Each paragraph takes a row at the least, and a row is at least half as
// high as the page's type (a row in a fallback face may be lower): a page
// taller than the viewport so counted is taller at any width.
bool Page_View::Surely_Scrolls() const
{
    const qreal row = QFontMetricsF(Page_Font(), viewport()).height() / 2;
    return qreal(m_Page.m_Paragraphs.size()) * row > viewport()->height();
}

QMimeData *Page_View::createMimeDataFromSelection() const
{
    // Qt asks for this when the rows are copied or dragged, and takes over the object. It holds
    // plain text only, so the colours stay behind.
    auto *stored = new QMimeData;
    stored->setText(Stored_Text(textCursor()));
    return stored;
}

QFont Page_View::Page_Font() const
{
    return Song_Font(Type_Points(), m_Page.m_Forms);
}

void Page_View::Set_Seed_Size(QSize seed)
{
    m_Seed_Size = seed;
    if (m_Has_Page && Fit_Base())
        Render();
}

// The lines measure against the page less a scroll bar's room whether or
// not it shows, so that a bar coming or going changes no size.
bool Page_View::Fit_Base()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSizeF inside = QSizeF(contentsRect().size()) - QSizeF(bar, bar);
    const qreal base = Base_Points(m_Page.m_Paragraphs, m_Page.m_Forms, m_Shown_Direction,
                                   {QSizeF(size()), QSizeF(m_Seed_Size), inside}, viewport());
    if (qFuzzyCompare(base, m_Base_Points))
        return false;
    m_Base_Points = base;
    return true;
}

void Page_View::Render()
{
    Fit_Base();
    if (m_Shown_Direction == Page_Direction::Vertical) {
        Put_Plain_Rows();
        m_Column_Page->Set_Margin(Page_Margin(m_Base_Points));
        m_Column_Page->Show_Page(m_Page.m_Paragraphs, Page_Font());
    } else {
        Lay_Out_Page();
    }
}

// Unbroken: the rows are not on view, so no width is measured for them.
void Page_View::Put_Plain_Rows()
{
    m_Laid_Out_Width = 0;
    Lay_Out_Rows(false);
    Render_Page(m_Page.m_Paragraphs, document(), Type_Points(), m_Page.m_Forms);
}

// The layouts are changed over while the document is empty, so that
// neither lays out the other's text. The document makes its own layout
// anew when asked for one it lacks; it measures for the viewport, as the
// view's first one does.
void Page_View::Lay_Out_Rows(bool laid_out)
{
    const bool held = dynamic_cast<Held_Text_Layout *>(document()->documentLayout()) != nullptr;
    if (held != laid_out)
        return;
    document()->clear();
    document()->setDocumentLayout(laid_out ? nullptr : new Held_Text_Layout(document()));
    document()->documentLayout()->setPaintDevice(viewport());
}

void Page_View::Set_Direction(Page_Direction direction)
{
    if (direction == m_Shown_Direction)
        return;
    m_Shown_Direction = direction;
    const bool vertical = direction == Page_Direction::Vertical;
    if (vertical)
        m_Rows_Scrolled = verticalScrollBar()->value();
    m_Direction_Action->setText(vertical ? QStringLiteral("横排") : QStringLiteral("竖排"));
    // Each direction selects on its own; nothing stays selected across.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_Column_Page->setGeometry(viewport()->rect());
    if (m_Has_Page)
        Render();
    if (!vertical) {
        m_Column_Page->Show_Page({}, Page_Font());
        verticalScrollBar()->setValue(m_Rows_Scrolled);
    }
    m_Column_Page->setVisible(vertical);
}

void Page_View::Turn_Direction()
{
    Set_Direction(m_Shown_Direction == Page_Direction::Vertical ? Page_Direction::Horizontal
                                                                : Page_Direction::Vertical);
    // Sent after the turn, so it carries the new direction.
    emit Direction_Chosen(m_Shown_Direction);
}

void Page_View::Set_Converter(const Script_Converter *converter)
{
    // Only the pointer is kept, so the converter must live as long as the page may ask it. Null is
    // allowed and means that no script can be converted.
    m_Converter = converter;
}

// Records and checks the script but converts nothing: the page keeps its text until Show_Document
// brings another. setChecked does not fire triggered, so Script_Chosen is not sent from here.
void Page_View::Set_Script(Page_Script script)
{
    m_Shown_Script = script;
    m_Script_Actions[size_t(script)]->setChecked(true);
}

bool Page_View::Scripts_Convertible() const
{
    return m_Converter && m_Converter->Available();
}

void Page_View::Next_Script()
{
    if (!m_Has_Page || !Scripts_Convertible())
        return;
    Choose_Script(Page_Script((size_t(m_Shown_Script) + 1) % m_Script_Actions.size()));
}

void Page_View::Choose_Script(Page_Script script)
{
    Set_Script(script);
    emit Script_Chosen(script);
}

void Page_View::Set_Meter_Readings(Meter_Readings *readings)
{
    m_Meter_Readings = readings;
    connect(readings, &Meter_Readings::Loaded, this, &Page_View::Show_Meter_Availability);
    Show_Meter_Availability();
}

void Page_View::Show_Meter_Availability()
{
    const QString why = m_Meter_Readings ? m_Meter_Readings->Failure() : QStringLiteral("没有中古音读音");
    m_Meter_Action->setEnabled(why.isEmpty());
    m_Meter_Action->setToolTip(why.isEmpty() ? QStringLiteral("平仄、韵脚与格律") : why);
}

void Page_View::Set_Meter_Shown(bool shown)
{
    m_Shown_Meter = shown;
    m_Meter_Action->setChecked(shown);
}

void Page_View::Toggle_Meter()
{
    if (!m_Has_Page || !m_Meter_Action->isEnabled())
        return;
    Set_Meter_Shown(!m_Shown_Meter);
    emit Meter_Chosen(m_Shown_Meter);
}

void Page_View::Zoom_In()
{
    Zoom_Changed(m_Zoom_Step.Zoom_In());
}

void Page_View::Zoom_Out()
{
    Zoom_Changed(m_Zoom_Step.Zoom_Out());
}

void Page_View::Zoom_Reset()
{
    Zoom_Changed(m_Zoom_Step.Reset());
}

void Page_View::Set_Zoom_Percent(int percent)
{
    if (m_Zoom_Step.Set_Percent(percent) && m_Has_Page)
        Render();
}

// The page is rendered anew, as a move to another poem renders it.
void Page_View::Zoom_Changed(bool changed)
{
    if (!changed)
        return;
    if (m_Has_Page) {
        if (m_Shown_Direction == Page_Direction::Vertical) {
            Put_Plain_Rows();
            m_Rows_Scrolled = 0;
            m_Column_Page->Set_Font(Page_Font());
        } else {
            Lay_Out_Page();
        }
    }
    emit Zoomed(m_Zoom_Step.Percent());
}

void Page_View::Copy_Poem()
{
    if (m_Has_Page)
        QGuiApplication::clipboard()->setText(Whole_Poem(m_Page));
}

void Page_View::Copy_Selection()
{
    if (m_Shown_Direction == Page_Direction::Vertical) {
        // An empty selection must not wipe the clipboard.
        if (m_Column_Page->Has_Selection())
            QGuiApplication::clipboard()->setText(m_Column_Page->Selected_Text());
    } else {
        // The base class fetches the text through createMimeDataFromSelection, which leaves out
        // the breaks between verses.
        copy();
    }
}

// Serves the window-wide copy key, which is never greyed as the menu's action is: with nothing
// selected in the direction shown, it takes the whole poem.
void Page_View::Copy_Selection_Or_Poem()
{
    const bool selected
        = m_Shown_Direction == Page_Direction::Vertical ? m_Column_Page->Has_Selection() : textCursor().hasSelection();
    if (selected)
        Copy_Selection();
    else
        Copy_Poem();
}

void Page_View::Select_All()
{
    if (m_Shown_Direction == Page_Direction::Vertical)
        m_Column_Page->Select_All();
    else
        selectAll();
}

void Page_View::Print()
{
    if (!m_Has_Page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog offers the document's name as the PDF file's; the sheet
    // then takes the poem's own name.
    printer.setDocName(Print_File_Name(m_Page.m_Name));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print_To(printer);
}

void Page_View::Print_To(QPrinter &printer) const
{
    if (m_Shown_Direction == Page_Direction::Vertical)
        Print_Column_Sheet(printer, m_Page);
    else
        Print_Sheet(printer, m_Page);
}

// Tells whether the key would move the page now. At the end of its range, or with nothing to
// scroll, the answer is false, and the key stays free for the window's shortcut.
bool Page_View::Scrolls_With(int key) const
{
    if (m_Shown_Direction == Page_Direction::Vertical)
        return m_Column_Page->Scrolls_With(key);
    const QScrollBar *across = horizontalScrollBar();
    const QScrollBar *down = verticalScrollBar();
    switch (key) {
    case Qt::Key_Left: return across->value() > across->minimum();
    case Qt::Key_Right: return across->value() < across->maximum();
    case Qt::Key_PageUp:
    case Qt::Key_Home: return down->value() > down->minimum();
    case Qt::Key_PageDown:
    case Qt::Key_End: return down->value() < down->maximum();
    default: return false;
    }
}

// Taking the override keeps the window's turning shortcut from firing.
bool Page_View::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be none at all: Ctrl+Home is not taken here, nor is a key of the
        // number pad, which carries KeypadModifier.
        if (key->modifiers() == Qt::NoModifier && Scrolls_With(key->key())) {
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void Page_View::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(m_Copy_Action);
    menu.addAction(m_Copy_Poem_Action);
    menu.addAction(m_Select_All_Action);
    menu.addSeparator();
    QMenu *scripts = menu.addMenu(QStringLiteral("字形"));
    // The greyed scripts tell why in their tooltips.
    scripts->setToolTipsVisible(true);
    const bool convertible = Scripts_Convertible();
    const QString why = !m_Converter ? QStringLiteral("OpenCC 不可用")
        : convertible                ? QString()
                                     : m_Converter->Failure();
    for (QAction *action : m_Script_Actions) {
        if (action != m_Script_Actions[0]) {
            action->setEnabled(convertible);
            action->setToolTip(convertible ? action->text() : why);
        }
        scripts->addAction(action);
    }
    menu.addAction(m_Direction_Action);
    // Greyed, 格律 tells why in its tooltip; whether it can be shown is
    // known once the readings are read.
    if (m_Meter_Readings)
        m_Meter_Readings->Load();
    menu.setToolTipsVisible(true);
    menu.addAction(m_Meter_Action);
    menu.addAction(m_Random_Action);
    emit Menu_Opening(&menu);
    menu.addSeparator();
    menu.addAction(m_Print_Action);
    menu.exec(event->globalPos());
}

void Page_View::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (m_Shown_Direction == Page_Direction::Vertical || !Has_Marks(m_Page.m_Paragraphs))
        return;
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    Paint_Row_Marks(painter, *document(), QRectF(event->rect().translated(scrolled)));
}

void Page_View::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(event);
        return;
    }
    Zoom_By_Wheel(event->angleDelta().y());
    event->accept();
}

void Page_View::Zoom_By_Wheel(int angle)
{
    // Fine wheels and touchpads send less than a notch at a time, so the rest is carried over:
    // three turns of 50 make 150, which zooms one step and leaves 30. Turning back uses up that
    // rest first.
    m_Wheel_Rest += angle;
    for (; m_Wheel_Rest >= Notch; m_Wheel_Rest -= Notch)
        Zoom_In();
    for (; m_Wheel_Rest <= -Notch; m_Wheel_Rest += Notch)
        Zoom_Out();
}

void Page_View::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    m_Focus_Mark->show();
}

void Page_View::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    m_Focus_Mark->hide();
}

void Page_View::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    m_Focus_Mark->setGeometry(rect());
    m_Column_Page->setGeometry(viewport()->rect());
    if (m_Has_Page && Fit_Base())
        Render();
    else if (m_Has_Page && m_Shown_Direction == Page_Direction::Horizontal && viewport()->width() != m_Laid_Out_Width)
        Lay_Out_Page();
}

// Scrolling the rows moves the viewport's children with them; the columns
// stay over the whole viewport.
void Page_View::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    m_Column_Page->move(0, 0);
}

// The columns scroll sideways with the keys that scroll the rows.
void Page_View::keyPressEvent(QKeyEvent *event)
{
    if (m_Shown_Direction != Page_Direction::Vertical) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Tested before the modifiers, since this key has one itself. A key the columns have no use
    // for is ignored, which lets Qt pass it on to the parent widget.
    if (event->matches(QKeySequence::SelectAll))
        m_Column_Page->Select_All();
    else if (event->modifiers() != Qt::NoModifier || !m_Column_Page->Scroll_By_Key(event->key()))
        event->ignore();
}
