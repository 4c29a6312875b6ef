/*
 * Lets the user narrow the library and pick one poem for the manager. The constructor makes the
 * widgets, connects them and then runs Form_Load; Disp_List puts the titles of the current hits
 * into List1. Choosing goes through the row number, which Find.Hit_List turns into a poem number
 * for Edit.Cur_Index. Edit is held by reference, so the manager's state must outlive the dialog.
 */
#include "search_dialog.h"

#include "control_factory.h"
#include "edit_state.h"
#include "find_state.h"
#include "lib_reader.h"
#include "song_font.h"
#include "twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace Manager {

namespace {

// Of the manager's captions only those of the text boxes are in 宋体, as
// the text boxes are.
QLabel *Song_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    QLabel *label = Field_Label(name, text, place, parent);
    label->setFont(Song_Font(10.5));
    return label;
}

QLineEdit *Song_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    QLineEdit *box = Line_Box(name, place, label, parent);
    box->setFont(Song_Font(10.5));
    return box;
}

} // namespace

Frm_LyXX::Frm_LyXX(Ly_Library &library, Find_State &find, Manager_State &edit, QWidget *parent)
    : Search_Criteria(library, find, parent), Edit(edit)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this);
    setFixedSize(Px(5370), Px(3570));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("查询结果"));
    List1->setFont(Song_Font(10.5));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setGeometry(Twips_Rect(240, 120, 3105, 1950));

    Label4 = Field_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 240, 735, 255), this);
    Combo1 = Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 480, 1215, 330), Label4, this);
    Label5 = Field_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 960, 615, 255), this);
    Combo2 = Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1200, 1215, 330), Label5, this);
    Ok_Com = Command_Button(QStringLiteral("Ok_Com"), QStringLiteral("确定"), Twips_Rect(3720, 2040, 1215, 495), this);
    Label2 = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2400, 615, 255), this);
    Text1 = Song_Box(QStringLiteral("Text1"), Twips_Rect(960, 2400, 2355, 300), Label2, this);
    No_Com = Command_Button(QStringLiteral("No_Com"), QStringLiteral("取消"), Twips_Rect(3720, 2760, 1215, 495), this);
    Label3 = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(240, 3000, 615, 255), this);
    Text2 = Song_Box(QStringLiteral("Text2"), Twips_Rect(960, 3000, 2370, 270), Label3, this);

    // Each call puts its second widget right behind its first, so the calls must run in chain
    // order.
    setTabOrder(List1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Ok_Com);
    setTabOrder(Ok_Com, No_Com);
    List1->setFocus();

    // Combo1, Combo2, Text1 and Text2 belong to the base class but are set above, so its
    // connections have to wait until here.
    Connect_Criteria();
    connect(List1, &QListWidget::itemSelectionChanged, this, &Frm_LyXX::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Frm_LyXX::List1_DblClick);
    connect(Ok_Com, &QPushButton::clicked, this, &Frm_LyXX::Ok_Com_Click);
    connect(No_Com, &QPushButton::clicked, this, &Frm_LyXX::No_Com_Click);

    // Comes last because Disp_List uses List1 and Ok_Com, which must exist before a search can
    // show its hits.
    Form_Load();
}

// A refilled list has no selection, so "确定" waits for the next click.
void Frm_LyXX::Disp_List()
{
    List1->clear();
    List1->addItems(Hit_Titles());
    // The first fill ends no selection and so sends no signal to List1_Click; the button is set
    // here instead.
    Ok_Com->setEnabled(false);
}

// A Ctrl+click takes the selection off the one selected entry; "确定" then
// has nothing to choose and goes off again.
void Frm_LyXX::List1_Click()
{
    Ok_Com->setEnabled(!List1->selectedItems().isEmpty());
}

void Frm_LyXX::List1_DblClick()
{
    // Takes the same path as the button, so a double click that leaves the entry unselected
    // chooses nothing.
    Ok_Com_Click();
}

// Without a selected entry there is no poem to choose, and nothing happens.
void Frm_LyXX::Ok_Com_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    const int p = List1->row(selected.first());
    // Row p must match hit p, so Hit_Titles and Hit_List have to keep one order: with row 2
    // selected and Hit_List[2] at 57, poem 57 becomes current. Set before accept, so the caller
    // finds it once the dialog closes.
    Edit.Cur_Index = Find.Hit_List[p];
    accept();
}

void Frm_LyXX::No_Com_Click()
{
    // Cur_Index keeps its old value.
    reject();
}

} // namespace Manager
