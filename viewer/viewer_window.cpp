#include "viewer_window.h"

#include "about_dialog.h"
#include "control_factory.h"
#include "library_watch.h"
#include "messages.h"
#include "page_document.h"
#include "page_script.h"
#include "page_view.h"
#include "picture_label.h"
#include "prompter.h"
#include "shape_outline.h"
#include "stand_in.h"
#include "twips.h"
#include "viewer_search_dialog.h"
#include "viewer_settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTimer>

Viewer_Window::Viewer_Window(const QString &lib_place, Prompter &prompter, Viewer_Settings *settings, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      Own_Settings(settings ? nullptr : std::make_unique<Viewer_Settings>()),
      Settings(settings ? *settings : *Own_Settings), Lib_Place(lib_place), Prompts(prompter)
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

    Cover = Picture_Area(QStringLiteral("Picture1"), QStringLiteral(":/pictures/cover.png"), QStringLiteral("封面"),
                         240, 1560, this);
    Page = new Page_View(this);
    Page->setObjectName(QStringLiteral("rText1"));
    Page->setAccessibleName(QStringLiteral("诗页"));
    Page->setGeometry(Twips_Rect(285, 1620, 5355, 3225));
    Page->Set_Zoom_Percent(Settings.Zoom_Percent());
    connect(Page, &Page_View::Zoomed, this, [this](int percent) { Settings.Set_Zoom_Percent(percent); });
    Page->Set_Direction(Settings.Direction());
    connect(Page, &Page_View::Direction_Chosen, this,
            [this](Page_Direction direction) { Settings.Set_Direction(direction); });
    Find.Either_Script = &Converter;
    Page->Set_Converter(&Converter);
    connect(Page, &Page_View::Script_Chosen, this, [this](Page_Script script) {
        Settings.Set_Script(script);
        Show_Poem(Browse.Show_Pos);
    });
    connect(Page, &Page_View::Random_Asked, this, &Viewer_Window::Random_Poem);

    Next_Button = Picture_Button(QStringLiteral("Down_But"), QStringLiteral(":/pictures/arrow_right.png"),
                                 QStringLiteral("下一首诗"), Twips_Rect(5100, 5055, 600, 345), this);
    Previous_Button = Picture_Button(QStringLiteral("Up_But"), QStringLiteral(":/pictures/arrow_left.png"),
                                     QStringLiteral("上一首诗"), Twips_Rect(4350, 5040, 600, 345), this);
    Calligraphy = Picture_Area(QStringLiteral("Picture2"), QStringLiteral(":/pictures/calligraphy.png"),
                               QStringLiteral("书法"), 5955, 2265, this);
    Banner = Picture_Area(QStringLiteral("btpic1"), QStringLiteral(":/pictures/banner.png"), QStringLiteral("Lyrevale"),
                          600, 240, this);
    Find_Button = Picture_Button(QStringLiteral("lyzz_but"), QStringLiteral(":/pictures/search.png"),
                                 QStringLiteral("唐诗查询"), Twips_Rect(6165, 1215, 975, 705), this);
    About_Button = Picture_Button(QStringLiteral("about_but"), QStringLiteral(":/pictures/heart.png"),
                                  QStringLiteral("关于"), Twips_Rect(6300, 450, 660, 645), this);
    Exit_Picture = Picture_Area(QStringLiteral("exitpic1"), QStringLiteral(":/pictures/exit.png"),
                                QStringLiteral("退出Lyrevale"), 6420, 4980, this);
    Exit_Picture->setToolTip(QStringLiteral("退出Lyrevale"));
    Position = Caption(QStringLiteral("Browse_Position"), QString(), Twips_Rect(285, 5040, 3900, 345), this);
    Position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Position->hide();

    Page->raise();
    shape2->raise();

    Cover->Let_Grow();
    for (const auto &[control, keeps] :
         std::initializer_list<std::pair<QWidget *, Anchor>>{{shape1, Anchor::Top_Right},
                                                             {shape2, Anchor::Top_Right},
                                                             {About_Button, Anchor::Top_Right},
                                                             {Find_Button, Anchor::Top_Right},
                                                             {Banner, Anchor::Top_Centre},
                                                             {Calligraphy, Anchor::Middle_Right},
                                                             {Cover, Anchor::Grows},
                                                             {Page, Anchor::Grows},
                                                             {Position, Anchor::Bottom_Left},
                                                             {Previous_Button, Anchor::Bottom_Right},
                                                             {Next_Button, Anchor::Bottom_Right},
                                                             {Exit_Picture, Anchor::Bottom_Right}})
        Places.append(Place{control, control->geometry(), keeps});

    // The picture areas take no focus.
    setTabOrder(About_Button, Find_Button);
    setTabOrder(Find_Button, Previous_Button);
    setTabOrder(Previous_Button, Next_Button);
    setTabOrder(Next_Button, Page);

    connect(Next_Button, &QPushButton::clicked, this, &Viewer_Window::Next);
    connect(Previous_Button, &QPushButton::clicked, this, &Viewer_Window::Previous);
    connect(Cover, &Picture_Label::clicked, this, &Viewer_Window::Open_Page);
    connect(Exit_Picture, &Picture_Label::clicked, this, &QWidget::close);
    connect(About_Button, &QPushButton::clicked, this, &Viewer_Window::Open_About);
    connect(Find_Button, &QPushButton::clicked, this, &Viewer_Window::Open_Search);
    // The keys take the paths of the exit picture and the search button.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, Find_Button, &QPushButton::click);
    // The turning keys are shortcuts, so that a focused button does not take
    // the arrows for moving the focus; the page takes a key first while it
    // still scrolls with it (Page_View::Scrolls_With).
    const auto turn = [this](std::initializer_list<Qt::Key> keys, void (Viewer_Window::*step)()) {
        auto *shortcut = new QShortcut(this);
        QList<QKeySequence> sequences;
        for (Qt::Key key : keys)
            sequences.append(QKeySequence(key));
        shortcut->setKeys(sequences);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    turn({Qt::Key_Left, Qt::Key_PageUp}, &Viewer_Window::Previous);
    turn({Qt::Key_Right, Qt::Key_PageDown}, &Viewer_Window::Next);
    turn({Qt::Key_Home}, &Viewer_Window::First);
    turn({Qt::Key_End}, &Viewer_Window::Last);
    new QShortcut(QKeySequence(Qt::Key_F11), this, this, &Viewer_Window::Toggle_Full_Screen);
    Escape_Key = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &Viewer_Window::Leave_Full_Screen);
    Escape_Key->setEnabled(false);
    if (const std::optional<QByteArray> geometry = Settings.Window_Geometry())
        restoreGeometry(*geometry);
}

