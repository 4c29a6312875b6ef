#include "manager_search_dialog.h"

#include "control_factory.h"
#include "edit_state.h"
#include "find_state.h"
#include "lib_reader.h"
#include "twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

Manager_Search_Dialog::Manager_Search_Dialog(Ly_Library &library, Find_State &find, Manager_State &edit,
                                             QWidget *parent)
    : Search_Criteria(library, find, parent), Edit(edit)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this, Program_Icon::Manager);
    setFixedSize(Px(5370), Px(3570));

    Results = Results_List(QStringLiteral("List1"), Twips_Rect(240, 120, 3105, 1950),
                           QAbstractItemView::SingleSelection, this);

    Author_Label
        = Field_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 240, 735, 255), this);
    Author_Box = Typed_Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 480, 1215, 330), Author_Label, this);
    Category_Label
        = Field_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 960, 615, 255), this);
    Category_Box = Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1200, 1215, 330), Category_Label, this);
    Ok_Button = Plain_Button(QStringLiteral("Ok_Com"), QStringLiteral("确定"), Twips_Rect(3720, 2040, 1215, 495), this);
    Title_Label = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2400, 615, 255), this);
    Title_Box = Song_Line_Box(QStringLiteral("Text1"), Twips_Rect(960, 2400, 2355, 300), Title_Label, this);
    Cancel_Button
        = Plain_Button(QStringLiteral("No_Com"), QStringLiteral("取消"), Twips_Rect(3720, 2760, 1215, 495), this);
    Poem_Label = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(240, 3000, 615, 255), this);
    Poem_Box = Song_Line_Box(QStringLiteral("Text2"), Twips_Rect(960, 3000, 2370, 270), Poem_Label, this);

    setTabOrder(Results, Author_Box);
    setTabOrder(Author_Box, Category_Box);
    setTabOrder(Category_Box, Title_Box);
    setTabOrder(Title_Box, Poem_Box);
    setTabOrder(Poem_Box, Ok_Button);
    setTabOrder(Ok_Button, Cancel_Button);
    Results->setFocus();

    Connect_Criteria();
    connect(Results, &QListWidget::itemSelectionChanged, this, &Manager_Search_Dialog::Update_Buttons);
    connect(Results, &QListWidget::itemDoubleClicked, this, &Manager_Search_Dialog::Choose);
    connect(Ok_Button, &QPushButton::clicked, this, &Manager_Search_Dialog::Choose);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);

    Restore_Criteria();
}

// A refilled list has no selection, so "确定" waits for the next click.
void Manager_Search_Dialog::Refill_Results()
{
    Results->clear();
    Results->addItems(Hit_Titles());
    Ok_Button->setEnabled(false);
}

// A Ctrl+click takes the selection off the one selected entry; "确定" then
// has nothing to choose and goes off again.
void Manager_Search_Dialog::Update_Buttons()
{
    Ok_Button->setEnabled(!Results->selectedItems().isEmpty());
}

// Without a selected entry there is no poem to choose, and nothing happens.
void Manager_Search_Dialog::Choose()
{
    const QList<QListWidgetItem *> selected = Results->selectedItems();
    if (selected.isEmpty())
        return;
    const int p = Results->row(selected.first());
    Edit.Cur_Index = Find.Hit_List[p];
    accept();
}
