#include "viewer_window.h"

#include "about_dialog.h"
#include "control_factory.h"
#include "library_watch.h"
#include "messages.h"
#include "page_meter.h"
#include "page_script.h"
#include "page_view.h"
#include "picture_label.h"
#include "position_line.h"
#include "prompter.h"
#include "reading_store.h"
#include "shelf_dialog.h"
#include "twips.h"
#include "viewer_controls.h"
#include "viewer_search_dialog.h"
#include "viewer_settings.h"
#include "window_frame.h"
#include "window_table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTimer>

Viewer_Window::Viewer_Window(const QString &lib_place, Prompter &prompter, Viewer_Settings *settings, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_Library(std::make_unique<Ly_Library>()),
      m_Own_Settings(settings ? nullptr : std::make_unique<Viewer_Settings>()),
      m_Settings(settings ? *settings : *m_Own_Settings), m_Lib_Place(lib_place), m_Prompts(prompter)
{
    setObjectName(QStringLiteral("lyview_frm1"));
    setWindowTitle(QStringLiteral("Lyrevale"));
    Set_Program_Icon(this);
    Take_Controls();
    // The seed size is the smallest; a larger window gives the page the room.
    setMinimumSize(Seed_Size());
    resize(Seed_Size());
    Follow_Page_Choices();
    Connect_Buttons();
    Add_Keys();
    m_Frame = new Frame_Memory(this, m_Settings.Window_Geometry(),
                               [this](const QByteArray &frame) { m_Settings.Set_Window_Geometry(frame); });
    Add_Companions();
}

void Viewer_Window::Take_Controls()
{
    m_Controls = std::make_unique<Window_Table>(Viewer_Controls(), Viewer_Seed_Size(), this);
    const Window_Table &c = *m_Controls;
    m_Cover = c.Get<Picture_Label>(u"Picture1");
    m_Page = c.Get<Page_View>(u"rText1");
    m_Next_Button = c.Get<QPushButton>(u"Down_But");
    m_Previous_Button = c.Get<QPushButton>(u"Up_But");
    m_Calligraphy = c.Get<Picture_Label>(u"Picture2");
    m_Banner = c.Get<Picture_Label>(u"btpic1");
    m_Find_Button = c.Get<QPushButton>(u"lyzz_but");
    m_About_Button = c.Get<QPushButton>(u"about_but");
    m_Exit_Picture = c.Get<Picture_Label>(u"exitpic1");
    m_Position = c.Get<QLabel>(u"Browse_Position");
    m_Position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Position->hide();
    // The cover keeps its own frame, five pixels wide, as it grows.
    m_Cover->Let_Grow(5);
    // Its type grows with the page from this size on.
    m_Page->Set_Seed_Size(m_Page->size());

    // Of the picture areas only the cover takes the focus, first, so that
    // Enter at start opens the poem and not the About box.
    m_Cover->setFocusPolicy(Qt::TabFocus);
    m_Cover->setFocus();
    const QList<QStringView> &order = Viewer_Tab_Order();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(c.Get<QWidget>(order[i - 1]), c.Get<QWidget>(order[i]));
}

// The zoom, the direction, the script and the tones the reader chooses on
// the page are kept; a page shown changes with the script and the tones.
void Viewer_Window::Follow_Page_Choices()
{
    m_Page->Set_Zoom_Percent(m_Settings.Zoom_Percent());
    connect(m_Page, &Page_View::Zoomed, this, [this](int percent) { m_Settings.Set_Zoom_Percent(percent); });
    m_Page->Set_Direction(m_Settings.Direction());
    connect(m_Page, &Page_View::Direction_Chosen, this,
            [this](Page_Direction direction) { m_Settings.Set_Direction(direction); });
    m_Page->Set_Converter(&m_Converter);
    connect(m_Page, &Page_View::Script_Chosen, this, [this](Page_Script script) {
        m_Settings.Set_Script(script);
        Show_Poem(m_Browse.m_Show_Pos, Place_Change::Stays);
    });
    connect(m_Page, &Page_View::Random_Asked, this, &Viewer_Window::Random_Poem);
    m_Page->Set_Meter_Readings(&m_Tones);
    m_Page->Set_Meter_Shown(m_Settings.Meter_Shown());
    connect(m_Page, &Page_View::Meter_Chosen, this, [this](bool shown) {
        m_Settings.Set_Meter_Shown(shown);
        Show_Poem(m_Browse.m_Show_Pos, Place_Change::Stays);
    });
    // A page shown while the readings were read gets its tones now.
    connect(&m_Tones, &Meter_Readings::Loaded, this, [this] {
        if (m_Page->Meter_Shown() && m_Tones.Readings() && !m_Page->Page().m_Paragraphs.isEmpty())
            Show_Poem(m_Browse.m_Show_Pos, Place_Change::Stays);
    });
    connect(m_Page, &Page_View::Menu_Opening, this, &Viewer_Window::Add_Shelf_Menu);
    connect(m_Page, &Page_View::Menu_Opening, this, &Viewer_Window::Add_Start_Item);
}

void Viewer_Window::Connect_Buttons()
{
    connect(m_Next_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Viewer_Window::Next); });
    connect(m_Previous_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Viewer_Window::Previous); });
    connect(m_Cover, &Picture_Label::clicked, this, [this] { When_Indexed(&Viewer_Window::Open_Page); });
    connect(m_Exit_Picture, &Picture_Label::clicked, this, &QWidget::close);
    connect(m_About_Button, &QPushButton::clicked, this, &Viewer_Window::Open_About);
    connect(m_Find_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Viewer_Window::Open_Search); });
}

