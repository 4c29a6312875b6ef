// The reader's companions to the page: favourites and the poems read last,
// the poet's page, the page as a picture.
#include "file_writing.h"
#include "kept_poems.h"
#include "messages.h"
#include "page_picture.h"
#include "page_view.h"
#include "picture_label.h"
#include "poem_name.h"
#include "poet_page.h"
#include "prompter.h"
#include "reading_store.h"
#include "stand_in_note.h"
#include "vertical_page.h"
#include "viewer_settings.h"
#include "viewer_window.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>

#include <cerrno>
#include <functional>

namespace {

// Tells of the left button's release on the page's rows.
class Release_Filter : public QObject
{
public:
    Release_Filter(QObject *parent, std::function<void(QPoint)> released)
        : QObject(parent), m_Released(std::move(released))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                m_Released(mouse->position().toPoint());
        }
        // The base class answers false, so the release still goes on to the watched widget, after
        // m_Released has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QPoint)> m_Released;
};

// Whether point of the page's viewport lies on the text of its author's
// line, the document's second paragraph, between its first character and
// its last as they are aligned.
bool On_Author(const Page_View &page, QPoint point)
{
    // The cursor is the nearest place in the text even for a point far off it, which is why the
    // rectangles below have to be compared as well.
    const QTextCursor at = page.cursorForPosition(point);
    const QTextBlock block = at.block();
    if (block.blockNumber() != 1 || block.text().isEmpty())
        return false;
    // A wrapped author's line has several text lines; only the one nearest the point is measured.
    const QTextLine line = block.layout()->lineForTextPosition(at.positionInBlock());
    if (!line.isValid())
        return false;
    QTextCursor edge(block);
    edge.setPosition(block.position() + line.textStart());
    const QRect start = page.cursorRect(edge);
    edge.setPosition(block.position() + line.textStart() + line.textLength());
    const QRect end = page.cursorRect(edge);
    return point.x() >= start.left() && point.x() <= end.right() && point.y() >= start.top()
        && point.y() <= start.bottom();
}

// The same on the columns: point lies in a cell of the author's column.
bool On_Author(const Vertical_Page &columns, QPoint point)
{
    const Column_Layout &layout = columns.Layout();
    for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
        // The line feeds before a cell number its paragraph: in "T\nA\nB" the cell at 2 has one
        // before it and belongs to the author, the cell at 0 none and the cell at 4 two.
        if (columns.Cell_Rect(i).contains(point))
            return QStringView(layout.m_Text).first(layout.m_Cells[i].m_At).count(u'\n') == 1;
    }
    return false;
}

} // namespace