QSize Viewer_Window::Seed_Size()
{
    return QSize(Px(7635), Px(5550));
}

// The page grows with the window; the banner stays centred above it, the
// buttons and pictures keep to the edges they stand by.
void Viewer_Window::Lay_Out()
{
    if (Alone) {
        const int margin = Px(240);
        Page->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
        return;
    }
    const int dx = width() - Seed_Size().width();
    const int dy = height() - Seed_Size().height();
    for (const Place &place : std::as_const(Places)) {
        QRect r = place.Seed;
        switch (place.Keeps) {
        case Anchor::Top_Left: break;
        case Anchor::Top_Right: r.translate(dx, 0); break;
        case Anchor::Middle_Right: r.translate(dx, dy / 2); break;
        case Anchor::Top_Centre: r.translate(dx / 2, 0); break;
        case Anchor::Bottom_Left: r.translate(0, dy); break;
        case Anchor::Bottom_Right: r.translate(dx, dy); break;
        case Anchor::Grows: r.adjust(0, 0, dx, dy); break;
        }
        place.Control->setGeometry(r);
    }
}

void Viewer_Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Lay_Out();
}

void Viewer_Window::Toggle_Full_Screen()
{
    if (Alone) {
        Leave_Full_Screen();
        return;
    }
    // The page alone needs a page: the cover gives way to it.
    if (Page_Hidden()) {
        if (Browse.Last_Show < 0)
            return;
        Open_Page();
    }
    Hidden_For_Page.clear();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != Page && child->isVisible()) {
            Hidden_For_Page.append(child);
            child->hide();
        }
    }
    Alone = true;
    Escape_Key->setEnabled(true);
    Settings.Set_Full_Screen(true);
    showFullScreen();
    Lay_Out();
    Page->setFocus();
}

void Viewer_Window::Leave_Full_Screen()
{
    if (!Alone)
        return;
    Alone = false;
    Escape_Key->setEnabled(false);
    Settings.Set_Full_Screen(false);
    showNormal();
    for (QWidget *child : std::as_const(Hidden_For_Page))
        child->show();
    Hidden_For_Page.clear();
    Lay_Out();
}

Viewer_Window::~Viewer_Window() = default;

