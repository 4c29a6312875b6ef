#include "viewer_window.h"

#include "about_dialog.h"
#include "control_factory.h"
#include "library_watch.h"
#include "messages.h"
#include "page_meter.h"
#include "page_script.h"
#include "page_view.h"
#include "picture_label.h"
#include "prompter.h"
#include "reading_store.h"
#include "shape_outline.h"
#include "shelf_dialog.h"
#include "twips.h"
#include "viewer_search_dialog.h"
#include "viewer_settings.h"
#include "window_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QShortcut>
#include <QThread>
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
    // The seed size is the smallest; a larger window gives the page the room.
    setMinimumSize(Seed_Size());
    resize(Seed_Size());

    // Created bottom first: the outlines lie under the buttons they frame,
    // and the page lies over the cover.
    auto *shape1 = new Shape_Outline(Qt::black, 2, this);
    shape1->setGeometry(Twips_Rect(5970, 315, 1350, 1710).adjusted(-1, -1, 1, 1));
    auto *shape2 = new Shape_Outline(Qt::white, 1, this);
    shape2->setGeometry(Twips_Rect(5970, 315, 1350, 1710));

    m_Cover = Picture_Area(QStringLiteral("Picture1"), QStringLiteral(":/pictures/cover.png"), QStringLiteral("封面"),
                           240, 1560, this);
    m_Page = new Page_View(this);
    m_Page->setObjectName(QStringLiteral("rText1"));
    m_Page->setAccessibleName(QStringLiteral("诗页"));
    m_Page->setGeometry(Twips_Rect(285, 1620, 5355, 3225));
    // Its type grows with it from this size on.
    m_Page->Set_Seed_Size(m_Page->size());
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

    m_Next_Button = Picture_Button(QStringLiteral("Down_But"), QStringLiteral(":/pictures/arrow_right.png"),
                                   QStringLiteral("下一首诗"), Twips_Rect(5100, 5055, 600, 345), this);
    m_Previous_Button = Picture_Button(QStringLiteral("Up_But"), QStringLiteral(":/pictures/arrow_left.png"),
                                       QStringLiteral("上一首诗"), Twips_Rect(4350, 5040, 600, 345), this);
    m_Calligraphy = Picture_Area(QStringLiteral("Picture2"), QStringLiteral(":/pictures/calligraphy.png"),
                                 QStringLiteral("书法"), 5955, 2265, this);
    m_Banner = Picture_Area(QStringLiteral("btpic1"), QStringLiteral(":/pictures/banner.png"),
                            QStringLiteral("Lyrevale"), 600, 240, this);
    m_Find_Button = Picture_Button(QStringLiteral("lyzz_but"), QStringLiteral(":/pictures/search.png"),
                                   QStringLiteral("唐诗查询"), Twips_Rect(6165, 1215, 975, 705), this);
    m_About_Button = Picture_Button(QStringLiteral("about_but"), QStringLiteral(":/pictures/heart.png"),
                                    QStringLiteral("关于"), Twips_Rect(6300, 450, 660, 645), this);
    m_Exit_Picture = Picture_Area(QStringLiteral("exitpic1"), QStringLiteral(":/pictures/exit.png"),
                                  QStringLiteral("退出Lyrevale"), 6420, 4980, this);
    m_Exit_Picture->setToolTip(QStringLiteral("退出Lyrevale"));
    m_Position = Caption(QStringLiteral("Browse_Position"), QString(), Twips_Rect(285, 5040, 3900, 345), this);
    m_Position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Position->hide();

    m_Page->raise();
    shape2->raise();

    // The cover keeps its own frame, five pixels wide, as it grows.
    m_Cover->Let_Grow(5);
    for (const auto &[control, keeps] :
         std::initializer_list<std::pair<QWidget *, Anchor>>{{shape1, Anchor::Top_Right},
                                                             {shape2, Anchor::Top_Right},
                                                             {m_About_Button, Anchor::Top_Right},
                                                             {m_Find_Button, Anchor::Top_Right},
                                                             {m_Banner, Anchor::Top_Centre},
                                                             {m_Calligraphy, Anchor::Middle_Right},
                                                             {m_Cover, Anchor::Grows},
                                                             {m_Page, Anchor::Grows},
                                                             {m_Position, Anchor::Bottom_Left},
                                                             {m_Previous_Button, Anchor::Bottom_Right},
                                                             {m_Next_Button, Anchor::Bottom_Right},
                                                             {m_Exit_Picture, Anchor::Bottom_Right}})
        m_Places.append(Place{control, control->geometry(), keeps});

    // Of the picture areas only the cover takes the focus, first, so that
    // Enter at start opens the poem and not the About box.
    m_Cover->setFocusPolicy(Qt::TabFocus);
    m_Cover->setFocus();
    setTabOrder(m_Cover, m_About_Button);
    setTabOrder(m_About_Button, m_Find_Button);
    setTabOrder(m_Find_Button, m_Previous_Button);
    setTabOrder(m_Previous_Button, m_Next_Button);
    setTabOrder(m_Next_Button, m_Page);

    connect(m_Next_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Viewer_Window::Next); });
    connect(m_Previous_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Viewer_Window::Previous); });
    connect(m_Cover, &Picture_Label::clicked, this, [this] { When_Indexed(&Viewer_Window::Open_Page); });
    connect(m_Exit_Picture, &Picture_Label::clicked, this, &QWidget::close);
    connect(m_About_Button, &QPushButton::clicked, this, &Viewer_Window::Open_About);
    connect(m_Find_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Viewer_Window::Open_Search); });
    // The keys take the paths of the exit picture and the search button.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, m_Find_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this, this, [this] { When_Indexed(&Viewer_Window::Open_Shelf); });
    // The turning keys are shortcuts, so that a focused button does not take
    // the arrows for moving the focus; the page takes a key first while it
    // still scrolls with it (Page_View::Scrolls_With).
    const auto turn = [this](std::initializer_list<Qt::Key> keys, void (Viewer_Window::*step)()) {
        auto *shortcut = new QShortcut(this);
        QList<QKeySequence> sequences;
        for (Qt::Key key : keys)
            sequences.append(QKeySequence(key));
        shortcut->setKeys(sequences);
        connect(shortcut, &QShortcut::activated, this, [this, step] { When_Indexed(step); });
    };
    turn({Qt::Key_Left, Qt::Key_PageUp}, &Viewer_Window::Previous);
    turn({Qt::Key_Right}, &Viewer_Window::Forward);
    turn({Qt::Key_PageDown}, &Viewer_Window::Next);
    turn({Qt::Key_Home}, &Viewer_Window::First);
    turn({Qt::Key_End}, &Viewer_Window::Last);
    new QShortcut(QKeySequence(Qt::Key_F11), this, this, [this] { When_Indexed(&Viewer_Window::Toggle_Full_Screen); });
    m_Escape_Key = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &Viewer_Window::Leave_Full_Screen);
    m_Escape_Key->setEnabled(false);
    // A frame that fits no screen now gives the seed size where the window
    // system puts it.
    if (const std::optional<QByteArray> geometry = m_Settings.Window_Geometry();
        geometry && Saved_Frame_Fits(*geometry))
        restoreGeometry(*geometry);
    m_Frame_Write.setSingleShot(true);
    m_Frame_Write.setInterval(Frame_Write_Wait);
    connect(&m_Frame_Write, &QTimer::timeout, this, [this] { m_Settings.Set_Window_Geometry(saveGeometry()); });
    Add_Companions();
}

