#pragma once

#include <QDialog>

struct Browse_State;
struct Find_State;
class Ly_Library;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The viewer's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and makes its choice the browse
// list. It keeps nothing itself; the criteria and the hits live in the
// program's Find_State, so the next opening shows them again.
class Frm_LyXX : public QDialog
{
    Q_OBJECT

public:
    Frm_LyXX(Ly_Library &library, Find_State &find, Browse_State &browse, QWidget *parent = nullptr);

    void Disp_List();

    void Combo1_Click();
    void Combo2_Click();
    void Text1_Change();
    void Text2_Change();
    void List1_Click();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QListWidget *List1;
    QLabel *Label4;
    QComboBox *Combo1;
    QLabel *Label5;
    QComboBox *Combo2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QLabel *Label2;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Filter_And_Show();

    Ly_Library &Library;
    Find_State &Find;
    Browse_State &Browse;
};
