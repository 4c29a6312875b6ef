/*
 * Searches the shown library and, once the shelf box is ticked, the shelf's other libraries, and
 * ends with one choice for the caller. Refill_Results and Whole_Shelf_Toggled both lead to
 * Search_Others, which opens a new pass; Search_Other then takes one library per turn of the event
 * loop and adds its hits to the title list. The choosing slots end in Choose, which fills m_Chosen
 * before the dialog closes. Search_Shelf has to be called after construction, or only the shown
 * library is searched.
 */
#include "viewer_search_dialog.h"

#include "control_factory.h"
#include "find_state.h"
#include "hit_titles_model.h"
#include "lib_reader.h"
#include "shelf_search.h"
#include "viewer_search_controls.h"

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
    // A copy, because the filters write the other library's hits into it, while find keeps those
    // of the shown library.
    Find_State criteria = find;
    if (find.m_Find_Cat) {
        // A category's number is its place in one library's own list: a name at 2 in the shown
        // library may stand at 5 in the other.
        const qsizetype cat = other.m_Cat_Name.indexOf(find.m_Find_Cat_Text);
        if (cat < 0)
            return std::nullopt;
        criteria.m_Find_Cat = int(cat);
    }
    return criteria;
}

} // namespace

Viewer_Search_Dialog::Viewer_Search_Dialog(const Ly_Library &library, const Find_State &find, QWidget *parent)
    : Search_Criteria(library, find, {Viewer_Search_Controls(), Viewer_Search_Seed_Size(), Viewer_Search_Tab_Order()},
                      parent),
      m_Choose_Button(Get<QPushButton>(u"Command1")), m_Cancel_Button(Get<QPushButton>(u"Command2")),
      m_Choose_All_Button(Get<QPushButton>(u"Command3")), m_Go_To_Button(Get<QPushButton>(u"Command4")),
      m_Whole_Shelf_Box(Get<QCheckBox>(u"Whole_Shelf"))
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this);
    m_Whole_Shelf_Box->hide();

    connect(m_Results->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Viewer_Search_Dialog::Update_Buttons);
    connect(m_Results, &QListView::doubleClicked, this, &Viewer_Search_Dialog::Go_To_Current);
    connect(m_Choose_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Choose_Selected);
    connect(m_Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Choose_All_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Choose_All);
    connect(m_Go_To_Button, &QPushButton::clicked, this, &Viewer_Search_Dialog::Go_To_Current);
    connect(m_Whole_Shelf_Box, &QCheckBox::toggled, this, &Viewer_Search_Dialog::Whole_Shelf_Toggled);

    // Called from this body and not left to the base constructor: while the base is being built, a
    // virtual call does not reach this class's Refill_Results.
    Restore_Criteria();
}

void Viewer_Search_Dialog::Search_Shelf(Shelf_Search &shelf, const QString &shown_name)
{
    // Only the address is kept, so the shelf must outlive the searches of this dialog.
    m_Shelf = &shelf;
    m_Shown_Name = shown_name;
    connect(m_Shelf, &Shelf_Search::Read_In, this, &Viewer_Search_Dialog::Search_Others);
    m_Whole_Shelf_Box->setVisible(shelf.Has_Others());
    m_Whole_Shelf_Box->raise();
    // Set apart from the box: without other libraries the box stays unticked, yet Whole_Shelf
    // hands the reader's earlier wish back unchanged.
    m_Whole_Shelf = shelf.m_Whole_Shelf;
    if (shelf.Has_Others() && m_Whole_Shelf)
        m_Whole_Shelf_Box->setChecked(true);
}

void Viewer_Search_Dialog::Refill_Results()
{
    m_Choose_Button->setEnabled(false);
    m_Go_To_Button->setEnabled(false);
    // Counts the shown library's hits alone, since those are what Choose_All takes.
    m_Choose_All_Button->setEnabled(!m_Find.m_Hit_List.isEmpty());
    Search_Others();
}

void Viewer_Search_Dialog::Whole_Shelf_Toggled(bool on)
{
    m_Whole_Shelf = on;
    m_Titles->Refill();
    // Search_Others may have put its reading message here, and with the box off it returns before
    // it writes the count.
    m_Count_Label->setText(Hit_Count_Text(m_Find));
    Refill_Results();
}

void Viewer_Search_Dialog::Search_Others()
{
    // Raised even when the box is off, so that turns still queued from the pass before find
    // another number and stop.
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
    // Ends the chain: with three other libraries the calls run with 0, 1 and 2, and the one with 3
    // returns here. A turn queued in pass 4 also returns once m_Pass is 5.
    if (pass != m_Pass || other >= others.size())
        return;
    const Shelf_Search::Other &library = others[other];
    if (std::optional<Find_State> criteria = Criteria_For(m_Find, library.m_Library->Index())) {
        Run_Filters(*criteria, *library.m_Library);
        m_Titles->Add_Other(Hit_Titles_Model::Other_Hits{library.m_Path, library.m_Name, library.m_Library,
                                                         Hits_Of(*criteria), criteria->m_Exact_Count});
    }
    // Queued outside the if, so a library without the category is passed over and the next one
    // still gets its turn.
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
    // Model indexes compare by row first, so the poems follow the list's order and not the order
    // of clicking, and the topmost row decides the library.
    std::sort(rows.begin(), rows.end());
    // The poems of the first row's library: a browse list is of one library.
    const int library = m_Titles->Place_Of(rows.value(0).row()).m_Other;
    QList<int> chosen;
    for (const QModelIndex &row : rows) {
        const Hit_Titles_Model::Hit_Place place = m_Titles->Place_Of(row.row());
        if (place.m_Other == library)
            chosen.append(place.m_Poem);
    }
    // Without a selected title there is nothing to choose.
    if (chosen.isEmpty())
        return;
    Choose(Choice{library >= 0 ? m_Titles->Other_Path(library) : QString(), chosen, 0});
}

// An empty list in a Choice means the whole library, so this relies on the button being disabled
// while there are no hits.
void Viewer_Search_Dialog::Choose_All()
{
    Choose(Choice{QString(), Hits_Of(m_Find), 0});
}

// Goes to the poem of the list's current item, which under extended
// selection need not be selected. Without a current item there is no poem
// to go to, and nothing happens.
void Viewer_Search_Dialog::Go_To_Current()
{
    const Hit_Titles_Model::Hit_Place place = m_Titles->Place_Of(m_Results->currentIndex().row());
    if (place.m_Poem < 0)
        return;
    Choose(Choice{place.m_Other >= 0 ? m_Titles->Other_Path(place.m_Other) : QString(), {}, place.m_Poem});
}

void Viewer_Search_Dialog::Choose(const Choice &choice)
{
    // Stored before accept, which ends the dialog: the caller reads Chosen afterwards, and a
    // cancelled dialog leaves it empty.
    m_Chosen = choice;
    accept();
}
