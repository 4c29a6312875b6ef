#include "search_criteria.h"

#include "author_order.h"
#include "find_state.h"
#include "lib_reader.h"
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

QString Result_Label(const Lib_Index &index, int i)
{
    const QString &author = index.Poem_Author[i];
    return author.isEmpty() ? index.Poem_Title[i] : index.Poem_Title[i] + u'（' + author + u'）';
}

Search_Criteria::Search_Criteria(Ly_Library &library, Find_State &find, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      Library(library), Find(find)
{}

void Search_Criteria::Connect_Criteria()
{
    connect(Author_Box, &QComboBox::currentIndexChanged, this, &Search_Criteria::Filter_By_Author);
    connect(Category_Box, &QComboBox::currentIndexChanged, this, &Search_Criteria::Filter_By_Category);
    // textChanged, not textEdited: an input method's commit changes the
    // text too, and each change filters again.
    connect(Title_Box, &QLineEdit::textChanged, this, &Search_Criteria::Filter_By_Title);
    connect(Poem_Box, &QLineEdit::textChanged, this, &Search_Criteria::Filter_By_Poem_Text);
}

// Restores the criteria into the controls. Each restoring step runs its
// control's handler, as a choice of the user's would; the controls are set
// with their notifications blocked and the handler is called here, because
// Qt reports only real changes and filling a list moves its current item.
void Search_Criteria::Restore_Criteria()
{
    const Lib_Index &index = Library.Index;

    QStringList authors = index.Author_Name;
    authors.append(QString());
    Sort_Authors(authors);
    {
        const QSignalBlocker quiet(Author_Box);
        Author_Box->addItems(authors);
        Author_Box->setCurrentIndex(Restored_Position(Author_Box, Find.Find_Author, Find.Find_Author_Text));
    }
    Filter_By_Author();

    {
        const QSignalBlocker quiet(Category_Box);
        for (int i = 0; i <= index.Last_Cat; ++i)
            Category_Box->addItem(index.Cat_Name[i]);
        Category_Box->insertItem(0, QString());
        Category_Box->setCurrentIndex(Restored_Position(Category_Box, Find.Find_Cat, Find.Find_Cat_Text));
    }
    Filter_By_Category();

    {
        const QSignalBlocker quiet(Title_Box);
        Title_Box->setText(Find.Find_Title);
    }
    Show_Text_Start(Title_Box);
    if (!Find.Find_Title.isEmpty())
        Filter_By_Title();
    {
        const QSignalBlocker quiet(Poem_Box);
        Poem_Box->setText(Find.Find_Line);
    }
    Show_Text_Start(Poem_Box);
    if (!Find.Find_Line.isEmpty())
        Filter_By_Poem_Text();

    Filter_And_Show();
}

QStringList Search_Criteria::Hit_Titles() const
{
    QStringList titles;
    for (int i = 0; i <= Find.Last_Hit; ++i)
        titles.append(Result_Label(Library.Index, Find.Hit_List[i]));
    return titles;
}

void Search_Criteria::Filter_And_Show()
{
    Run_Filters(Find, Library);
    Refill_Results();
}

void Search_Criteria::Filter_By_Author()
{
    Find.Find_Author = Author_Box->currentIndex();
    // The entry's name: the box's line may hold text still being typed.
    Find.Find_Author_Text = Author_Box->itemText(Author_Box->currentIndex());
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Category()
{
    if (Category_Box->currentIndex() < 0)
        return;
    Find.Find_Cat = Category_Box->currentIndex();
    Find.Find_Cat_Text = Category_Box->currentText();
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Title()
{
    Find.Find_Title = Title_Box->text();
    Filter_And_Show();
}

void Search_Criteria::Filter_By_Poem_Text()
{
    Find.Find_Line = Poem_Box->text();
    Filter_And_Show();
}