void Viewer_Window::Add_Keys()
{
    // The keys take the paths of the exit picture and the search button.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, m_Find_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this, this, [this] { When_Indexed(&Viewer_Window::Open_Shelf); });
    // The turning keys are shortcuts, so that a focused button does not take
    // the arrows for moving the focus; the page takes a key first while it
    // still scrolls with it (Page_View::Scrolls_With).
    const std::pair<QList<QKeySequence>, void (Viewer_Window::*)()> turning[]{
        {{QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)}, &Viewer_Window::Previous},
        {{QKeySequence(Qt::Key_Right)}, &Viewer_Window::Forward},
        {{QKeySequence(Qt::Key_PageDown)}, &Viewer_Window::Next},
        {{QKeySequence(Qt::Key_Home)}, &Viewer_Window::First},
        {{QKeySequence(Qt::Key_End)}, &Viewer_Window::Last},
    };
    for (const auto &[keys, step] : turning) {
        auto *shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { When_Indexed(step); });
    }
    new QShortcut(QKeySequence(Qt::Key_F11), this, this, [this] { When_Indexed(&Viewer_Window::Toggle_Full_Screen); });
    m_Escape_Key = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &Viewer_Window::Leave_Full_Screen);
    m_Escape_Key->setEnabled(false);
}

QSize Viewer_Window::Seed_Size()
{
    return Viewer_Seed_Size();
}

// The page grows with the window; the banner stays centred above it, the
// buttons and pictures keep to the edges they stand by (Viewer_Controls).
void Viewer_Window::Lay_Out()
{
    if (m_Alone) {
        const int margin = Px(240);
        m_Page->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
        return;
    }
    m_Controls->Lay_Out(size());
}

void Viewer_Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Lay_Out();
}

void Viewer_Window::Toggle_Full_Screen()
{
    if (m_Alone) {
        Leave_Full_Screen();
        return;
    }
    // The page alone needs a page: the cover gives way to it.
    if (Page_Hidden()) {
        if (m_Browse.Show_Count() == 0)
            return;
        Open_Page();
    }
    m_Hidden_For_Page.clear();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_Page && child->isVisible()) {
            m_Hidden_For_Page.append(child);
            child->hide();
        }
    }
    m_Alone = true;
    m_Escape_Key->setEnabled(true);
    m_Settings.Set_Full_Screen(true);
    showFullScreen();
    Lay_Out();
    m_Page->setFocus();
}

void Viewer_Window::Leave_Full_Screen()
{
    if (!m_Alone)
        return;
    m_Alone = false;
    m_Escape_Key->setEnabled(false);
    m_Settings.Set_Full_Screen(false);
    showNormal();
    for (QWidget *child : std::as_const(m_Hidden_For_Page))
        child->show();
    m_Hidden_For_Page.clear();
    Lay_Out();
}