QSize Viewer_Window::Seed_Size()
{
    return QSize(Px(7635), Px(5550));
}

// The page grows with the window; the banner stays centred above it, the
// buttons and pictures keep to the edges they stand by.
void Viewer_Window::Lay_Out()
{
    if (m_Alone) {
        const int margin = Px(240);
        m_Page->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
        return;
    }
    const int dx = width() - Seed_Size().width();
    const int dy = height() - Seed_Size().height();
    for (const Place &place : std::as_const(m_Places)) {
        QRect r = place.m_Seed;
        switch (place.m_Keeps) {
        case Anchor::Top_Left: break;
        case Anchor::Top_Right: r.translate(dx, 0); break;
        case Anchor::Middle_Right: r.translate(dx, dy / 2); break;
        case Anchor::Top_Centre: r.translate(dx / 2, 0); break;
        case Anchor::Bottom_Left: r.translate(0, dy); break;
        case Anchor::Bottom_Right: r.translate(dx, dy); break;
        case Anchor::Grows: r.adjust(0, 0, dx, dy); break;
        }
        place.m_Control->setGeometry(r);
    }
}

void Viewer_Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Lay_Out();
    if (isVisible())
        m_Frame_Write.start();
}

void Viewer_Window::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        m_Frame_Write.start();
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

