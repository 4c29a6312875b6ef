#pragma once

#include <QDialog>

struct Find_State;
struct Manager_State;
class Ly_Library;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The viewer has a search dialog of the same name; the namespace keeps the
// two apart where both programs' libraries are linked together.
namespace Manager {

// The manager's search dialog: narrows the library by category, author and
// pieces of the title and the poem text, and hands the one poem chosen to
// the editor as Cur_Index. The criteria and the hits live in the manager's
// Find_State, so the next opening shows them again.
class Frm_LyXX : public QDialog
{
    Q_OBJECT

public:
    Frm_LyXX(Ly_Library &library, Find_State &find, Manager_State &edit, QWidget *parent = nullptr);

    void Disp_List();

    void Combo1_Click();
    void Combo2_Click();
    void Text1_Change();
    void Text2_Change();
    void List1_Click();
    void List1_DblClick();
    void Ok_Com_Click();
    void No_Com_Click();

    QListWidget *List1;
    QLabel *Label4;
    QComboBox *Combo1;
    QLabel *Label5;
    QComboBox *Combo2;
    QPushButton *Ok_Com;
    QLabel *Label2;
    QLineEdit *Text1;
    QPushButton *No_Com;
    QLabel *Label3;
    QLineEdit *Text2;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Filter_And_Show();

    Ly_Library &Library;
    Find_State &Find;
    Manager_State &Edit;
};

} // namespace Manager