// The indexes still being made wait for their threads as they go.
Viewer_Window::~Viewer_Window() = default;

bool Viewer_Window::Load_Library()
{
    if (!Start_Library())
        return false;
    m_Indexing->Wait();
    Take_Index();
    return true;
}

bool Viewer_Window::Start_Library()
{
    m_Page->hide();
    // Taken before the file is read: a change in between is read again.
    m_Read_Stamp = Stamp_Of(Lib_Path_At(m_Lib_Place));
    auto library = std::make_unique<Ly_Library>();
    if (!library->Open_Lib(m_Lib_Place)) {
        const Open_Problem problem = library->Index().m_Lib_File.Problem();
        Explain_Open_Failure("lyview", problem);
        m_Prompts.Ask(nullptr, Error_Prompt(Open_Failure_Text(problem), QMessageBox::NoIcon));
        return false;
    }
    // The cover needs no index: the file is read and indexed beside the
    // first paint.
    m_Indexing = new Background_Index(std::move(library), m_Index_Step, false, this);
    connect(m_Indexing, &Background_Index::Indexed, this, &Viewer_Window::Take_Index);
    return true;
}

void Viewer_Window::Take_Index()
{
    if (!m_Indexing)
        return;
    std::unique_ptr<Ly_Library> indexed = m_Indexing->Take();
    std::exchange(m_Indexing, nullptr)->deleteLater();
    Install_Library(std::move(indexed), m_Lib_Place, m_Read_Stamp);
    m_Index_Ready = true;
    // The page alone as the last run left it, once the window shows.
    if (m_Settings.Full_Screen())
        QTimer::singleShot(0, this, [this] {
            if (!m_Alone)
                Toggle_Full_Screen();
        });
    emit Index_Ready();
    if (m_Settings.Start_At_Poem() && !m_Waiting)
        Open_Page();
    if (m_Waiting) {
        unsetCursor();
        (this->*std::exchange(m_Waiting, nullptr))();
    }
}

void Viewer_Window::When_Indexed(void (Viewer_Window::*step)())
{
    if (m_Index_Ready) {
        (this->*step)();
        return;
    }
    m_Waiting = step;
    setCursor(Qt::BusyCursor);
}

void Viewer_Window::Install_Library(std::unique_ptr<Ly_Library> fresh, const QString &place, const Lib_Stamp &stamp)
{
    const QString path = Lib_Path_At(place);
    Drop_Reread();
    if (!m_Lib_Key.isEmpty())
        m_Left.insert(m_Lib_Key, Left_Library{m_Reader_Poem, m_Reader_List, m_Find});
    // The library left goes whole, its file and bytes with it.
    // The search's fold is made when the search dialog opens: held from the
    // start it would double what the viewer holds.
    m_Library = std::move(fresh);
    m_Lib_Place = place;
    m_Lib_Key = QFileInfo(path).canonicalFilePath();
    Open_Reading();
    m_Library_Trouble.clear();
    m_Page_Put_Away = false;
    m_Page->hide();
    const auto left = m_Left.constFind(m_Lib_Key);
    if (left != m_Left.constEnd()) {
        // Found again by the poems' identities: the file may have changed since.
        m_Reader_Poem = left->m_Reader_Poem;
        m_Reader_List = left->m_Reader_List;
        m_Find = left->m_Find;
        Follow_Reader_Place();
    } else {
        m_Browse.Show_Whole_Library(m_Library->Index().Poem_Count());
        m_Browse.m_Show_Pos = Remembered_Poem_Index();
        m_Reader_Poem.reset();
        if (m_Browse.Show_Count() > 0)
            m_Reader_Poem = Placed_Poem{Identity_Of(m_Library->Index(), m_Browse.m_Show_Pos), m_Browse.m_Show_Pos};
        m_Reader_List.reset();
        m_Find = Find_State();
    }
    delete m_Watch;
    m_Watch = new Library_Watch(path, this);
    m_Watch->Read_Now(stamp);
    connect(m_Watch, &Library_Watch::Changed, this, &Viewer_Window::Reread_Library);
    connect(m_Watch, &Library_Watch::Being_Written, this,
            [this] { Tell_Library_Trouble(QStringLiteral("库文件正在改动")); });
    connect(m_Watch, &Library_Watch::Missing, this, [this] { Tell_Library_Trouble(QStringLiteral("库文件暂时不在")); });
    m_Shelf.Add(path);
    const QStringList shelf = m_Shelf.Paths();
    m_Shelf_Name = shelf.size() > 1 ? Shelf_Name(path, m_Shelf.Dir()) : QString();
    QStringList kept;
    for (const QString &lib : shelf)
        kept.append(QFileInfo(lib).canonicalFilePath());
    m_Settings.Keep_Libraries(kept);
}

