#include "viewer_search_dialog.h"

#include "browse_state.h"
#include "control_factory.h"
#include "find_state.h"
#include "lib_reader.h"
#include "twips.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <algorithm>

Viewer_Search_Dialog::Viewer_Search_Dialog(Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent)
    : Search_Criteria(library, find, parent), m_Browse(browse)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this);
    resize(Px(5370), Px(3705));

    m_Results = Results_List(QStringLiteral("List1"), Twips_Rect(240, 120, 3105, 2220),
                             QAbstractItemView::ExtendedSelection, this);

    m_Author_Label
        = Song_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 150, 735, 255), this);
    m_Author_Box = Typed_Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 390, 1215, 330), m_Author_Label, this);
    m_Category_Label
        = Song_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 840, 735, 255), this);
    m_Category_Box
        = Typed_Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1080, 1215, 330), m_Category_Label, this);
    m_Choose_Button
        = Song_Button(QStringLiteral("Command1"), QStringLiteral("选择"), Twips_Rect(3720, 1605, 1215, 405), this);
    m_Cancel_Button
        = Song_Button(QStringLiteral("Command2"), QStringLiteral("取消"), Twips_Rect(3720, 2130, 1215, 405), this);
    m_Choose_All_Button
        = Song_Button(QStringLiteral("Command3"), QStringLiteral("选择全部"), Twips_Rect(3720, 2640, 1215, 405), this);
    m_Go_To_Button
        = Song_Button(QStringLiteral("Command4"), QStringLiteral("转到"), Twips_Rect(3720, 3165, 1215, 405), this);
    m_Title_Label
        = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2700, 615, 255), this);
    m_Title_Box = Line_Box(QStringLiteral("Text1"), Twips_Rect(960, 2700, 2355, 300), m_Title_Label, this);
    m_Poem_Label = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(225, 3240, 615, 255), this);
    m_Poem_Box = Line_Box(QStringLiteral("Text2"), Twips_Rect(945, 3240, 2370, 270), m_Poem_Label, this);

    // The count of hits, or that none was found.
    m_Count_Label = Song_Label(QStringLiteral("Hit_Count"), QString(), Twips_Rect(240, 2385, 3105, 255), this);

    setTabOrder(m_Results, m_Author_Box);
    setTabOrder(m_Author_Box, m_Category_Box);
    setTabOrder(m_Category_Box, m_Title_Box);
    setTabOrder(m_Title_Box, m_Poem_Box);
    setTabOrder(m_Poem_Box, m_Choose_Button);
    setTabOrder(m_Choose_Button, m_Cancel_Button);
    setTabOrder(m_Cancel_Button, m_Choose_All_Button);
    setTabOrder(m_Choose_All_Button, m_Go_To_Button);
    m_Results->setFocus();

    Connect_Criteria();
    connect(m_Results->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Viewer_Search_Dialog::Update_Buttons);
    connect(m_Results, &QListView::doubleClicked, this, &Viewer_Search_Dialog::Go_To_Current);
    connect(m_Choose_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Choose_Selected);
    connect(m_Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Choose_All_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Choose_All);
    connect(m_Go_To_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Go_To_Current);

    Restore_Criteria();
}

void Viewer_Search_Dialog::Refill_Results()
{
    m_Choose_Button->setEnabled(false);
    m_Go_To_Button->setEnabled(false);
    m_Choose_All_Button->setEnabled(m_Find.m_Hit_Count != 0);
}

// "选择" and "转到" need a selected title; "选择全部" only hits.
void Viewer_Search_Dialog::Update_Buttons()
{
    const bool any = m_Results->selectionModel()->hasSelection();
    m_Choose_Button->setEnabled(any);
    m_Go_To_Button->setEnabled(any);
}

void Viewer_Search_Dialog::Choose_Selected()
{
    QModelIndexList rows = m_Results->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    QList<int> chosen;
    for (const QModelIndex &row : rows)
        chosen.append(m_Find.m_Hit_List[row.row()]);
    m_Browse.m_Show_List = chosen;
    m_Browse.m_Show_Pos = 0;
    accept();
}

void Viewer_Search_Dialog::Choose_All()
{
    m_Browse.m_Show_List = m_Find.m_Hit_List.first(m_Find.m_Hit_Count);
    m_Browse.m_Show_Pos = 0;
    accept();
}

// Goes to the poem of the list's current item, which under extended
// selection need not be selected. Without a current item there is no poem
// to go to, and nothing happens.
void Viewer_Search_Dialog::Go_To_Current()
{
    const int current = m_Results->currentIndex().row();
    if (current < 0 || current >= m_Find.m_Hit_Count)
        return;
    m_Browse.Show_Whole_Library(m_Library.m_Index.m_Poem_Count);
    m_Browse.m_Show_Pos = m_Find.m_Hit_List[current];
    accept();
}
