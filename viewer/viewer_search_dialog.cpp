#include "viewer_search_dialog.h"

#include "browse_state.h"
#include "control_factory.h"
#include "find_state.h"
#include "hit_titles_model.h"
#include "lib_reader.h"
#include "shelf_search.h"
#include "twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// The criteria of find for another library: its category found by name.
// Nothing when that library has no category of the name.
std::optional<Find_State> Criteria_For(const Find_State &find, const Lib_Index &other)
{
    Find_State criteria = find;
    if (find.m_Find_Cat > 0) {
        const qsizetype cat = other.m_Cat_Name.indexOf(find.m_Find_Cat_Text);
        if (cat < 0)
            return std::nullopt;
        criteria.m_Find_Cat = int(cat) + 1;
    }
    return criteria;
}

} // namespace

Viewer_Search_Dialog::Viewer_Search_Dialog(const Ly_Library &library, Find_State &find, Browse_State &browse,
                                           QWidget *parent)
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
    m_Count_Label = Song_Label(QStringLiteral("Hit_Count"), QString(), Twips_Rect(240, 2385, 1830, 255), this);
    // Beside the count, shown only when the shelf holds other libraries.
    m_Whole_Shelf_Box = new QCheckBox(QStringLiteral("全部书架"), this);
    m_Whole_Shelf_Box->setObjectName(QStringLiteral("Whole_Shelf"));
    m_Whole_Shelf_Box->setFont(m_Count_Label->font());
    m_Whole_Shelf_Box->setGeometry(Twips_Rect(2085, 2385, 1260, 255));
    m_Whole_Shelf_Box->hide();

    setTabOrder(m_Results, m_Author_Box);
    setTabOrder(m_Author_Box, m_Category_Box);
    setTabOrder(m_Category_Box, m_Title_Box);
    setTabOrder(m_Title_Box, m_Poem_Box);
    setTabOrder(m_Poem_Box, m_Whole_Shelf_Box);
    setTabOrder(m_Whole_Shelf_Box, m_Choose_Button);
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
    connect(m_Whole_Shelf_Box, &QCheckBox::toggled, this, &Viewer_Search_Dialog::Whole_Shelf_Toggled);

    Restore_Criteria();
}

void Viewer_Search_Dialog::Search_Shelf(Shelf_Search &shelf, const QString &shown_name)
{
    m_Shelf = &shelf;
    m_Shown_Name = shown_name;
    connect(m_Shelf, &Shelf_Search::Read_In, this, &Viewer_Search_Dialog::Search_Others);
    m_Whole_Shelf_Box->setVisible(shelf.Has_Others());
    m_Whole_Shelf_Box->raise();
    if (shelf.Has_Others() && shelf.m_Whole_Shelf)
        m_Whole_Shelf_Box->setChecked(true);
}

void Viewer_Search_Dialog::Refill_Results()
{
    m_Choose_Button->setEnabled(false);
    m_Go_To_Button->setEnabled(false);
    m_Choose_All_Button->setEnabled(m_Find.m_Hit_Count != 0);
    Search_Others();
}

void Viewer_Search_Dialog::Whole_Shelf_Toggled(bool on)
{
    m_Shelf->m_Whole_Shelf = on;
    m_Titles->Refill();
    m_Count_Label->setText(Hit_Count_Text(m_Find));
    Refill_Results();
}

void Viewer_Search_Dialog::Search_Others()
{
    ++m_Pass;
    const bool on = m_Shelf && m_Whole_Shelf_Box->isChecked();
    m_Titles->Name_Libraries(on ? m_Shown_Name : QString());
    if (!on)
        return;
    if (!m_Shelf->Ready()) {
        // Search_Others comes again once they are read.
        m_Count_Label->setText(QStringLiteral("正在读入其他库…"));
        return;
    }
    m_Count_Label->setText(Hit_Count_Text(m_Find));
    QTimer::singleShot(0, this, [this, pass = m_Pass] { Search_Other(0, pass); });
}

void Viewer_Search_Dialog::Search_Other(int other, int pass)
{
    const QList<Shelf_Search::Other> others = m_Shelf->Others();
    if (pass != m_Pass || other >= others.size())
        return;
    const Shelf_Search::Other &library = others[other];
    if (std::optional<Find_State> criteria = Criteria_For(m_Find, library.m_Library->Index())) {
        Run_Filters(*criteria, *library.m_Library);
        m_Titles->Add_Other(Hit_Titles_Model::Other_Hits{library.m_Path, library.m_Name, library.m_Library,
                                                         criteria->m_Hit_List.first(criteria->m_Hit_Count),
                                                         criteria->m_Exact_Count});
    }
    QTimer::singleShot(0, this, [this, other, pass] { Search_Other(other + 1, pass); });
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
    // The poems of the first row's library: a browse list is of one library.
    const int library = m_Titles->Place_Of(rows.value(0).row()).m_Other;
    QList<int> chosen;
    for (const QModelIndex &row : rows) {
        const Hit_Titles_Model::Hit_Place place = m_Titles->Place_Of(row.row());
        if (place.m_Other == library)
            chosen.append(place.m_Poem);
    }
    if (library >= 0) {
        m_Chosen_Other = Other_Choice{m_Titles->Other_Path(library), chosen, 0};
        accept();
        return;
    }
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
    const Hit_Titles_Model::Hit_Place place = m_Titles->Place_Of(m_Results->currentIndex().row());
    if (place.m_Poem < 0)
        return;
    if (place.m_Other >= 0) {
        m_Chosen_Other = Other_Choice{m_Titles->Other_Path(place.m_Other), {}, place.m_Poem};
        accept();
        return;
    }
    m_Browse.Show_Whole_Library(m_Library.Index().Poem_Count());
    m_Browse.m_Show_Pos = place.m_Poem;
    accept();
}