void Viewer_Window::Use_Shelf(const QString &dir)
{
    m_Shelf = Lib_Shelf(dir);
}

bool Viewer_Window::Switch_Library(const QString &path)
{
    return Start_Switch(path, std::nullopt);
}

bool Viewer_Window::Start_Switch(const QString &path, const std::optional<Viewer_Search_Dialog::Choice> &choice)
{
    const QString target = m_Switching ? QFileInfo(Lib_Path_At(m_Switch_Place)).canonicalFilePath() : m_Lib_Key;
    if (QFileInfo(path).canonicalFilePath() == target) {
        if (m_Switching && choice)
            m_Switch_Choice = choice;
        else if (choice) {
            Browse_Choice(*choice);
            Show_Chosen();
        }
        return true;
    }
    // Taken before the file is read: a change in between is read again.
    const Lib_Stamp stamp = Stamp_Of(Lib_Path_At(path));
    auto fresh = std::make_unique<Ly_Library>();
    if (!fresh->Open_Lib(path)) {
        const Open_Problem problem = fresh->Index().m_Lib_File.Problem();
        Explain_Open_Failure("lyview", problem);
        m_Prompts.Ask(this, Error_Prompt(Other_Lib_Failure_Text(problem), QMessageBox::Warning));
        return false;
    }
    Background_Index::Drop(std::exchange(m_Switching, nullptr));
    // The library left is not read again meanwhile: the new one replaces it.
    Drop_Reread();
    m_Switch_Place = path;
    m_Switch_Stamp = stamp;
    m_Switch_Choice = choice;
    m_Index_Ready = false;
    m_Switching = new Background_Index(std::move(fresh), m_Index_Step, false, this);
    connect(m_Switching, &Background_Index::Indexed, this, &Viewer_Window::Take_Switch);
    return true;
}

void Viewer_Window::Take_Switch()
{
    Install_Library(m_Switching->Take(), m_Switch_Place, m_Switch_Stamp);
    std::exchange(m_Switching, nullptr)->deleteLater();
    if (m_Browse.Show_Count() == 0) {
        m_Position->hide();
        m_Cover->setEnabled(true);
    } else {
        Open_Page();
    }
    if (const std::optional<Viewer_Search_Dialog::Choice> choice = std::exchange(m_Switch_Choice, std::nullopt)) {
        Browse_Choice(*choice);
        Show_Chosen();
    }
    m_Index_Ready = true;
    emit Library_Switched();
    if (m_Waiting) {
        unsetCursor();
        (this->*std::exchange(m_Waiting, nullptr))();
    }
}

void Viewer_Window::Open_Shelf()
{
    Shelf_Dialog shelf(m_Shelf.Libraries(), Lib_Path_At(m_Lib_Place), m_Shelf.Dir(), this);
    if (shelf.exec() == QDialog::Accepted)
        Switch_Library(shelf.Chosen_Path());
}

void Viewer_Window::Add_Shelf_Menu(QMenu *menu)
{
    QMenu *shelf = menu->addMenu(QStringLiteral("书架"));
    shelf->setToolTipsVisible(true);
    for (const Shelf_Library &library : m_Shelf.Libraries()) {
        QAction *entry = shelf->addAction(Shelf_Entry_Text(library));
        entry->setToolTip(library.m_Path);
        entry->setCheckable(true);
        entry->setChecked(QFileInfo(library.m_Path).canonicalFilePath() == m_Lib_Key);
        entry->setEnabled(library.m_Poem_Count.has_value());
        const QString path = library.m_Path;
        connect(entry, &QAction::triggered, this, [this, path] { Switch_Library(path); });
    }
}

