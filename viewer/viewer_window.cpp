#include "viewer_window.h"

#include "about_dialog.h"
#include "control_factory.h"
#include "page_document.h"
#include "page_renderer.h"
#include "picture_label.h"
#include "prompter.h"
#include "search_dialog.h"
#include "shape_outline.h"
#include "song_font.h"
#include "twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

Lyview_Frm1::Lyview_Frm1(const QString &lib_place, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      Lib_Place(lib_place), Prompts(prompter)
{
    setObjectName(QStringLiteral("lyview_frm1"));
    setWindowTitle(QStringLiteral("Lyrevale"));
    Set_Program_Icon(this);
    setFixedSize(Px(7635), Px(5550));

    // Created bottom first: the outlines lie under the buttons they frame,
    // and the page lies over the cover.
    auto *shape1 = new Shape_Outline(Qt::black, 2, this);
    shape1->setGeometry(Twips_Rect(5970, 315, 1350, 1710).adjusted(-1, -1, 1, 1));
    auto *shape2 = new Shape_Outline(Qt::white, 1, this);
    shape2->setGeometry(Twips_Rect(5970, 315, 1350, 1710));

    Picture1 = Picture_Area(QStringLiteral("Picture1"), QStringLiteral(":/pictures/cover.png"),
                            QStringLiteral("封面"), 240, 1560, this);
    rText1 = new QTextEdit(this);
    rText1->setObjectName(QStringLiteral("rText1"));
    rText1->setAccessibleName(QStringLiteral("诗页"));
    rText1->setReadOnly(true);
    rText1->setGeometry(Twips_Rect(285, 1620, 5355, 3225));
    rText1->document()->setDefaultFont(Song_Font(12));
    QPalette page = rText1->palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    rText1->setPalette(page);

    Down_But = Picture_Button(QStringLiteral("Down_But"), QStringLiteral(":/pictures/arrow_right.png"),
                              QStringLiteral("下一首诗"), Twips_Rect(5100, 5055, 600, 345), this);
    Up_But = Picture_Button(QStringLiteral("Up_But"), QStringLiteral(":/pictures/arrow_left.png"),
                            QStringLiteral("上一首诗"), Twips_Rect(4350, 5040, 600, 345), this);
    Picture2 = Picture_Area(QStringLiteral("Picture2"), QStringLiteral(":/pictures/calligraphy.png"),
                            QStringLiteral("书法"), 5955, 2265, this);
    btpic1 = Picture_Area(QStringLiteral("btpic1"), QStringLiteral(":/pictures/banner.png"),
                          QStringLiteral("Lyrevale"), 600, 240, this);
    lyzz_but = Picture_Button(QStringLiteral("lyzz_but"), QStringLiteral(":/pictures/search.png"),
                              QStringLiteral("唐诗查询"), Twips_Rect(6165, 1215, 975, 705), this);
    about_but = Picture_Button(QStringLiteral("about_but"), QStringLiteral(":/pictures/heart.png"),
                               QStringLiteral("关于"), Twips_Rect(6300, 450, 660, 645), this);
    exitpic1 = Picture_Area(QStringLiteral("exitpic1"), QStringLiteral(":/pictures/exit.png"),
                            QStringLiteral("退出Lyrevale"), 6420, 4980, this);
    exitpic1->setToolTip(QStringLiteral("退出Lyrevale"));

    rText1->raise();
    shape2->raise();

    // Tab order: about_but, lyzz_but, Up_But, Down_But, rText1; the
    // picture areas take no focus.
    setTabOrder(about_but, lyzz_but);
    setTabOrder(lyzz_but, Up_But);
    setTabOrder(Up_But, Down_But);
    setTabOrder(Down_But, rText1);

    connect(Down_But, &QPushButton::clicked, this, &Lyview_Frm1::Next);
    connect(Up_But, &QPushButton::clicked, this, &Lyview_Frm1::Previous);
    connect(Picture1, &Picture_Label::clicked, this, &Lyview_Frm1::Cover_Click);
    connect(exitpic1, &Picture_Label::clicked, this, &QWidget::close);
    connect(about_but, &QPushButton::clicked, this, &Lyview_Frm1::Open_About);
    connect(lyzz_but, &QPushButton::clicked, this, &Lyview_Frm1::Open_Search);
}

Lyview_Frm1::~Lyview_Frm1() = default;

bool Lyview_Frm1::Form_Load()
{
    rText1->hide();
    if (!Library.Open_Lib(Lib_Place)) {
        Prompts.Ask(nullptr, Error_Prompt(Open_Error_Text, QMessageBox::NoIcon));
        return false;
    }
    Library.Scan_Lib();
    const Lib_Index &index = Library.Index;
    if (index.Overflowed())
        Prompts.Ask(nullptr, Error_Prompt(Overflow_Message(index)));
    for (qint16 i = 0; i <= index.Last_Poem; ++i)
        Browse.Show_List[i] = i;
    Browse.Show_Pos = 0;
    Browse.Last_Show = index.Last_Poem;
    return true;
}

void Lyview_Frm1::Show_Poem(qint16 pos)
{
    if (pos < 0 || pos >= Max_Poems)
        return;
    if (!Library.Read_Poem(Browse.Show_List[pos], Poem_Form::Viewer))
        return;
    Text_RTF = Page_Document(Library.Record);
    Render_Page(Text_RTF, rText1->document());
}

bool Lyview_Frm1::Page_Hidden() const
{
    return rText1->isHidden();
}

void Lyview_Frm1::Show_Page_If_Hidden()
{
    if (Page_Hidden()) {
        Show_Poem(Browse.Show_Pos);
        rText1->show();
    }
}

void Lyview_Frm1::Next()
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

void Lyview_Frm1::Previous()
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

void Lyview_Frm1::Cover_Click()
{
    if (Browse.Last_Show < 0)
        return;
    rText1->show();
    Picture1->setEnabled(false);
    Show_Poem(Browse.Show_Pos);
}

void Lyview_Frm1::Open_About()
{
    Frm_About about(this);
    about.exec();
}

// However the dialog closed, the page at the browse position replaces the
// cover; with no poem there is no page, and the cover stays.
void Lyview_Frm1::Open_Search()
{
    Frm_LyXX search(Library, Find, Browse);
    search.exec();
    if (Browse.Last_Show < 0)
        return;
    rText1->show();
    Picture1->setEnabled(false);
    Show_Poem(Browse.Show_Pos);
}

// The focused control gets each key first and passes the function keys on;
// Shift, Ctrl and Alt are not looked at.
void Lyview_Frm1::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        Open_About();
        break;
    case Qt::Key_F5:
        if (Browse.Last_Show >= 0)
            Browse.Show_Pos = 1;
        Previous();
        break;
    case Qt::Key_F6:
        Previous();
        break;
    case Qt::Key_F7:
        Next();
        break;
    case Qt::Key_F8:
        if (Browse.Last_Show >= 0)
            Browse.Show_Pos = qint16(Browse.Last_Show - 1);
        Next();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void Lyview_Frm1::closeEvent(QCloseEvent *event)
{
    Library.Close_Lib();
    event->accept();
}