bool Viewer_Window::Load_Library()
{
    Page->hide();
    // Taken before the file is read: a change in between is read again.
    const Lib_Stamp stamp = Stamp_Of(Lib_Path_At(Lib_Place));
    if (!Library.Open_Lib(Lib_Place)) {
        const Open_Problem &problem = Library.Index.Lib_File.Problem();
        Explain_Open_Failure("lyview", problem);
        Prompts.Ask(nullptr, Error_Prompt(Open_Failure_Text(problem), QMessageBox::NoIcon));
        return false;
    }
    Library.Scan_Lib();
    const Lib_Index &index = Library.Index;
    Browse.Show_List.resize(index.Last_Poem + 1);
    for (int i = 0; i <= index.Last_Poem; ++i)
        Browse.Show_List[i] = i;
    Browse.Last_Show = index.Last_Poem;
    Lib_Key = QFileInfo(Lib_Path_At(Lib_Place)).canonicalFilePath();
    // The browse list is the whole library, so a poem's index is its position.
    Browse.Show_Pos = Remembered_Poem_Index();
    Watch = new Library_Watch(Lib_Path_At(Lib_Place), this);
    Watch->Read_Now(stamp);
    connect(Watch, &Library_Watch::Changed, this, &Viewer_Window::Reread_Library);
    // The page alone as the last run left it, once the window shows.
    if (Settings.Full_Screen())
        QTimer::singleShot(0, this, [this] {
            if (!Alone)
                Toggle_Full_Screen();
        });
    return true;
}

namespace {

QString Poem_Key(const Lib_Index &index, int i)
{
    return index.Poem_Title[i] + u'\x1f' + index.Poem_Author[i];
}

QList<int> Whole_Library(const Lib_Index &index)
{
    QList<int> list(index.Last_Poem + 1);
    for (int i = 0; i <= index.Last_Poem; ++i)
        list[i] = i;
    return list;
}

} // namespace

void Viewer_Window::Reread_Library()
{
    // A dialog open on the library reads it as it is; and a file that cannot
    // be opened now (being replaced) is looked at again.
    const QString path = Lib_Path_At(Lib_Place);
    Line_File probe;
    if (QApplication::activeModalWidget() || !probe.Open(path)) {
        Watch->Look_Later();
        return;
    }
    probe.Close();
    const Lib_Stamp stamp = Stamp_Of(path);
    const Lib_Index &index = Library.Index;
    const bool whole_list = Browse.Last_Show == index.Last_Poem;
    QStringList kept;
    for (int i = 0; i <= Browse.Last_Show; ++i)
        kept.append(Poem_Key(index, Browse.Show_List[i]));
    const QString shown = kept.value(Browse.Show_Pos);

    Library.Close_Lib();
    if (!Library.Open_Lib(Lib_Place)) {
        Watch->Look_Later();
        return;
    }
    Library.Scan_Lib();
    Watch->Read_Now(stamp);
    // The search in either script folds the new texts at its next run.
    Find.Folded = {};
    QHash<QString, int> poem_of;
    for (int i = Library.Index.Last_Poem; i >= 0; --i)
        poem_of.insert(Poem_Key(Library.Index, i), i);

    QList<int> list;
    if (!whole_list) {
        for (const QString &key : std::as_const(kept)) {
            if (poem_of.contains(key))
                list.append(poem_of.value(key));
        }
    }
    // The whole library stays whole; nothing left of a search gives it again.
    if (list.isEmpty())
        list = Whole_Library(Library.Index);
    Browse.Show_List = list;
    Browse.Last_Show = int(list.size()) - 1;
    // A poem gone leaves the page at its place in the list.
    const qsizetype found = poem_of.contains(shown) ? list.indexOf(poem_of.value(shown)) : -1;
    if (found >= 0)
        Browse.Show_Pos = int(found);
    else if (Browse.Show_Pos > Browse.Last_Show)
        Browse.Show_Pos = qMax(0, Browse.Last_Show);
    if (Browse.Last_Show < 0) {
        // The library is empty now: the cover again.
        Page->hide();
        Position->hide();
        Cover->setEnabled(true);
    } else if (!Page_Hidden()) {
        Show_Poem(Browse.Show_Pos);
    }
    emit Library_Reread();
}

// Of the poems with the remembered title and author, the one nearest the
// remembered place: the library may have changed since.
int Viewer_Window::Remembered_Poem_Index()
{
    const std::optional<Remembered_Poem> kept = Settings.Last_Poem(Lib_Key);
    if (!kept)
        return 0;
    const Lib_Index &index = Library.Index;
    int best = -1;
    for (int i = 0; i <= index.Last_Poem; ++i) {
        if (index.Poem_Title[i] != kept->Title || (best >= 0 && qAbs(i - kept->Place) >= qAbs(best - kept->Place)))
            continue;
        if (Library.Read_Poem(i, Poem_Form::Viewer) && Library.Record.Author == kept->Author)
            best = i;
    }
    return best < 0 ? 0 : best;
}