void Viewer_Window::Add_Start_Item(QMenu *menu)
{
    QAction *start = menu->addAction(QStringLiteral("启动时直接打开诗页"));
    start->setCheckable(true);
    start->setChecked(m_Settings.Start_At_Poem());
    connect(start, &QAction::toggled, this, [this](bool on) { m_Settings.Set_Start_At_Poem(on); });
}

// A dialog open on the library reads it as it is; and a file that cannot
// be opened now (being replaced) is looked at again. The library on the
// page stays until the new one is read whole.
void Viewer_Window::Reread_Library()
{
    // The library being left is not read again: another replaces it.
    if (m_Switching)
        return;
    if (m_Rereading) {
        m_Reread_Again = true;
        return;
    }
    const Lib_Stamp stamp = Stamp_Of(Lib_Path_At(m_Lib_Place));
    auto fresh = std::make_unique<Ly_Library>();
    if (QApplication::activeModalWidget() || !fresh->Open_Lib(m_Lib_Place)) {
        m_Watch->Look_Later();
        return;
    }
    m_Reread_Stamp = stamp;
    m_Reread_Again = false;
    m_Rereading = new Background_Index(std::move(fresh), m_Index_Step, m_Reader_List.has_value(), this);
    connect(m_Rereading, &Background_Index::Indexed, this, &Viewer_Window::Take_Reread);
}

void Viewer_Window::Take_Reread()
{
    std::unique_ptr<Ly_Library> fresh = m_Rereading->Take();
    std::optional<Poem_Finder> finder = m_Rereading->Take_Finder();
    std::exchange(m_Rereading, nullptr)->deleteLater();
    const Reread_Seen seen{m_Reread_Again, QApplication::activeModalWidget() != nullptr,
                           m_Watch->May_Replace(fresh->Bytes()), Stamp_Of(Lib_Path_At(m_Lib_Place)) == m_Reread_Stamp};
    switch (Next_Reread_Step(seen)) {
    case Reread_Step::Read_Again: Reread_Library(); break;
    case Reread_Step::Look_Later: m_Watch->Look_Later(); break;
    case Reread_Step::Take: Replace_Library(std::move(fresh), m_Reread_Stamp, finder ? &*finder : nullptr); break;
    }
}

void Viewer_Window::Drop_Reread()
{
    Background_Index::Drop(std::exchange(m_Rereading, nullptr));
}

void Viewer_Window::Replace_Library(std::unique_ptr<Ly_Library> fresh, const Lib_Stamp &stamp,
                                    const Poem_Finder *finder)
{
    const Library_Fold &old_fold = m_Library->Index().m_Folded;
    const bool searched = old_fold.Made() || old_fold.Coming();
    m_Library = std::move(fresh);
    // Once the library was searched, the fold of the new bytes is made
    // beside the page, for the next keystroke.
    if (searched)
        m_Library->Index().m_Folded.Start(m_Library->Index());
    m_Watch->Read_Now(stamp);
    m_Library_Trouble.clear();
    Follow_Reader_Place(finder);
    emit Library_Reread();
}

void Viewer_Window::Follow_Reader_Place(const Poem_Finder *finder)
{
    const Followed_Place followed = Follow_Place(m_Library->Index(), {m_Reader_Poem, m_Reader_List}, m_Browse, finder);
    m_Browse = followed.m_Browse;
    switch (Show_After_Reread(m_Browse.Show_Count(), !Page_Hidden(), m_Page_Put_Away)) {
    case Shown_After::Cover:
        // No poem now: the cover, until the poems come back.
        m_Page_Put_Away = m_Page_Put_Away || !Page_Hidden();
        m_Page->hide();
        m_Position->hide();
        m_Cover->setEnabled(true);
        break;
    case Shown_After::Page:
        m_Page_Put_Away = false;
        m_Page->show();
        m_Cover->setEnabled(false);
        Show_Poem(m_Browse.m_Show_Pos, followed.m_Found ? Place_Change::Moves : Place_Change::Stays);
        break;
    case Shown_After::As_Before: break;
    }
}

void Viewer_Window::Keep_Reader_List()
{
    const Lib_Index &index = m_Library->Index();
    if (m_Browse.Show_Count() == index.Poem_Count()) {
        m_Reader_List.reset();
        return;
    }
    QList<Placed_Poem> kept;
    kept.reserve(m_Browse.Show_Count());
    for (int poem : std::as_const(m_Browse.m_Show_List))
        kept.append(Placed_Poem{Identity_Of(index, poem), poem});
    m_Reader_List = kept;
}

