#include "manager_search_dialog.h"

#include "control_factory.h"
#include "edit_state.h"
#include "find_state.h"
#include "lib_reader.h"
#include "twips.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

Manager_Search_Dialog::Manager_Search_Dialog(const Ly_Library &library, Find_State &find, Manager_State &edit,
                                             QWidget *parent)
    : Search_Criteria(library, find, parent), m_Edit(edit)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this, Program_Icon::Manager);
    resize(Px(5370), Px(3570));

    m_Results = Results_List(QStringLiteral("List1"), Twips_Rect(240, 120, 3105, 1950),
                             QAbstractItemView::SingleSelection, this);

    m_Author_Label
        = Field_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 240, 735, 255), this);
    m_Author_Box = Typed_Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 480, 1215, 330), m_Author_Label, this);
    m_Category_Label
        = Field_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 960, 615, 255), this);
    m_Category_Box
        = Typed_Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1200, 1215, 330), m_Category_Label, this);
    m_Ok_Button
        = Plain_Button(QStringLiteral("Ok_Com"), QStringLiteral("确定"), Twips_Rect(3720, 2040, 1215, 495), this);
    m_Title_Label
        = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2400, 615, 255), this);
    m_Title_Box = Song_Line_Box(QStringLiteral("Text1"), Twips_Rect(960, 2400, 2355, 300), m_Title_Label, this);
    m_Cancel_Button
        = Plain_Button(QStringLiteral("No_Com"), QStringLiteral("取消"), Twips_Rect(3720, 2760, 1215, 495), this);
    m_Poem_Label = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(240, 3000, 615, 255), this);
    m_Poem_Box = Song_Line_Box(QStringLiteral("Text2"), Twips_Rect(960, 3000, 2370, 270), m_Poem_Label, this);

    // The count of hits, or that none was found.
    m_Count_Label = Song_Label(QStringLiteral("Hit_Count"), QString(), Twips_Rect(240, 2085, 3105, 255), this);

    setTabOrder(m_Results, m_Author_Box);
    setTabOrder(m_Author_Box, m_Category_Box);
    setTabOrder(m_Category_Box, m_Title_Box);
    setTabOrder(m_Title_Box, m_Poem_Box);
    setTabOrder(m_Poem_Box, m_Ok_Button);
    setTabOrder(m_Ok_Button, m_Cancel_Button);
    m_Results->setFocus();

    Connect_Criteria();
    connect(m_Results->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Manager_Search_Dialog::Update_Buttons);
    connect(m_Results, &QListView::doubleClicked, this, &Manager_Search_Dialog::Choose);
    connect(m_Ok_Button, &QPushButton::clicked, this, &Manager_Search_Dialog::Choose);
    connect(m_Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);

    Restore_Criteria();
}

// A refilled list has no selection, so "确定" waits for the next click.
void Manager_Search_Dialog::Refill_Results()
{
    m_Ok_Button->setEnabled(false);
}

// A Ctrl+click takes the selection off the one selected entry; "确定" then
// has nothing to choose and goes off again.
void Manager_Search_Dialog::Update_Buttons()
{
    m_Ok_Button->setEnabled(m_Results->selectionModel()->hasSelection());
}

// Without a selected entry there is no poem to choose, and nothing happens.
void Manager_Search_Dialog::Choose()
{
    const QModelIndexList selected = m_Results->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int p = selected.first().row();
    m_Edit.m_Cur_Index = m_Find.m_Hit_List[p];
    accept();
}
