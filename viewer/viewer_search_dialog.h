#pragma once

#include "search_criteria.h"

struct Browse_State;
struct Find_State;
class Ly_Library;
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
    Viewer_Search_Dialog(Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent = nullptr);

private:
    void Refill_Results() override;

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
};
