/*
 * Lets the reader narrow the poems and turns the result into the list the viewer browses.
 * Disp_List shows the titles of the hits in Find, and row i of List1 stands for Find.Hit_List[i],
 * which the buttons rely on. "选择" browses the selected hits, "选择全部" all hits, and "转到" the whole
 * library, opened at one hit. Those three fill Browse.Show_List, set Last_Show to its last index
 * and Show_Pos to the place to start, then accept; cancelling leaves Browse as it was.
 */
#include "search_dialog.h"

#include "browse_state.h"
#include "control_factory.h"
#include "find_state.h"
#include "lib_reader.h"
#include "song_font.h"
#include "twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The viewer's captions and buttons are in 宋体 too; its text boxes are not.
QLabel *Song_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    QLabel *label = Field_Label(name, text, place, parent);
    label->setFont(Song_Font(10.5));
    return label;
}

QPushButton *Song_Button(const QString &name, const QString &caption, const QRect &place, QWidget *parent)
{
    QPushButton *button = Command_Button(name, caption, place, parent);
    // Set after Command_Button returns, so this font replaces one set there.
    button->setFont(Song_Font(10.5));
    return button;
}

} // namespace

Frm_LyXX::Frm_LyXX(Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent)
    : Search_Criteria(library, find, parent), Browse(browse)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this);
    setFixedSize(Px(5370), Px(3705));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("查询结果"));
    List1->setFont(Song_Font(10.5));
    // Ctrl and Shift can pick several rows, which Command1_Click then gathers.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setGeometry(Twips_Rect(240, 120, 3105, 2370));

    // Each label is made before its box, because the box's factory call takes the label.
    Label4 = Song_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 150, 735, 255), this);
    Combo1 = Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 390, 1215, 330), Label4, this);
    Label5 = Song_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 840, 735, 255), this);
    Combo2 = Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1080, 1215, 330), Label5, this);
    Command1 = Song_Button(QStringLiteral("Command1"), QStringLiteral("选择"),
                           Twips_Rect(3720, 1605, 1215, 405), this);
    Command2 = Song_Button(QStringLiteral("Command2"), QStringLiteral("取消"),
                           Twips_Rect(3720, 2130, 1215, 405), this);
    Command3 = Song_Button(QStringLiteral("Command3"), QStringLiteral("选择全部"),
                           Twips_Rect(3720, 2640, 1215, 405), this);
    Command4 = Song_Button(QStringLiteral("Command4"), QStringLiteral("转到"),
                           Twips_Rect(3720, 3165, 1215, 405), this);
    Label2 = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2700, 615, 255), this);
    Text1 = Line_Box(QStringLiteral("Text1"), Twips_Rect(960, 2700, 2355, 300), Label2, this);
    Label3 = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(225, 3240, 615, 255), this);
    Text2 = Line_Box(QStringLiteral("Text2"), Twips_Rect(945, 3240, 2370, 270), Label3, this);

    // Qt's default tab order is the order of creation, which would put the four buttons before
    // Text1 and Text2. This chain takes the reader through all the criteria first.
    setTabOrder(List1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    List1->setFocus();

    // The criteria controls must exist by now: Combo1, Combo2, Text1 and Text2 belong to the base
    // class but are created above.
    Connect_Criteria();
    connect(List1, &QListWidget::itemSelectionChanged, this, &Frm_LyXX::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Frm_LyXX::List1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &Frm_LyXX::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frm_LyXX::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frm_LyXX::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Frm_LyXX::Command4_Click);

    // Comes last, when every control is made and connected. Disp_List uses List1 and three of the
    // buttons, so it must not run any earlier.
    Form_Load();
}

void Frm_LyXX::Disp_List()
{
    List1->clear();
    List1->addItems(Hit_Titles());
    // A refilled list has no selection, so the two buttons that need one are off until List1_Click
    // turns them on.
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    // Last_Hit is the index of the last hit, not a count; -1 means there are none.
    Command3->setEnabled(Find.Last_Hit != -1);
}

// "选择" and "转到" need a selected title; "选择全部" only hits.
void Frm_LyXX::List1_Click()
{
    const bool any = !List1->selectedItems().isEmpty();
    Command1->setEnabled(any);
    Command4->setEnabled(any);
}

void Frm_LyXX::List1_DblClick()
{
    Command4_Click();
}

void Frm_LyXX::Command1_Click()
{
    // Last_Show serves as a count during the loop and becomes the last index after it. With rows 1
    // and 4 selected, Show_List gets Hit_List[1] and Hit_List[4], and Last_Show goes from 2 to 1.
    // The poems keep the order of the list, whatever order they were selected in. An empty
    // selection would leave -1, but the button is disabled then.
    Browse.Last_Show = 0;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->isSelected())
            Browse.Show_List[Browse.Last_Show++] = Find.Hit_List[i];
    }
    --Browse.Last_Show;
    Browse.Show_Pos = 0;
    accept();
}

void Frm_LyXX::Command2_Click()
{
    reject();
}

void Frm_LyXX::Command3_Click()
{
    // Last_Hit is itself a valid index, hence the <=.
    for (qint16 i = 0; i <= Find.Last_Hit; ++i)
        Browse.Show_List[i] = Find.Hit_List[i];
    Browse.Last_Show = Find.Last_Hit;
    Browse.Show_Pos = 0;
    accept();
}

// Goes to the poem of the list's current item, which under extended
// selection need not be selected. Without a current item there is no poem
// to go to, and nothing happens.
void Frm_LyXX::Command4_Click()
{
    const int current = List1->currentRow();
    // currentRow is -1 without a current item; the upper bound keeps the index within the hits.
    if (current < 0 || current > Find.Last_Hit)
        return;
    // The browse list becomes the whole library with each poem at its own number, so a poem's
    // number is also its position. If Hit_List holds 3 and 17 and row 1 is current, Show_Pos
    // becomes 17.
    const qint16 last_poem = Library.Index.Last_Poem;
    for (qint16 i = 0; i <= last_poem; ++i)
        Browse.Show_List[i] = i;
    Browse.Last_Show = last_poem;
    Browse.Show_Pos = Find.Hit_List[current];
    accept();
}
