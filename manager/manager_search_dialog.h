#pragma once

#include "search_criteria.h"

#include <optional>

class QPushButton;

// The manager's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and says which poem was chosen
// for the fields. It starts from a copy of the manager's criteria, which
// the manager takes back (Criteria), so the next opening shows them again.
class Manager_Search_Dialog : public Search_Criteria
{
    Q_OBJECT

public:
    Manager_Search_Dialog(const Ly_Library &library, const Find_State &find, QWidget *parent = nullptr);

    // The poem 确定 or a double-click chose; nothing when the dialog was
    // closed otherwise.
    std::optional<int> Chosen_Poem() const { return m_Chosen_Poem; }

private:
    void Refill_Results() override;

    void Update_Buttons();
    void Choose();

    QPushButton *m_Ok_Button;
    QPushButton *m_Cancel_Button;
    std::optional<int> m_Chosen_Poem;
};