Viewer_Window::~Viewer_Window()
{
    if (m_Indexer)
        m_Indexer->wait();
}

bool Viewer_Window::Load_Library()
{
    if (!Start_Library())
        return false;
    m_Indexer->wait();
    Take_Index();
    return true;
}

bool Viewer_Window::Start_Library()
{
    m_Page->hide();
    // Taken before the file is read: a change in between is read again.
    m_Read_Stamp = Stamp_Of(Lib_Path_At(m_Lib_Place));
    m_Indexing = std::make_unique<Ly_Library>();
    if (!m_Indexing->Open_Lib(m_Lib_Place)) {
        const Open_Problem problem = m_Indexing->m_Index.m_Lib_File.Problem();
        m_Indexing.reset();
        Explain_Open_Failure("lyview", problem);
        m_Prompts.Ask(nullptr, Error_Prompt(Open_Failure_Text(problem), QMessageBox::NoIcon));
        return false;
    }
    // The cover needs no index: the file is read and indexed beside the
    // first paint, its titles decoded there too for the remembered poem and
    // the search.
    Ly_Library *indexing = m_Indexing.get();
    m_Indexer = QThread::create([indexing] {
        indexing->Scan_Lib();
        indexing->m_Index.m_Poem_Title.All();
    });
    m_Indexer->setParent(this);
    connect(m_Indexer, &QThread::finished, this, &Viewer_Window::Take_Index);
    m_Indexer->start();
    return true;
}