void Viewer_Window::Add_Companions()
{
    // A store without a file stands in until Open_Reading replaces it, so that the other methods
    // can use m_Reading without a null check.
    m_Reading = std::make_unique<Reading_Store>();
    // The menu's entries show their keys; the keys are the shortcuts below.
    const auto entry = [this](const QString &text, const QKeySequence &key, void (Viewer_Window::*run)()) {
        auto *action = new QAction(text, this);
        action->setShortcut(key);
        // With a wider context the action and the QShortcut on the same key could both match, and
        // Qt then treats the key as ambiguous and triggers neither.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    m_Favourite_Action
        = entry(QStringLiteral("收藏"), QKeySequence(Qt::CTRL | Qt::Key_D), &Viewer_Window::Toggle_Favourite);
    m_Favourite_Action->setCheckable(true);
    QAction *favourites = entry(QStringLiteral("收藏的诗"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                                &Viewer_Window::Show_Favourites);
    m_History_Menu = new QMenu(QStringLiteral("最近读过"), this);
    connect(m_History_Menu, &QMenu::aboutToShow, this, &Viewer_Window::Fill_History_Menu);
    QAction *poet = entry(QStringLiteral("诗人"), QKeySequence(Qt::CTRL | Qt::Key_I), &Viewer_Window::Open_Poet);
    QAction *copy_picture = entry(QStringLiteral("复制为图片"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                                  &Viewer_Window::Copy_Picture);
    QAction *save_picture = entry(QStringLiteral("保存为图片…"), QKeySequence(), &Viewer_Window::Save_Picture);
    const QList<QAction *> entries{m_Favourite_Action, favourites,  m_History_Menu->menuAction(), poet,
                                   copy_picture,       save_picture};
    // The list is captured by value because it is gone when a menu opens. The window owns the
    // actions, so they outlive each menu they are added to.
    connect(m_Page, &Page_View::Menu_Opening, this, [entries](QMenu *menu) {
        menu->addSeparator();
        menu->addActions(entries);
    });

    // The keys of the poem on the page work while the page shows.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), m_Page, this, &Viewer_Window::Toggle_Favourite);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), m_Page, this, &Viewer_Window::Open_Poet);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), m_Page, this, &Viewer_Window::Copy_Picture);
    // From the cover, once the library is indexed.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this, this,
                  [this] { When_Indexed(&Viewer_Window::Show_Favourites); });

    // A drag leaves a selection, so only a plain click opens the poet. The direction is checked
    // because the horizontal text is not what is read while the page shows columns.
    m_Page->viewport()->installEventFilter(new Release_Filter(this, [this](QPoint point) {
        if (m_Page->Direction() == Page_Direction::Horizontal && !m_Page->textCursor().hasSelection()
            && On_Author(*m_Page, point))
            Open_Poet();
    }));
    // The page must have made its columns before this runs: findChild gives null otherwise, and
    // the result is used unchecked.
    auto *columns = m_Page->findChild<Vertical_Page *>();
    // Vertical_Page does not handle a release, so Qt passes it up from the viewport to the widget
    // itself, where this filter sees it. Having no frame and no bar at its left or top, the widget
    // shares the viewport's origin, and the point fits Cell_Rect.
    columns->installEventFilter(new Release_Filter(this, [this, columns](QPoint point) {
        if (!columns->Has_Selection() && On_Author(*columns, point))
            Open_Poet();
    }));
    // The poets file is read again with the library.
    connect(this, &Viewer_Window::Library_Reread, this, [this] { m_Poets.reset(); });
}

void Viewer_Window::Open_Reading()
{
    // The file depends on both the directory and the library's key; without a directory the store
    // gets no file.
    m_Reading = m_Reading_Dir.isEmpty()
        ? std::make_unique<Reading_Store>()
        : std::make_unique<Reading_Store>(Reading_Store::File_For(m_Reading_Dir, m_Lib_Key));
    m_Poets.reset();
    m_Browse.m_List_Name.clear();
    // An index into one library means nothing in another, so no poem counts as shown until
    // Keep_Shown names one.
    m_Shown = -1;
}

void Viewer_Window::Keep_Shown(int poem)
{
    // Set first, since Shows_Favourite below answers for m_Shown and not for an argument.
    m_Shown = poem;
    m_Reading->Record_Read(Kept_Of(*m_Library, poem));
    m_Favourite_Action->setChecked(Shows_Favourite());
}

Poem_Page Viewer_Window::Dressed_Page(Poem_Page page) const
{
    // This too answers for m_Shown, so Keep_Shown must have run for the page's poem before. The
    // loop reads the flag to decide on the title's star.
    page.m_Starred = Shows_Favourite();
    for (Page_Paragraph &paragraph : page.m_Paragraphs) {
        if (paragraph.m_Kind == Paragraph_Kind::Note)
            paragraph.m_Text = Readable_Note_Line(paragraph.m_Text);
        else if (paragraph.m_Kind == Paragraph_Kind::Title && page.m_Starred)
            paragraph.m_Text += Favourite_Star;
    }
    return page;
}

int Viewer_Window::Shown_Poem() const
{
    // The result is either -1 or a valid index. The count is compared because m_Shown may date
    // from a longer index.
    return Page_Hidden() || m_Shown >= m_Library->Index().Poem_Count() ? -1 : m_Shown;
}

bool Viewer_Window::Shows_Favourite() const
{
    if (m_Shown < 0 || m_Shown >= m_Library->Index().Poem_Count())
        return false;
    const Poem_Identity shown = Identity_Of(m_Library->Index(), m_Shown);
    for (const Kept_Poem &kept : m_Reading->Favourites()) {
        // An equal identity is not enough: the lookup must also lead back to this very poem. A
        // kept poem that is not found compares unequal.
        if (kept.m_Poem == shown && Find_Kept(*m_Library, kept) == m_Shown)
            return true;
    }
    return false;
}

void Viewer_Window::Toggle_Favourite()
{
    const int poem = Shown_Poem();
    if (poem < 0) {
        m_Prompts.Beep();
        return;
    }
    // Brings the store up to date first, so that the choice between adding and removing rests on
    // its present list.
    m_Reading->Refresh();
    // Copies of all entries that lead to this poem: removing just one of several would leave it a
    // favourite, and the store's list must not change while it is walked.
    QList<Kept_Poem> same;
    for (const Kept_Poem &kept : m_Reading->Favourites()) {
        if (Find_Kept(*m_Library, kept) == poem)
            same.append(kept);
    }
    if (same.isEmpty())
        m_Reading->Add_Favourite(Kept_Of(*m_Library, poem));
    else
        m_Reading->Remove_Favourites(same);
    // Shows the same place again so that the page is rebuilt with its star or without it.
    Show_Poem(m_Browse.m_Show_Pos);
}

void Viewer_Window::Browse_List(const QList<int> &list, const QString &name)
{
    m_Browse.m_Show_List = list;
    m_Browse.m_List_Name = name;
    // Worked out before the page is shown, as Shown_Poem gives -1 while it is hidden. With poem 7
    // on the page the list 3, 7, 9 opens at place 1; a poem not in the list gives -1, raised to 0.
    m_Browse.m_Show_Pos = qMax(0, int(list.indexOf(Shown_Poem())));
    Keep_Reader_List();
    m_Page->show();
    m_Cover->setEnabled(false);
    Show_Poem(m_Browse.m_Show_Pos);
}

void Viewer_Window::Show_Favourites()
{
    m_Reading->Refresh();
    const QList<int> list = Find_All_Kept(*m_Library, m_Reading->Favourites());
    if (list.isEmpty()) {
        m_Prompts.Ask(this, Prompt{QStringLiteral("还没有收藏的诗。按 Ctrl+D 收藏页上的诗。"), QStringLiteral("收藏")});
        return;
    }
    Browse_List(list, QStringLiteral("收藏"));
}

void Viewer_Window::Show_Read_Poem(int i)
{
    // i is a place in the history as Fill_History_Menu last listed it. Past the end, value gives a
    // default entry instead of failing.
    const std::optional<int> found = Find_Kept(*m_Library, m_Reading->History().value(i));
    if (!found) {
        m_Prompts.Ask(this, Prompt{QStringLiteral("这首诗已不在库中。"), QStringLiteral("最近读过")});
        return;
    }
    const int poem = *found;
    // A poem in the list being browsed keeps that list; for another the whole library takes its
    // place, which is why the position is looked up only afterwards.
    if (!m_Browse.m_Show_List.contains(poem)) {
        m_Browse.Show_Whole_Library(m_Library->Index().Poem_Count());
        Keep_Reader_List();
    }
    m_Browse.m_Show_Pos = int(m_Browse.m_Show_List.indexOf(poem));
    m_Page->show();
    m_Cover->setEnabled(false);
    Show_Poem(m_Browse.m_Show_Pos);
}

// The names in the script shown.
void Viewer_Window::Fill_History_Menu()
{
    // Clearing deletes the entries the menu made for itself, and their connections with them, so
    // none keeps an outdated place.
    m_History_Menu->clear();
    m_Reading->Refresh();
    // Without a working converter the text is shown as it is stored, whatever the settings ask
    // for.
    const Page_Script script = m_Converter.Available() ? m_Settings.Script() : Page_Script::Stored;
    const QList<Kept_Poem> &history = m_Reading->History();
    for (int i = 0; i < history.size(); ++i) {
        const QString name = Poem_Name(m_Converter.Convert(history[i].m_Poem.m_Title, script),
                                       m_Converter.Convert(history[i].m_Poem.m_Author, script));
        connect(m_History_Menu->addAction(name), &QAction::triggered, this, [this, i] { Show_Read_Poem(i); });
    }
    if (history.isEmpty())
        m_History_Menu->addAction(QStringLiteral("还没有读过的诗"))->setEnabled(false);
}

void Viewer_Window::Open_Poet()
{
    const int poem = Shown_Poem();
    const QString author = poem < 0 ? QString() : m_Library->Index().m_Effective_Author[poem];
    if (author.isEmpty()) {
        m_Prompts.Beep();
        return;
    }
    // Read at the first need and kept; Open_Reading and Library_Reread drop it, and the next call
    // reads it again.
    if (!m_Poets)
        m_Poets = Poets_Beside(Lib_Path_At(m_Lib_Place));
    const Page_Script script = m_Converter.Available() ? m_Settings.Script() : Page_Script::Stored;
    const Poet_Facts facts = Facts_Of(author, *m_Poets, m_Library->Index(), script, m_Converter);
    Poet_Page page(facts, this);
    // Blocks until the dialog is closed. The dialog is a local that still exists afterwards, so
    // its answer can be asked below.
    page.exec();
    if (page.Poems_Asked())
        Browse_List(facts.m_Poems, QStringLiteral("%1的诗作").arg(facts.m_Name));
}

QImage Viewer_Window::Page_Picture() const
{
    const int poem = Shown_Poem();
    if (poem < 0)
        return QImage();
    const Page_Script script = m_Converter.Available() ? m_Settings.Script() : Page_Script::Stored;
    const QString name = Poem_Name(m_Converter.Convert(m_Library->Index().m_Poem_Title[poem], script),
                                   m_Converter.Convert(m_Library->Index().m_Effective_Author[poem], script));
    // The leading :: is needed, as the plain name would find this method. The scale is twice the
    // screen's: a ratio of 1.5 gives 3.
    return ::Page_Picture(*m_Page, name, 2 * devicePixelRatioF());
}

void Viewer_Window::Copy_Picture()
{
    const QImage picture = Page_Picture();
    if (picture.isNull()) {
        m_Prompts.Beep();
        return;
    }
    auto *mime = new QMimeData;
    // Offered both as PNG bytes and as an image, for programs that ask for either. The clipboard
    // takes ownership of the object.
    mime->setData(QStringLiteral("image/png"), Png_Of(picture));
    mime->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void Viewer_Window::Save_Picture()
{
    const int poem = Shown_Poem();
    if (poem < 0) {
        m_Prompts.Beep();
        return;
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The suggested name uses the title and author as stored, while Page_Picture converts them to
    // the script shown.
    const QString suggested = QDir(pictures).filePath(Picture_File_Name(
        Poem_Name(m_Library->Index().m_Poem_Title[poem], m_Library->Index().m_Effective_Author[poem])));
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("保存为图片"), suggested,
                                                      QStringLiteral("PNG 图片 (*.png)"));
    // An empty name means the dialog was cancelled, which is no error.
    if (file.isEmpty() || Save_Picture_To(file))
        return;
    // Save_Picture_To clears errno before it opens the file, so an error left by earlier work is
    // not reported here.
    m_Prompts.Ask(this, Error_Prompt(QStringLiteral("图片无法保存到 %1：%2").arg(file, Write_Failure(errno))));
}

bool Viewer_Window::Save_Picture_To(const QString &file)
{
    const QImage picture = Page_Picture();
    QSaveFile out(file);
    // Cleared after the picture is drawn, so that nothing the drawing left in errno passes for a
    // write error.
    errno = 0;
    // The tests run in order, so a null picture never opens the file. QSaveFile writes to a
    // temporary file, and leaving without commit discards it and keeps an existing picture as it
    // was.
    if (picture.isNull() || !out.open(QIODevice::WriteOnly) || !Write_All(int(out.handle()), Png_Of(picture)))
        return false;
    return out.commit();
}
