#pragma once

#include "search_criteria.h"

struct Find_State;
struct Manager_State;
class Ly_Library;
class QLabel;
class QPushButton;

// The manager's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and hands the one poem chosen to
// the editor as Cur_Index. The criteria and the hits live in the manager's
// Find_State, so the next opening shows them again.
class Manager_Search_Dialog : public Search_Criteria
{
    Q_OBJECT

public:
    Manager_Search_Dialog(const Ly_Library &library, Find_State &find, Manager_State &edit, QWidget *parent = nullptr);

private:
    void Refill_Results() override;

    void Update_Buttons();
    void Choose();

    QLabel *m_Author_Label;
    QLabel *m_Category_Label;
    QPushButton *m_Ok_Button;
    QLabel *m_Title_Label;
    QPushButton *m_Cancel_Button;
    QLabel *m_Poem_Label;
    Manager_State &m_Edit;
};