void Viewer_Window::Show_Poem(int pos)
{
    if (pos < 0 || pos >= Browse.Show_List.size())
        return;
    if (!Library.Read_Poem(Browse.Show_List[pos], Poem_Form::Viewer))
        return;
    // Without OpenCC the page shows the stored text, and the setting stays.
    const Page_Script script = Converter.Available() ? Settings.Script() : Page_Script::Stored;
    Page->Set_Script(script);
    // The page, its copy and its print show what the stand-ins stand for.
    const Poem_Record shown = Poem_In_Script(With_Originals(Library.Record), script, Converter);
    Text_RTF = Page_Document(shown);
    Page->Show_Document(Text_RTF, Poem_Text(shown), Forms_For(shown, script, Converter));
    const int poem = Browse.Show_List[pos];
    Settings.Set_Last_Poem(Lib_Key, {Library.Index.Poem_Title[poem], Library.Record.Author, poem});
    Show_Position(pos);
}

// "3 / 29", and after a search that chose fewer poems than the library
// holds, that the list is the search's.
void Viewer_Window::Show_Position(int pos)
{
    QString text = QStringLiteral("%1 / %2").arg(pos + 1).arg(Browse.Last_Show + 1);
    if (Browse.Last_Show < Library.Index.Last_Poem)
        text += QStringLiteral("（查询所选，全库%1首）").arg(Library.Index.Last_Poem + 1);
    Position->setText(text);
    Position->setAccessibleName(text);
    Position->show();
}

bool Viewer_Window::Page_Hidden() const
{
    return Page->isHidden();
}

void Viewer_Window::Show_Page_If_Hidden()
{
    if (Page_Hidden()) {
        Show_Poem(Browse.Show_Pos);
        Page->show();
    }
}

void Viewer_Window::Next()
{
    // With no poem there is no page to show: the cover stays.
    if (Browse.Last_Show < 0) {
        Prompts.Beep();
        return;
    }
    Show_Page_If_Hidden();
    if (Browse.Show_Pos < Browse.Last_Show) {
        ++Browse.Show_Pos;
        Show_Poem(Browse.Show_Pos);
    } else {
        Prompts.Beep();
    }
}

void Viewer_Window::Previous()
{
    if (Browse.Last_Show < 0) {
        Prompts.Beep();
        return;
    }
    Show_Page_If_Hidden();
    if (Browse.Show_Pos > 0) {
        --Browse.Show_Pos;
        Show_Poem(Browse.Show_Pos);
    } else {
        Prompts.Beep();
    }
}

void Viewer_Window::Random_Poem()
{
    if (Browse.Last_Show < 1) {
        Prompts.Beep();
        return;
    }
    // One of the other positions, each as likely.
    int pos = QRandomGenerator::global()->bounded(Browse.Last_Show);
    if (pos >= Browse.Show_Pos)
        ++pos;
    Browse.Show_Pos = pos;
    Show_Poem(pos);
    Page->show();
}

// The ends are reached by one step from beside them, so that neither beeps.
void Viewer_Window::First()
{
    if (Browse.Last_Show >= 0)
        Browse.Show_Pos = 1;
    Previous();
}

void Viewer_Window::Last()
{
    if (Browse.Last_Show >= 0)
        Browse.Show_Pos = Browse.Last_Show - 1;
    Next();
}

void Viewer_Window::Open_Page()
{
    if (Browse.Last_Show < 0)
        return;
    Page->show();
    Cover->setEnabled(false);
    Show_Poem(Browse.Show_Pos);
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
    Viewer_Search_Dialog search(Library, Find, Browse);
    search.exec();
    if (Browse.Last_Show < 0)
        return;
    Page->show();
    Cover->setEnabled(false);
    Show_Poem(Browse.Show_Pos);
}

// The focused control gets each key first and passes the function keys on;
// Shift, Ctrl and Alt are not looked at.
void Viewer_Window::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1: Open_About(); break;
    case Qt::Key_F5: First(); break;
    case Qt::Key_F6: Previous(); break;
    case Qt::Key_F7: Next(); break;
    case Qt::Key_F9: Random_Poem(); break;
    case Qt::Key_F8: Last(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void Viewer_Window::closeEvent(QCloseEvent *event)
{
    Settings.Set_Window_Geometry(saveGeometry());
    Library.Close_Lib();
    event->accept();
}
