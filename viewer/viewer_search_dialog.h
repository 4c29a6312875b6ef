#pragma once

#include "search_criteria.h"

#include <optional>

struct Browse_State;
struct Find_State;
class Ly_Library;
class Shelf_Search;
class QCheckBox;
class QLabel;
class QPushButton;

// The viewer's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and makes its choice the browse
// list. It keeps nothing itself; the criteria and the hits live in the
// program's Find_State, so the next opening shows them again.
class Viewer_Search_Dialog : public Search_Criteria
{
    Q_OBJECT

public:
    Viewer_Search_Dialog(const Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent = nullptr);

    // The box 全部书架 searches the other libraries of shelf as well, the
    // rows then named by their library, the shown one's by shown_name.
    // Without others the box stays hidden.
    void Search_Shelf(Shelf_Search &shelf, const QString &shown_name);

    // A choice in another library: its poems chosen as the browse list, or
    // none for the whole library at m_Poem.
    struct Other_Choice
    {
        QString m_Path;
        QList<int> m_List;
        int m_Poem = 0;
    };
    const std::optional<Other_Choice> &Chosen_Other() const { return m_Chosen_Other; }

private:
    void Refill_Results() override;
    void Whole_Shelf_Toggled(bool on);
    // Searches the other libraries, one each turn of the event loop, so that
    // the window answers while the list grows.
    void Search_Others();
    void Search_Other(int other, int pass);

    void Update_Buttons();
    void Choose_Selected();
    void Choose_All();
    void Go_To_Current();

    QLabel *m_Author_Label;
    QLabel *m_Category_Label;
    QPushButton *m_Choose_Button;
    QPushButton *m_Cancel_Button;
    QPushButton *m_Choose_All_Button;
    QPushButton *m_Go_To_Button;
    QLabel *m_Title_Label;
    QLabel *m_Poem_Label;
    Browse_State &m_Browse;
    QCheckBox *m_Whole_Shelf_Box;
    Shelf_Search *m_Shelf = nullptr;
    QString m_Shown_Name;
    // Each search anew makes the others' searches of the one before stale.
    int m_Pass = 0;
    std::optional<Other_Choice> m_Chosen_Other;
};
