#include "page_view.h"

#include "page_parser.h"
#include "page_renderer.h"
#include "page_sheet.h"
#include "song_font.h"
#include "vertical_page.h"
#include "vertical_sheet.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

namespace {

constexpr int Notch = 120;
constexpr int Mark_Width = 2;

// A frame over the page's own border: it covers no text and takes no
// clicks, and it leaves the page's place and size as they are.
class Focus_Frame : public QWidget
{
public:
    explicit Focus_Frame(QWidget *page) : QWidget(page)
    {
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
    : QTextEdit(parent), Focus_Mark(new Focus_Frame(this)), Column_Page(new Vertical_Page(viewport()))
{
    setReadOnly(true);
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    setPalette(page);

    Copy_Action = new QAction(QStringLiteral("复制"), this);
    Copy_Action->setShortcut(QKeySequence::Copy);
    Copy_Action->setEnabled(false);
    Copy_Poem_Action = new QAction(QStringLiteral("复制全诗"), this);
    Select_All_Action = new QAction(QStringLiteral("全选"), this);
    Select_All_Action->setShortcut(QKeySequence::SelectAll);
    Print_Action = new QAction(QStringLiteral("打印…"), this);
    Print_Action->setShortcut(QKeySequence::Print);
    Direction_Action = new QAction(QStringLiteral("竖排"), this);
    Direction_Action->setShortcut(QKeySequence(Qt::Key_F12));
    // The menu's actions show their keys; the keys themselves are the
    // shortcuts below, which work in the whole window.
    for (QAction *action : {Copy_Action, Select_All_Action, Print_Action, Direction_Action})
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QTextEdit::copyAvailable, Copy_Action, &QAction::setEnabled);
    connect(Column_Page, &Vertical_Page::Selection_Available, Copy_Action, &QAction::setEnabled);
    connect(Copy_Action, &QAction::triggered, this, &Page_View::Copy_Selection);
    connect(Copy_Poem_Action, &QAction::triggered, this, &Page_View::Copy_Poem);
    connect(Select_All_Action, &QAction::triggered, this, &Page_View::Select_All);
    connect(Print_Action, &QAction::triggered, this, &Page_View::Print);
    connect(Direction_Action, &QAction::triggered, this, &Page_View::Turn_Direction);
    connect(Column_Page, &Vertical_Page::Zoom_Wheel, this, &Page_View::Zoom_By_Wheel);
    Column_Page->setPalette(page);
    Column_Page->hide();
    Random_Action = new QAction(QStringLiteral("随机一首"), this);
    // The window's own F9 does the same.
    Random_Action->setShortcut(QKeySequence(Qt::Key_F9));
    Random_Action->setShortcutContext(Qt::WidgetShortcut);
    connect(Random_Action, &QAction::triggered, this, &Page_View::Random_Asked);

    auto *scripts = new QActionGroup(this);
    const std::array<QString, 3> script_names{QStringLiteral("原文"), QStringLiteral("简体"), QStringLiteral("繁體")};
    for (size_t i = 0; i < Script_Actions.size(); ++i) {
        QAction *action = scripts->addAction(script_names[i]);
        action->setCheckable(true);
        const auto script = Page_Script(i);
        connect(action, &QAction::triggered, this, [this, script] { Choose_Script(script); });
        Script_Actions[i] = action;
    }
    Script_Actions[0]->setChecked(true);

    new QShortcut(QKeySequence::Copy, this, this, &Page_View::Copy_Selection_Or_Poem);
    new QShortcut(QKeySequence::Print, this, this, &Page_View::Print);
    auto *zoom_in = new QShortcut(this);
    zoom_in->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoom_in, &QShortcut::activated, this, &Page_View::Zoom_In);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), this, this, &Page_View::Zoom_Out);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this, this, &Page_View::Zoom_Reset);
    new QShortcut(QKeySequence(Qt::Key_F12), this, this, &Page_View::Turn_Direction);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this, this, &Page_View::Next_Script);
}

void Page_View::Show_Document(const QString &rtf, const QString &poem_text, Han_Forms forms)
{
    Rtf = rtf;
    Whole_Poem = poem_text;
    Forms = forms;
    Render();
}

// The rows are as wide as the page within the document's margins, so the
// document's own wrapping finds every row fitting.
// A scroll bar that comes or goes with the new rows narrows or widens the
// page while it is rendered: the rows are then broken once more, for the
// width it has in the end.
void Page_View::Lay_Out_Page()
{
    if (Laying_Out)
        return;
    Laying_Out = true;
    int tries = 0;
    do {
        Laid_Out_Width = viewport()->width();
        const qreal row_width = Laid_Out_Width - 2 * document()->documentMargin();
        Render_Page(Rtf, document(), Zoom_Step.Points(), Forms, row_width, viewport());
    } while (viewport()->width() != Laid_Out_Width && ++tries < 3);
    Laying_Out = false;
}

QMimeData *Page_View::createMimeDataFromSelection() const
{
    auto *stored = new QMimeData;
    stored->setText(Stored_Text(textCursor()));
    return stored;
}

QFont Page_View::Page_Font() const
{
    return Song_Font(Zoom_Step.Points(), Forms);
}

// The rows stay beneath the columns, for what reads the page's text.
void Page_View::Render()
{
    Lay_Out_Page();
    if (Shown_Direction == Page_Direction::Vertical)
        Column_Page->Show_Page(Parse_Page(Rtf), Page_Font());
}

void Page_View::Set_Direction(Page_Direction direction)
{
    if (direction == Shown_Direction)
        return;
    Shown_Direction = direction;
    const bool vertical = direction == Page_Direction::Vertical;
    Direction_Action->setText(vertical ? QStringLiteral("横排") : QStringLiteral("竖排"));
    // Each direction selects on its own; nothing stays selected across.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    Column_Page->Show_Page(vertical ? Parse_Page(Rtf) : QList<Page_Paragraph>(), Page_Font());
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    Column_Page->setGeometry(viewport()->rect());
    Column_Page->setVisible(vertical);
}