void Viewer_Window::Tell_Library_Trouble(const QString &trouble)
{
    m_Library_Trouble = trouble;
    if (!Page_Hidden())
        Show_Position(m_Browse.m_Show_Pos);
}

// Of the poems with the remembered identity, the one nearest the remembered
// place: the library may have changed since.
int Viewer_Window::Remembered_Poem_Index()
{
    const std::optional<Remembered_Poem> kept = m_Settings.Last_Poem(m_Lib_Key);
    if (!kept)
        return 0;
    return Find_Poem(m_Library->Index(), kept->m_Poem, kept->m_Place).value_or(0);
}

const Poem_Page &Viewer_Window::Page() const
{
    return m_Page->Page();
}

void Viewer_Window::Show_Poem(int pos)
{
    Show_Poem(pos, Place_Change::Moves);
}

void Viewer_Window::Show_Poem(int pos, Place_Change change)
{
    if (pos < 0 || pos >= m_Browse.m_Show_List.size())
        return;
    const std::optional<Poem_Record> record = m_Library->Read_Poem(m_Browse.m_Show_List[pos]);
    if (!record)
        return;
    // Without OpenCC the page shows the stored text, and the setting stays.
    const Page_Script script = m_Converter.Available() ? m_Settings.Script() : Page_Script::Stored;
    m_Page->Set_Script(script);
    const int poem = m_Browse.m_Show_List[pos];
    Keep_Shown(poem);
    Poem_Page page = Page_Of(*record, script, m_Converter);
    m_Script_Note = Script_Note(script, page.m_As_Stored);
    if (m_Page->Meter_Shown()) {
        m_Tones.Load();
        if (const Tone_Readings *readings = m_Tones.Readings())
            page = With_Meter(std::move(page), record->m_Cat, *readings,
                              m_Converter.Available() ? &m_Converter : nullptr);
    }
    m_Page->Show_Page(Dressed_Page(std::move(page)));
    if (change == Place_Change::Moves) {
        const Poem_Identity identity = Identity_Of(m_Library->Index(), poem);
        m_Reader_Poem = Placed_Poem{identity, poem};
        m_Settings.Set_Last_Poem(m_Lib_Key, {identity, poem});
    }
    Show_Position(pos);
}

void Viewer_Window::Show_Position(int pos)
{
    const int poems = m_Library->Index().Poem_Count();
    const QString text = Position_Text(
        {pos, m_Browse.Show_Count(), poems, m_Shelf_Name, m_Browse.m_List_Name, m_Script_Note, m_Library_Trouble});
    m_Position->setText(text);
    m_Position->setAccessibleName(text);
    m_Position->show();
}

bool Viewer_Window::Page_Hidden() const
{
    return m_Page->isHidden();
}

void Viewer_Window::Show_Page_If_Hidden()
{
    if (Page_Hidden()) {
        Show_Poem(m_Browse.m_Show_Pos);
        m_Page->show();
    }
}

void Viewer_Window::Next()
{
    // With no poem there is no page to show: the cover stays.
    if (m_Browse.Show_Count() == 0) {
        m_Prompts.Beep();
        return;
    }
    Show_Page_If_Hidden();
    if (m_Browse.m_Show_Pos + 1 < m_Browse.Show_Count()) {
        ++m_Browse.m_Show_Pos;
        Show_Poem(m_Browse.m_Show_Pos);
    } else {
        m_Prompts.Beep();
    }
}

void Viewer_Window::Forward()
{
    if (Page_Hidden() && m_Browse.Show_Count() > 0)
        Open_Page();
    else
        Next();
}

void Viewer_Window::Previous()
{
    if (m_Browse.Show_Count() == 0) {
        m_Prompts.Beep();
        return;
    }
    Show_Page_If_Hidden();
    if (m_Browse.m_Show_Pos > 0) {
        --m_Browse.m_Show_Pos;
        Show_Poem(m_Browse.m_Show_Pos);
    } else {
        m_Prompts.Beep();
    }
}

