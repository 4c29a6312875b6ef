#include "viewer_search_dialog.h"

#include "browse_state.h"
#include "control_factory.h"
#include "find_state.h"
#include "lib_reader.h"
#include "twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

Viewer_Search_Dialog::Viewer_Search_Dialog(Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent)
    : Search_Criteria(library, find, parent), Browse(browse)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this);
    setFixedSize(Px(5370), Px(3705));

    Results = Results_List(QStringLiteral("List1"), Twips_Rect(240, 120, 3105, 2370),
                           QAbstractItemView::ExtendedSelection, this);

    Author_Label
        = Song_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 150, 735, 255), this);
    Author_Box = Typed_Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 390, 1215, 330), Author_Label, this);
    Category_Label
        = Song_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 840, 735, 255), this);
    Category_Box = Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1080, 1215, 330), Category_Label, this);
    Choose_Button
        = Song_Button(QStringLiteral("Command1"), QStringLiteral("选择"), Twips_Rect(3720, 1605, 1215, 405), this);
    Cancel_Button
        = Song_Button(QStringLiteral("Command2"), QStringLiteral("取消"), Twips_Rect(3720, 2130, 1215, 405), this);
    Choose_All_Button
        = Song_Button(QStringLiteral("Command3"), QStringLiteral("选择全部"), Twips_Rect(3720, 2640, 1215, 405), this);
    Go_To_Button
        = Song_Button(QStringLiteral("Command4"), QStringLiteral("转到"), Twips_Rect(3720, 3165, 1215, 405), this);
    Title_Label = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2700, 615, 255), this);
    Title_Box = Line_Box(QStringLiteral("Text1"), Twips_Rect(960, 2700, 2355, 300), Title_Label, this);
    Poem_Label = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(225, 3240, 615, 255), this);
    Poem_Box = Line_Box(QStringLiteral("Text2"), Twips_Rect(945, 3240, 2370, 270), Poem_Label, this);

    setTabOrder(Results, Author_Box);
    setTabOrder(Author_Box, Category_Box);
    setTabOrder(Category_Box, Title_Box);
    setTabOrder(Title_Box, Poem_Box);
    setTabOrder(Poem_Box, Choose_Button);
    setTabOrder(Choose_Button, Cancel_Button);
    setTabOrder(Cancel_Button, Choose_All_Button);
    setTabOrder(Choose_All_Button, Go_To_Button);
    Results->setFocus();

    Connect_Criteria();
    connect(Results, &QListWidget::itemSelectionChanged, this, &Viewer_Search_Dialog::Update_Buttons);
    connect(Results, &QListWidget::itemDoubleClicked, this, &Viewer_Search_Dialog::Go_To_Current);
    connect(Choose_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Choose_Selected);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(Choose_All_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Choose_All);
    connect(Go_To_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Go_To_Current);

    Restore_Criteria();
}

void Viewer_Search_Dialog::Refill_Results()
{
    Results->clear();
    Results->addItems(Hit_Titles());
    Choose_Button->setEnabled(false);
    Go_To_Button->setEnabled(false);
    Choose_All_Button->setEnabled(Find.Last_Hit != -1);
}

// "选择" and "转到" need a selected title; "选择全部" only hits.
void Viewer_Search_Dialog::Update_Buttons()
{
    const bool any = !Results->selectedItems().isEmpty();
    Choose_Button->setEnabled(any);
    Go_To_Button->setEnabled(any);
}

void Viewer_Search_Dialog::Choose_Selected()
{
    Browse.Last_Show = 0;
    Browse.Show_List.resize(Results->count());
    for (int i = 0; i < Results->count(); ++i) {
        if (Results->item(i)->isSelected())
            Browse.Show_List[Browse.Last_Show++] = Find.Hit_List[i];
    }
    --Browse.Last_Show;
    Browse.Show_Pos = 0;
    accept();
}

void Viewer_Search_Dialog::Choose_All()
{
    Browse.Show_List = Find.Hit_List.first(Find.Last_Hit + 1);
    Browse.Last_Show = Find.Last_Hit;
    Browse.Show_Pos = 0;
    accept();
}

// Goes to the poem of the list's current item, which under extended
// selection need not be selected. Without a current item there is no poem
// to go to, and nothing happens.
void Viewer_Search_Dialog::Go_To_Current()
{
    const int current = Results->currentRow();
    if (current < 0 || current > Find.Last_Hit)
        return;
    const int last_poem = Library.Index.Last_Poem;
    Browse.Show_List.resize(last_poem + 1);
    for (int i = 0; i <= last_poem; ++i)
        Browse.Show_List[i] = i;
    Browse.Last_Show = last_poem;
    Browse.Show_Pos = Find.Hit_List[current];
    accept();
}