void Page_View::Turn_Direction()
{
    Set_Direction(Shown_Direction == Page_Direction::Vertical ? Page_Direction::Horizontal : Page_Direction::Vertical);
    emit Direction_Chosen(Shown_Direction);
}

void Page_View::Set_Converter(const Script_Converter *converter)
{
    Converter = converter;
}

void Page_View::Set_Script(Page_Script script)
{
    Shown_Script = script;
    Script_Actions[size_t(script)]->setChecked(true);
}

bool Page_View::Scripts_Convertible() const
{
    return Converter && Converter->Available();
}

void Page_View::Next_Script()
{
    if (Rtf.isEmpty() || !Scripts_Convertible())
        return;
    Choose_Script(Page_Script((size_t(Shown_Script) + 1) % Script_Actions.size()));
}

void Page_View::Choose_Script(Page_Script script)
{
    Set_Script(script);
    emit Script_Chosen(script);
}

void Page_View::Zoom_In()
{
    Zoom_Changed(Zoom_Step.Zoom_In());
}

void Page_View::Zoom_Out()
{
    Zoom_Changed(Zoom_Step.Zoom_Out());
}

void Page_View::Zoom_Reset()
{
    Zoom_Changed(Zoom_Step.Reset());
}

void Page_View::Set_Zoom_Percent(int percent)
{
    if (Zoom_Step.Set_Percent(percent) && !Rtf.isEmpty())
        Render();
}

// The page is rendered anew, as a move to another poem renders it.
void Page_View::Zoom_Changed(bool changed)
{
    if (!changed)
        return;
    if (!Rtf.isEmpty()) {
        Lay_Out_Page();
        if (Shown_Direction == Page_Direction::Vertical)
            Column_Page->Set_Font(Page_Font());
    }
    emit Zoomed(Zoom_Step.Percent());
}

void Page_View::Copy_Poem()
{
    if (!Whole_Poem.isEmpty())
        QGuiApplication::clipboard()->setText(Whole_Poem);
}

void Page_View::Copy_Selection()
{
    if (Shown_Direction == Page_Direction::Vertical) {
        if (Column_Page->Has_Selection())
            QGuiApplication::clipboard()->setText(Column_Page->Selected_Text());
    } else {
        copy();
    }
}

void Page_View::Copy_Selection_Or_Poem()
{
    const bool selected
        = Shown_Direction == Page_Direction::Vertical ? Column_Page->Has_Selection() : textCursor().hasSelection();
    if (selected)
        Copy_Selection();
    else
        Copy_Poem();
}

void Page_View::Select_All()
{
    if (Shown_Direction == Page_Direction::Vertical)
        Column_Page->Select_All();
    else
        selectAll();
}

void Page_View::Print()
{
    if (Rtf.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Named before the dialog, which offers the name as the PDF file's.
    printer.setDocName(Sheet_Title());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print_To(printer);
}

// The first two lines of the poem's text are its title and its author.
QString Page_View::Sheet_Title() const
{
    const QStringList lines = Whole_Poem.split(u'\n');
    return Sheet_Name(lines.value(0), lines.value(1));
}

void Page_View::Print_To(QPrinter &printer) const
{
    if (Shown_Direction == Page_Direction::Vertical)
        Print_Column_Sheet(printer, Rtf, Sheet_Title(), Forms);
    else
        Print_Sheet(printer, Rtf, Sheet_Title(), Forms);
}

bool Page_View::Scrolls_With(int key) const
{
    if (Shown_Direction == Page_Direction::Vertical)
        return Column_Page->Scrolls_With(key);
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
    menu.addAction(Copy_Action);
    menu.addAction(Copy_Poem_Action);
    menu.addAction(Select_All_Action);
    menu.addSeparator();
    QMenu *scripts = menu.addMenu(QStringLiteral("字形"));
    // The greyed scripts tell why in their tooltips.
    scripts->setToolTipsVisible(true);
    const bool convertible = Scripts_Convertible();
    const QString why = !Converter ? QStringLiteral("OpenCC 不可用") : convertible ? QString() : Converter->Failure();
    for (QAction *action : Script_Actions) {
        if (action != Script_Actions[0]) {
            action->setEnabled(convertible);
            action->setToolTip(convertible ? action->text() : why);
        }
        scripts->addAction(action);
    }
    menu.addAction(Direction_Action);
    menu.addAction(Random_Action);
    menu.addSeparator();
    menu.addAction(Print_Action);
    menu.exec(event->globalPos());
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
    Wheel_Rest += angle;
    for (; Wheel_Rest >= Notch; Wheel_Rest -= Notch)
        Zoom_In();
    for (; Wheel_Rest <= -Notch; Wheel_Rest += Notch)
        Zoom_Out();
}

void Page_View::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    Focus_Mark->show();
}

void Page_View::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    Focus_Mark->hide();
}

void Page_View::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    Focus_Mark->setGeometry(rect());
    if (!Rtf.isEmpty() && viewport()->width() != Laid_Out_Width)
        Lay_Out_Page();
    Column_Page->setGeometry(viewport()->rect());
}

// The columns scroll sideways with the keys that scroll the rows.
void Page_View::keyPressEvent(QKeyEvent *event)
{
    if (Shown_Direction != Page_Direction::Vertical) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::SelectAll))
        Column_Page->Select_All();
    else if (event->modifiers() != Qt::NoModifier || !Column_Page->Scroll_By_Key(event->key()))
        event->ignore();
}
