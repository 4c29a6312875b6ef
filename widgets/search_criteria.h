#pragma once

#include <QDialog>
#include <QList>
#include <QRect>

struct Find_State;
class Ly_Library;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class Hit_Titles_Model;

// What the count line under the results says: "4,990 首", "没有找到".
QString Hit_Count_Text(const Find_State &find);

// The mark before a near hit in the results.
inline const QString Near_Mark = QStringLiteral("〔近似〕");

// The half both programs' search dialogs share: the author and category
// lists and the title and text boxes, restored from the program's
// Find_State on opening, and each change of them stored and filtered
// again. Each dialog builds its own controls and shows the hits its way.
class Search_Criteria : public QDialog
{
    Q_OBJECT

protected:
    Search_Criteria(const Ly_Library &library, Find_State &find, QWidget *parent);

    // The hits of Find are in the list anew: the dialog sets its buttons.
    virtual void Refill_Results() = 0;

    // Called by the dialog once it has made all its controls at their seed
    // places, its size the seed size, the smallest; and Restore_Criteria
    // last, when its own controls are connected too.
    void Connect_Criteria();
    void Restore_Criteria();

    const Ly_Library &m_Library;
    Find_State &m_Find;
    // Made by the dialog, in its own places.
    QComboBox *m_Author_Box = nullptr;
    QComboBox *m_Category_Box = nullptr;
    QLineEdit *m_Title_Box = nullptr;
    QLineEdit *m_Poem_Box = nullptr;
    QListView *m_Results = nullptr;
    // The rows of m_Results, refilled by Filter_And_Show.
    Hit_Titles_Model *m_Titles = nullptr;
    QLabel *m_Count_Label = nullptr;

    // The author list's popup shows this many names at once.
    static constexpr int Author_Rows = 20;

    void resizeEvent(QResizeEvent *event) override;

private:
    struct Seed
    {
        QWidget *m_Control;
        QRect m_Place;
    };
    QList<Seed> m_Seeds;
    void Lay_Out();

    void Filter_By_Author();
    void Filter_By_Category();
    void Filter_By_Title();
    void Filter_By_Poem_Text();
    void Filter_And_Show();
};
