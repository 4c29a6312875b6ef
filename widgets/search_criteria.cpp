#include "search_criteria.h"

#include "author_order.h"
#include "control_factory.h"
#include "find_state.h"
#include "hit_titles_model.h"
#include "lib_reader.h"
#include "script_fold.h"
#include "whole_text_tip.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The row of a list's empty entry, any author or category; the named
// entries follow it.
constexpr int Any_Row = 0;

// A stored choice as it is restored into a list: the row of its text,
// found again by that text when the library has been rewritten since and
// the entries have moved (at its old row when that still holds it, for a
// name that stands twice). A choice whose text the list no longer holds
// falls back to the empty entry, so that the search never narrows to an
// entry the user never chose.
int Restored_Row(const QComboBox *box, std::optional<int> stored, const QString &text)
{
    if (!stored)
        return Any_Row;
    if (*stored > Any_Row && *stored < box->count() && box->itemText(*stored) == text)
        return *stored;
    const int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found > Any_Row ? found : Any_Row;
}

// The author list's row of an author, by its place among the sorted
// entries, and the author of a row: the entries follow the empty one.
std::optional<int> Author_Row(std::optional<int> entry)
{
    return entry ? std::optional<int>(*entry + 1) : std::nullopt;
}

std::optional<int> Author_Entry(int row)
{
    return row > Any_Row ? std::optional<int>(row - 1) : std::nullopt;
}

// Where a category stands among the forms: 绝句, 律诗, 古诗, then the
// others of the import's form table; any other category after them.
int Form_Rank(const QString &category)
{
    static const QStringList forms{QStringLiteral("绝"),   QStringLiteral("律"),   QStringLiteral("古"),
                                   QStringLiteral("四言"), QStringLiteral("六言"), QStringLiteral("杂言")};
    const QString folded = Fold_Text(category);
    for (int rank = 0; rank < forms.size(); ++rank) {
        if (folded.contains(forms[rank]))
            return rank;
    }
    return int(forms.size());
}

// Shows a result's whole title on hover where the list elides it.
class Whole_Title_Tip : public QObject
{
public:
    explicit Whole_Title_Tip(QListView *list) : QObject(list), m_List(list)
    {
        list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString name = m_List->indexAt(help->pos()).data().toString();
        if (m_List->fontMetrics().horizontalAdvance(name) > m_List->viewport()->width() - 8)
            QToolTip::showText(help->globalPos(), name, m_List->viewport());
        else
            QToolTip::hideText();
        return true;
    }

private:
    QListView *m_List;
};

} // namespace

QString Hit_Count_Text(const Find_State &find)
{
    const int near = int(find.m_Hit_List.size()) - find.m_Exact_Count;
    if (find.m_Hit_List.isEmpty())
        return QStringLiteral("没有找到");
    if (find.m_Exact_Count == 0)
        return QStringLiteral("近似 %L1 首").arg(near);
    if (near == 0)
        return QStringLiteral("%L1 首").arg(find.m_Exact_Count);
    return QStringLiteral("%L1 首，近似 %L2 首").arg(find.m_Exact_Count).arg(near);
}