void Viewer_Window::Random_Poem()
{
    if (m_Browse.Show_Count() < 2) {
        m_Prompts.Beep();
        return;
    }
    // One of the other positions, each as likely.
    int pos = QRandomGenerator::global()->bounded(m_Browse.Show_Count() - 1);
    if (pos >= m_Browse.m_Show_Pos)
        ++pos;
    Show_At(pos);
}

// The ends never beep, even when the page shows them already.
void Viewer_Window::First()
{
    Show_At(0);
}

void Viewer_Window::Last()
{
    Show_At(m_Browse.Show_Count() - 1);
}

void Viewer_Window::Show_At(int pos)
{
    if (m_Browse.Show_Count() == 0) {
        m_Prompts.Beep();
        return;
    }
    m_Browse.m_Show_Pos = pos;
    Show_Poem(pos);
    m_Page->show();
}

void Viewer_Window::Open_Page()
{
    if (m_Browse.Show_Count() == 0)
        return;
    m_Page->show();
    // The focus goes on to the page, not to the next button.
    if (m_Cover->hasFocus())
        m_Page->setFocus();
    m_Cover->setEnabled(false);
    Show_Poem(m_Browse.m_Show_Pos);
}

void Viewer_Window::Open_About()
{
    About_Dialog about(this);
    about.exec();
}

// However the dialog closed, the page at the browse position replaces the
// cover; with no poem there is no page, and the cover stays. The criteria
// are taken back before a choice in another library opens it, so that they
// stay with the library they searched.
void Viewer_Window::Open_Search()
{
    Viewer_Search_Dialog search(*m_Library, m_Find);
    QStringList others;
    for (const QString &path : m_Shelf.Paths()) {
        if (QFileInfo(path).canonicalFilePath() != m_Lib_Key)
            others.append(path);
    }
    m_Shelf_Search.Aim(others, m_Shelf.Dir());
    search.Search_Shelf(m_Shelf_Search, m_Shelf_Name);
    search.exec();
    m_Find = search.Criteria();
    m_Shelf_Search.m_Whole_Shelf = search.Whole_Shelf();
    if (const auto &choice = search.Chosen()) {
        m_Browse.m_List_Name.clear();
        // In another library once it is shown.
        if (!choice->m_Path.isEmpty()) {
            Start_Switch(choice->m_Path, *choice);
            return;
        }
        Browse_Choice(*choice);
    }
    Show_Chosen();
}

void Viewer_Window::Show_Chosen()
{
    Keep_Reader_List();
    if (m_Browse.Show_Count() == 0)
        return;
    m_Page->show();
    m_Cover->setEnabled(false);
    Show_Poem(m_Browse.m_Show_Pos);
}

// The poems a search chose, as far as the library still holds them: another
// library of the shelf may have changed since it was searched.
void Viewer_Window::Browse_Choice(const Viewer_Search_Dialog::Choice &choice)
{
    const int poems = m_Library->Index().Poem_Count();
    if (choice.m_List.isEmpty()) {
        m_Browse.Show_Whole_Library(poems);
        m_Browse.m_Show_Pos = choice.m_Poem < poems ? choice.m_Poem : 0;
        return;
    }
    QList<int> chosen;
    for (int poem : choice.m_List) {
        if (poem < poems)
            chosen.append(poem);
    }
    if (chosen.isEmpty())
        return;
    m_Browse.m_Show_List = chosen;
    m_Browse.m_Show_Pos = 0;
    m_Browse.m_List_Name.clear();
}

// The focused control gets each key first and passes the function keys on;
// Shift, Ctrl and Alt are not looked at.
void Viewer_Window::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1: Open_About(); break;
    case Qt::Key_F5: When_Indexed(&Viewer_Window::First); break;
    case Qt::Key_F6: When_Indexed(&Viewer_Window::Previous); break;
    case Qt::Key_F7: When_Indexed(&Viewer_Window::Next); break;
    case Qt::Key_F9: When_Indexed(&Viewer_Window::Random_Poem); break;
    case Qt::Key_F8: When_Indexed(&Viewer_Window::Last); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void Viewer_Window::closeEvent(QCloseEvent *event)
{
    m_Frame->Write_Now();
    m_Library->Close_Lib();
    event->accept();
}
