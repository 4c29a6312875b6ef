#pragma once

#include "search_criteria.h"

#include <optional>

class Shelf_Search;
class QCheckBox;
class QPushButton;

// The viewer's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and says which poems the reader
// chose to browse. It starts from a copy of the program's criteria, which
// the program takes back (Criteria), so the next opening shows them again.
class Viewer_Search_Dialog : public Search_Criteria
{
    Q_OBJECT

public:
    Viewer_Search_Dialog(const Ly_Library &library, const Find_State &find, QWidget *parent = nullptr);

    // The box 全部书架 searches the other libraries of shelf as well, the
    // rows then named by their library, the shown one's by shown_name.
    // Without others the box stays hidden. It starts as shelf's
    // m_Whole_Shelf; Whole_Shelf tells how the reader left it.
    void Search_Shelf(Shelf_Search &shelf, const QString &shown_name);
    bool Whole_Shelf() const { return m_Whole_Shelf; }

    // The poems chosen to browse: those of m_List, in library order, from
    // the first; or, with m_List empty, the whole library at poem m_Poem.
    // They are of the library searched, or with m_Path of that other
    // library of the shelf.
    struct Choice
    {
        QString m_Path;
        QList<int> m_List;
        int m_Poem = 0;
    };
    // What 选择, 选择全部 or 转到 chose; nothing when the dialog was closed
    // otherwise.
    const std::optional<Choice> &Chosen() const { return m_Chosen; }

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

    void Choose(const Choice &choice);

    QPushButton *m_Choose_Button;
    QPushButton *m_Cancel_Button;
    QPushButton *m_Choose_All_Button;
    QPushButton *m_Go_To_Button;
    QCheckBox *m_Whole_Shelf_Box;
    Shelf_Search *m_Shelf = nullptr;
    QString m_Shown_Name;
    bool m_Whole_Shelf = false;
    // Each search anew makes the others' searches of the one before stale.
    int m_Pass = 0;
    std::optional<Choice> m_Chosen;
};