Search_Criteria::Search_Criteria(const Ly_Library &library, const Find_State &find, const Search_Dialog_Table &table,
                                 QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      m_Library(library), m_Find(find), m_Controls(table.m_Controls, table.m_Seed_Size, this)
{
    // The seed size is the smallest; a larger dialog gives the results the room.
    setMinimumSize(table.m_Seed_Size);
    resize(table.m_Seed_Size);
    m_Results = Get<QListView>(u"List1");
    m_Author_Box = Get<QComboBox>(u"Combo1");
    m_Category_Box = Get<QComboBox>(u"Combo2");
    m_Title_Box = Get<QLineEdit>(u"Text1");
    m_Poem_Box = Get<QLineEdit>(u"Text2");
    m_Count_Label = Get<QLabel>(u"Hit_Count");
    const QList<QStringView> &order = table.m_Tab_Order;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(Get<QWidget>(order[i - 1]), Get<QWidget>(order[i]));
    m_Results->setFocus();

    m_Author_Box->setMaxVisibleItems(Author_Rows);
    m_Titles = new Hit_Titles_Model(m_Library, m_Find, this);
    m_Results->setModel(m_Titles);
    m_Results->setTextElideMode(Qt::ElideMiddle);
    new Whole_Title_Tip(m_Results);
    connect(m_Author_Box, &QComboBox::currentIndexChanged, this, &Search_Criteria::Filter_By_Author);
    connect(m_Category_Box, &QComboBox::currentIndexChanged, this, &Search_Criteria::Filter_By_Category);
    // textChanged, not textEdited: an input method's commit changes the
    // text too, and each change filters again.
    connect(m_Title_Box, &QLineEdit::textChanged, this, &Search_Criteria::Filter_By_Title);
    connect(m_Poem_Box, &QLineEdit::textChanged, this, &Search_Criteria::Filter_By_Poem_Text);
}

// Restores the criteria into the controls. Each restoring step runs its
// control's handler, as a choice of the user's would; the controls are set
// with their notifications blocked and the handler is called here, because
// Qt reports only real changes and filling a list moves its current item.
void Search_Criteria::Restore_Criteria()
{
    const Lib_Index &index = m_Library.Index();

    QStringList authors = Author_Entries(index, m_Find.m_Either_Script);
    authors.append(QString());
    Sort_Authors(authors);
    {
        const QSignalBlocker quiet(m_Author_Box);
        m_Author_Box->addItems(authors);
        // Typing matches the entries' folds (Typed_Choice_List).
        for (int i = 0; i < authors.size(); ++i)
            m_Author_Box->setItemData(i, Fold_Text(authors[i]), Fold_Role);
        int author = Restored_Row(m_Author_Box, Author_Row(m_Find.m_Find_Author), m_Find.m_Find_Author_Text);
        // A poet whose forms changed with a rewrite is found by its fold.
        if (author == Any_Row && m_Find.m_Find_Author) {
            const QString folded = Fold_Text(Author_Forms(m_Find.m_Find_Author_Text).value(0));
            for (int i = Any_Row + 1; i < m_Author_Box->count() && author == Any_Row; ++i) {
                if (Author_Forms(m_Author_Box->itemData(i, Fold_Role).toString()).contains(folded))
                    author = i;
            }
        }
        m_Author_Box->setCurrentIndex(author);
    }
    Filter_By_Author();

    {
        const QSignalBlocker quiet(m_Category_Box);
        QList<int> order;
        for (int i = 0; i < index.Cat_Count(); ++i)
            order.append(i);
        std::stable_sort(order.begin(), order.end(), [&index](int a, int b) {
            return Form_Rank(index.m_Cat_Name[a]) < Form_Rank(index.m_Cat_Name[b]);
        });
        // Each named entry keeps the category's place in the file, the
        // criterion; the empty entry keeps none.
        for (int cat : order)
            m_Category_Box->addItem(index.m_Cat_Name[cat], cat);
        m_Category_Box->insertItem(Any_Row, QString());
        // Typing matches the names' folds (Typed_Choice_List).
        for (int i = 0; i < m_Category_Box->count(); ++i)
            m_Category_Box->setItemData(i, Fold_Text(m_Category_Box->itemText(i)), Fold_Role);
        // The row of the category's place in the file; one past the list
        // when none holds it, so that its name is looked for.
        std::optional<int> stored;
        if (m_Find.m_Find_Cat) {
            const int at = m_Category_Box->findData(*m_Find.m_Find_Cat);
            stored = at >= 0 ? at : m_Category_Box->count();
        }
        m_Category_Box->setCurrentIndex(Restored_Row(m_Category_Box, stored, m_Find.m_Find_Cat_Text));
    }
    Filter_By_Category();

    {
        const QSignalBlocker quiet(m_Title_Box);
        m_Title_Box->setText(m_Find.m_Find_Title);
    }
    Show_Text_Start(m_Title_Box);
    if (!m_Find.m_Find_Title.isEmpty())
        Filter_By_Title();
    {
        const QSignalBlocker quiet(m_Poem_Box);
        m_Poem_Box->setText(m_Find.m_Find_Line);
    }
    Show_Text_Start(m_Poem_Box);
    if (!m_Find.m_Find_Line.isEmpty())
        Filter_By_Poem_Text();

    Filter_And_Show();
}

void Search_Criteria::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_Controls.Lay_Out(size());
}

void Search_Criteria::Filter_And_Show()
{
    if (Waits_For_Fold())
        return;
    // The rows the list shows: near hits are sought while the exact ones
    // leave some of them empty.
    const int rows = (m_Results->height() - 2 * m_Results->frameWidth()) / m_Results->fontMetrics().height();
    m_Find.m_Near_Below = std::max(1, rows);
    Run_Filters(m_Find, m_Library);
    m_Titles->Refill();
    Refill_Results();
    m_Count_Label->setText(Hit_Count_Text(m_Find));
}

// A search in either script needs the library's fold, made off the
// interface thread from when the dialog opens (or the viewer starts): one
// that needs it before it is there lists nothing and says it waits, the
// dialog answering meanwhile, and runs when the fold comes. The list is
// filled again then in any case, for the stand-ins' originals.
bool Search_Criteria::Waits_For_Fold()
{
    Library_Fold &fold = m_Library.Index().m_Folded;
    if (!m_Find.m_Either_Script || fold.Ready())
        return false;
    fold.Start(m_Library.Index());
    if (!m_Fold_Watch) {
        m_Fold_Watch = new QFutureWatcher<void>(this);
        connect(m_Fold_Watch, &QFutureWatcherBase::finished, this, [this] {
            std::exchange(m_Fold_Watch, nullptr)->deleteLater();
            unsetCursor();
            Filter_And_Show();
        });
        m_Fold_Watch->setFuture(fold.Done());
    }
    if (!Needs_Fold(m_Find))
        return false;
    setCursor(Qt::BusyCursor);
    m_Find.m_Hit_List.clear();
    m_Find.m_Exact_Count = 0;
    m_Titles->Refill();
    Refill_Results();
    m_Count_Label->setText(Fold_Wait_Text);
    return true;
}

void Search_Criteria::Filter_By_Author()
{
    m_Find.m_Find_Author = Author_Entry(m_Author_Box->currentIndex());
    // The entry's name: the box's line may hold text still being typed.
    m_Find.m_Find_Author_Text = m_Author_Box->itemText(m_Author_Box->currentIndex());
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Category()
{
    if (m_Category_Box->currentIndex() < 0)
        return;
    const QVariant cat = m_Category_Box->currentData();
    m_Find.m_Find_Cat = cat.isValid() ? std::optional<int>(cat.toInt()) : std::nullopt;
    m_Find.m_Find_Cat_Text = m_Category_Box->currentText();
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Title()
{
    m_Find.m_Find_Title = m_Title_Box->text();
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Poem_Text()
{
    m_Find.m_Find_Line = m_Poem_Box->text();
    Filter_And_Show();
}
