#pragma once

#include "find_state.h"
#include "window_table.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QList>
#include <QSize>
#include <QStringView>

class Ly_Library;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class Hit_Titles_Model;

// What the count line under the results says: "4,990 首", "没有找到".
QString Hit_Count_Text(const Find_State &find);

// What the count line says while a search waits for the library's fold.
inline const QString Fold_Wait_Text = QStringLiteral("正在准备搜索…");

// The mark before a near hit in the results.
inline const QString Near_Mark = QStringLiteral("〔近似〕");

// A search dialog as its table describes it: its controls, the seed size,
// which is the smallest, and the order Tab takes through them. Each holds
// the controls the criteria need, by their window names: List1, Combo1
// (the authors), Combo2 (the categories), Text1 (the title), Text2 (the
// text) and Hit_Count.
struct Search_Dialog_Table
{
    const QList<Control_Row> &m_Controls;
    QSize m_Seed_Size;
    const QList<QStringView> &m_Tab_Order;
};

// The half both programs' search dialogs share: the author and category
// lists and the title and text boxes, restored from a copy of the program's
// Find_State on opening, and each change of them kept and filtered again.
// The dialog's controls are made from its table; each dialog shows the
// hits its way.
class Search_Criteria : public QDialog
{
    Q_OBJECT

public:
    // The criteria as the user left them, with their hits, however the
    // dialog closed: the program keeps them for the next opening.
    const Find_State &Criteria() const { return m_Find; }

protected:
    Search_Criteria(const Ly_Library &library, const Find_State &find, const Search_Dialog_Table &table,
                    QWidget *parent);

    // The hits of Find are in the list anew: the dialog sets its buttons.
    virtual void Refill_Results() = 0;

    // The dialog's control of that window name.
    template <typename Control>
    Control *Get(QStringView name) const
    {
        return m_Controls.Get<Control>(name);
    }

    // Called by the dialog once its own controls are connected.
    void Restore_Criteria();

    const Ly_Library &m_Library;
    Find_State m_Find;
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
    Window_Table m_Controls;

    void Filter_By_Author();
    void Filter_By_Category();
    void Filter_By_Title();
    void Filter_By_Poem_Text();
    void Filter_And_Show();
    bool Waits_For_Fold();
    // Watches the library's fold being made, while it is.
    QFutureWatcher<void> *m_Fold_Watch = nullptr;
};