void Viewer_Window::Take_Index()
{
    if (!m_Indexing)
        return;
    Install_Library(std::move(m_Indexing), m_Lib_Place, m_Read_Stamp);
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

bool Viewer_Window::Take_Up_Library(const QString &place, Open_Problem *problem)
{
    // Taken before the file is read: a change in between is read again.
    const Lib_Stamp stamp = Stamp_Of(Lib_Path_At(place));
    auto fresh = std::make_unique<Ly_Library>();
    if (!fresh->Open_Lib(place)) {
        *problem = fresh->m_Index.m_Lib_File.Problem();
        return false;
    }
    fresh->Scan_Lib();
    Install_Library(std::move(fresh), place, stamp);
    return true;
}

void Viewer_Window::Install_Library(std::unique_ptr<Ly_Library> fresh, const QString &place, const Lib_Stamp &stamp)
{
    const QString path = Lib_Path_At(place);
    if (!m_Lib_Key.isEmpty())
        m_Left.insert(m_Lib_Key, Left_Library{m_Reader_Poem, m_Reader_List, m_Find});
    m_Library->Close_Lib();
    m_Library = std::move(fresh);
    // The search's fold, made in the background once the index is there:
    // the first keystroke then finds it ready.
    m_Library->m_Index.m_Folded.Start(m_Library->m_Index);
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
        m_Browse.Show_Whole_Library(m_Library->m_Index.m_Poem_Count);
        m_Browse.m_Show_Pos = Remembered_Poem_Index();
        m_Reader_Poem.reset();
        if (m_Browse.Show_Count() > 0)
            m_Reader_Poem = Placed_Poem{Identity_Of(m_Library->m_Index, m_Browse.m_Show_Pos), m_Browse.m_Show_Pos};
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
    if (QFileInfo(path).canonicalFilePath() == m_Lib_Key)
        return true;
    Open_Problem problem;
    if (!Take_Up_Library(path, &problem)) {
        Explain_Open_Failure("lyview", problem);
        m_Prompts.Ask(this, Error_Prompt(Other_Lib_Failure_Text(problem), QMessageBox::Warning));
        return false;
    }
    if (m_Browse.Show_Count() == 0) {
        m_Position->hide();
        m_Cover->setEnabled(true);
    } else {
        Open_Page();
    }
    return true;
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
        entry->setEnabled(library.m_Poem_Count >= 0);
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

void Viewer_Window::Reread_Library()
{
    // A dialog open on the library reads it as it is; and a file that cannot
    // be opened now (being replaced) is looked at again. The library on the
    // page stays until the new one is read whole.
    const QString path = Lib_Path_At(m_Lib_Place);
    const Lib_Stamp stamp = Stamp_Of(path);
    auto fresh = std::make_unique<Ly_Library>();
    if (QApplication::activeModalWidget() || !fresh->Open_Lib(m_Lib_Place)) {
        m_Watch->Look_Later();
        return;
    }
    fresh->Scan_Lib();
    // What was indexed must be a whole library, not changed meanwhile.
    if (!m_Watch->May_Replace(fresh->m_Index.m_Lib_File.Read_All()) || Stamp_Of(path) != stamp) {
        m_Watch->Look_Later();
        return;
    }
    m_Library->Close_Lib();
    m_Library = std::move(fresh);
    // The search's fold of the new bytes, made beside the page.
    m_Library->m_Index.m_Folded.Start(m_Library->m_Index);
    m_Watch->Read_Now(stamp);
    m_Library_Trouble.clear();
    Follow_Reader_Place();
    emit Library_Reread();
}

void Viewer_Window::Follow_Reader_Place()
{
    const Lib_Index &index = m_Library->m_Index;
    QList<int> list;
    if (m_Reader_List) {
        const Poem_Finder finder(index);
        QSet<int> taken;
        for (const Placed_Poem &kept : std::as_const(*m_Reader_List)) {
            const std::optional<int> poem = finder.Find(kept.m_Poem, kept.m_Place);
            if (poem && !taken.contains(*poem)) {
                taken.insert(*poem);
                list.append(*poem);
            }
        }
    }
    // The whole library stays whole; nothing left of a search gives it
    // again, and the search's list comes back with its poems.
    if (list.isEmpty())
        m_Browse.Show_Whole_Library(index.m_Poem_Count);
    else
        m_Browse.m_Show_List = list;
    const std::optional<int> poem
        = m_Reader_Poem ? Find_Poem(index, m_Reader_Poem->m_Poem, m_Reader_Poem->m_Place) : std::nullopt;
    const qsizetype found = poem ? m_Browse.m_Show_List.indexOf(*poem) : -1;
    // A poem gone leaves the page at its place in the list.
    if (found >= 0)
        m_Browse.m_Show_Pos = int(found);
    else if (m_Browse.m_Show_Pos >= m_Browse.Show_Count())
        m_Browse.m_Show_Pos = qMax(0, m_Browse.Show_Count() - 1);
    if (m_Browse.Show_Count() == 0) {
        // No poem now: the cover, until the poems come back.
        m_Page_Put_Away = m_Page_Put_Away || !Page_Hidden();
        m_Page->hide();
        m_Position->hide();
        m_Cover->setEnabled(true);
    } else if (!Page_Hidden() || m_Page_Put_Away) {
        m_Page_Put_Away = false;
        m_Page->show();
        m_Cover->setEnabled(false);
        Show_Poem(m_Browse.m_Show_Pos, found >= 0 ? Place_Change::Moves : Place_Change::Stays);
    }
}

void Viewer_Window::Keep_Reader_List()
{
    const Lib_Index &index = m_Library->m_Index;
    if (m_Browse.Show_Count() == index.m_Poem_Count) {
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
    return Find_Poem(m_Library->m_Index, Poem_Identity{kept->m_Title, kept->m_Author}, kept->m_Place).value_or(0);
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
    if (!m_Library->Read_Poem(m_Browse.m_Show_List[pos]))
        return;
    // Without OpenCC the page shows the stored text, and the setting stays.
    const Page_Script script = m_Converter.Available() ? m_Settings.Script() : Page_Script::Stored;
    m_Page->Set_Script(script);
    const int poem = m_Browse.m_Show_List[pos];
    Keep_Shown(poem);
    Poem_Page page = Page_Of(m_Library->m_Record, script, m_Converter);
    m_Script_Note = Script_Note(script, page.m_As_Stored);
    if (m_Page->Meter_Shown()) {
        m_Tones.Load();
        if (const Tone_Readings *readings = m_Tones.Readings())
            page = With_Meter(std::move(page), m_Library->m_Record.m_Cat, *readings,
                              m_Converter.Available() ? &m_Converter : nullptr);
    }
    m_Page->Show_Page(Dressed_Page(std::move(page)));
    if (change == Place_Change::Moves) {
        const Poem_Identity identity = Identity_Of(m_Library->m_Index, poem);
        m_Reader_Poem = Placed_Poem{identity, poem};
        m_Settings.Set_Last_Poem(m_Lib_Key, {identity.m_Title, identity.m_Author, poem});
    }
    Show_Position(pos);
}

// "3 / 29", and after a search that chose fewer poems than the library
// holds, that the list is the search's; the script when it is not 原文.
void Viewer_Window::Show_Position(int pos)
{
    QString text = QStringLiteral("%1 / %2").arg(pos + 1).arg(m_Browse.Show_Count());
    // "全宋词 · 3 / 21053" when the shelf holds other libraries.
    if (!m_Shelf_Name.isEmpty())
        text = m_Shelf_Name + QStringLiteral(" · ") + text;
    if (!m_Browse.m_List_Name.isEmpty())
        text += QStringLiteral("（%1，全库%2首）").arg(m_Browse.m_List_Name).arg(m_Library->m_Index.m_Poem_Count);
    else if (m_Browse.Show_Count() < m_Library->m_Index.m_Poem_Count)
        text += QStringLiteral("（查询所选，全库%1首）").arg(m_Library->m_Index.m_Poem_Count);
    text += m_Script_Note;
    if (!m_Library_Trouble.isEmpty())
        text += QStringLiteral("（%1）").arg(m_Library_Trouble);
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
// cover; with no poem there is no page, and the cover stays.
void Viewer_Window::Open_Search()
{
    Viewer_Search_Dialog search(*m_Library, m_Find, m_Browse);
    QStringList others;
    for (const QString &path : m_Shelf.Paths()) {
        if (QFileInfo(path).canonicalFilePath() != m_Lib_Key)
            others.append(path);
    }
    m_Shelf_Search.Aim(others, m_Shelf.Dir());
    search.Search_Shelf(m_Shelf_Search, m_Shelf_Name);
    if (search.exec() == QDialog::Accepted)
        m_Browse.m_List_Name.clear();
    if (const auto &other = search.Chosen_Other()) {
        Show_Other_Choice(*other);
        return;
    }
    Keep_Reader_List();
    if (m_Browse.Show_Count() == 0)
        return;
    m_Page->show();
    m_Cover->setEnabled(false);
    Show_Poem(m_Browse.m_Show_Pos);
}

// A hit chosen in another library of the shelf: that library shown, and
// its poems chosen, as far as it still holds them.
void Viewer_Window::Show_Other_Choice(const Viewer_Search_Dialog::Other_Choice &choice)
{
    if (!Switch_Library(choice.m_Path))
        return;
    const int poems = m_Library->m_Index.m_Poem_Count;
    if (choice.m_List.isEmpty()) {
        m_Browse.Show_Whole_Library(poems);
        m_Browse.m_Show_Pos = choice.m_Poem < poems ? choice.m_Poem : 0;
    } else {
        QList<int> chosen;
        for (int poem : choice.m_List) {
            if (poem < poems)
                chosen.append(poem);
        }
        if (!chosen.isEmpty()) {
            m_Browse.m_Show_List = chosen;
            m_Browse.m_Show_Pos = 0;
            m_Browse.m_List_Name.clear();
        }
    }
    Keep_Reader_List();
    if (m_Browse.Show_Count() == 0)
        return;
    m_Page->show();
    m_Cover->setEnabled(false);
    Show_Poem(m_Browse.m_Show_Pos);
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
    m_Frame_Write.stop();
    m_Settings.Set_Window_Geometry(saveGeometry());
    m_Library->Close_Lib();
    event->accept();
}
