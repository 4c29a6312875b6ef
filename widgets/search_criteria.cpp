#include "search_criteria.h"

#include "author_order.h"
#include "find_state.h"
#include "lib_reader.h"
#include "poem_name.h"
#include "whole_text_tip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// A stored choice as it is restored into a list: the entry of its text,
// found again by that text when the library has been rewritten since and
// the entries have moved (at its old position when that still holds it,
// for a name that stands twice). A choice whose text the list no longer
// holds falls back to the empty entry, any author or category, so that
// the search never narrows to an entry the user never chose.
int Restored_Position(const QComboBox *box, int stored, const QString &text)
{
    if (stored <= 0)
        return 0;
    if (stored < box->count() && box->itemText(stored) == text)
        return stored;
    const int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found > 0 ? found : 0;
}

} // namespace

Search_Criteria::Search_Criteria(Ly_Library &library, Find_State &find, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      m_Library(library), m_Find(find)
{}

void Search_Criteria::Connect_Criteria()
{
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
    const Lib_Index &index = m_Library.m_Index;

    QStringList authors = index.m_Author_Name;
    authors.append(QString());
    Sort_Authors(authors);
    {
        const QSignalBlocker quiet(m_Author_Box);
        m_Author_Box->addItems(authors);
        m_Author_Box->setCurrentIndex(Restored_Position(m_Author_Box, m_Find.m_Find_Author, m_Find.m_Find_Author_Text));
    }
    Filter_By_Author();

    {
        const QSignalBlocker quiet(m_Category_Box);
        for (int i = 0; i < index.m_Cat_Count; ++i)
            m_Category_Box->addItem(index.m_Cat_Name[i]);
        m_Category_Box->insertItem(0, QString());
        m_Category_Box->setCurrentIndex(Restored_Position(m_Category_Box, m_Find.m_Find_Cat, m_Find.m_Find_Cat_Text));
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

QStringList Search_Criteria::Hit_Titles() const
{
    QStringList titles;
    const Lib_Index &index = m_Library.m_Index;
    for (int i = 0; i < m_Find.m_Hit_Count; ++i) {
        const int poem = m_Find.m_Hit_List[i];
        titles.append(Poem_Name(index.m_Poem_Title[poem], index.m_Poem_Author[poem]));
    }
    return titles;
}

void Search_Criteria::Filter_And_Show()
{
    Run_Filters(m_Find, m_Library);
    Refill_Results();
}

void Search_Criteria::Filter_By_Author()
{
    m_Find.m_Find_Author = m_Author_Box->currentIndex();
    // The entry's name: the box's line may hold text still being typed.
    m_Find.m_Find_Author_Text = m_Author_Box->itemText(m_Author_Box->currentIndex());
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Category()
{
    if (m_Category_Box->currentIndex() < 0)
        return;
    m_Find.m_Find_Cat = m_Category_Box->currentIndex();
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
