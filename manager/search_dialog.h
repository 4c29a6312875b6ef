#pragma once

#include "search_criteria.h"

struct Find_State;
struct Manager_State;
class Ly_Library;
class QLabel;
class QListWidget;
class QPushButton;

// The viewer has a search dialog of the same name; the namespace keeps the
// two apart where both programs' libraries are linked together.
namespace Manager {

// The manager's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and hands the one poem chosen to
// the editor as Cur_Index. The criteria and the hits live in the manager's
// Find_State, so the next opening shows them again.
class Frm_LyXX : public Search_Criteria
{
    Q_OBJECT

public:
    Frm_LyXX(Ly_Library &library, Find_State &find, Manager_State &edit, QWidget *parent = nullptr);

    void Disp_List() override;

    void List1_Click();
    void List1_DblClick();
    void Ok_Com_Click();
    void No_Com_Click();

    QListWidget *List1;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *Ok_Com;
    QLabel *Label2;
    QPushButton *No_Com;
    QLabel *Label3;

private:
    Manager_State &Edit;
};

} // namespace Manager
