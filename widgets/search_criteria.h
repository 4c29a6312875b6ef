#pragma once

#include <QDialog>

struct Find_State;
class Ly_Library;
class QComboBox;
class QLineEdit;

// The half both programs' search dialogs share: the author and category
// lists and the title and text boxes, restored from the program's
// Find_State on opening, and each change of them stored and filtered
// again. Each dialog builds its own controls and shows the hits its way.
class Search_Criteria : public QDialog
{
    Q_OBJECT

public:
    virtual void Disp_List() = 0;

    void Combo1_Click();
    void Combo2_Click();
    void Text1_Change();
    void Text2_Change();

    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;

protected:
    Search_Criteria(Ly_Library &library, Find_State &find, QWidget *parent);

    // Called by the dialog once it has made the four controls, and
    // Form_Load last, when its own controls are connected too.
    void Connect_Criteria();
    void Form_Load();
    // The titles of the hits, in the order of Hit_List.
    QStringList Hit_Titles() const;

    void keyPressEvent(QKeyEvent *event) override;

    Ly_Library &Library;
    Find_State &Find;

private:
    void Filter_And_Show();
};
