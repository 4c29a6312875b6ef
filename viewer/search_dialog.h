#pragma once

#include "search_criteria.h"

struct Browse_State;
struct Find_State;
class Ly_Library;
class QLabel;
class QListWidget;
class QPushButton;

// The viewer's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and makes its choice the browse
// list. It keeps nothing itself; the criteria and the hits live in the
// program's Find_State, so the next opening shows them again.
class Frm_LyXX : public Search_Criteria
{
    Q_OBJECT

public:
    Frm_LyXX(Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent = nullptr);

    void Disp_List() override;

    void List1_Click();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QListWidget *List1;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QLabel *Label2;
    QLabel *Label3;

private:
    Browse_State &Browse;
};
