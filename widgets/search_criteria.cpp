#include "search_criteria.h"

#include "author_order.h"
#include "find_state.h"
#include "lib_reader.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// A stored list position as it is restored into a list of count entries.
// A library that has lost authors or categories since the position was
// stored can leave it past the end, where it names no entry: it then
// falls back to the empty entry, any author or category, so that the
// search shows more rather than narrowing to an entry the user never chose.
int Restored_Position(qint16 stored, int count)
{
    return stored >= 0 && stored < count ? stored : 0;
}

} // namespace

Search_Criteria::Search_Criteria(Ly_Library &library, Find_State &find, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      Library(library), Find(find)
{
}

void Search_Criteria::Connect_Criteria()
{
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Search_Criteria::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Search_Criteria::Combo2_Click);
    // textChanged, not textEdited: an input method's commit changes the
    // text too, and each change filters again.
    connect(Text1, &QLineEdit::textChanged, this, &Search_Criteria::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Search_Criteria::Text2_Change);
}

// Restores the criteria into the controls. Each restoring step runs its
// control's handler, as a choice of the user's would; the controls are set
// with their notifications blocked and the handler is called here, because
// Qt reports only real changes and filling a list moves its current item.
void Search_Criteria::Form_Load()
{
    const Lib_Index &index = Library.Index;

    QStringList authors(index.Author_Name.begin(), index.Author_Name.begin() + index.Last_Author + 1);
    authors.append(QString());
    Sort_Authors(authors);
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems(authors);
        Combo1->setCurrentIndex(Restored_Position(Find.Find_Author, Combo1->count()));
    }
    Combo1_Click();

    {
        const QSignalBlocker quiet(Combo2);
        for (qint16 i = 0; i <= index.Last_Cat; ++i)
            Combo2->addItem(index.Cat_Name[i]);
        Combo2->insertItem(0, QString());
        Combo2->setCurrentIndex(Restored_Position(Find.Find_Cat, Combo2->count()));
    }
    Combo2_Click();

    {
        const QSignalBlocker quiet(Text1);
        Text1->setText(Find.Find_Title);
    }
    if (!Find.Find_Title.isEmpty())
        Text1_Change();
    {
        const QSignalBlocker quiet(Text2);
        Text2->setText(Find.Find_Line);
    }
    if (!Find.Find_Line.isEmpty())
        Text2_Change();

    Filter_And_Show();
}

QStringList Search_Criteria::Hit_Titles() const
{
    QStringList titles;
    for (qint16 i = 0; i <= Find.Last_Hit; ++i)
        titles.append(Library.Index.Poem_Title[Find.Hit_List[i]]);
    return titles;
}

void Search_Criteria::Filter_And_Show()
{
    Run_Filters(Find, Library);
    Disp_List();
}

void Search_Criteria::Combo1_Click()
{
    Find.Find_Author = qint16(Combo1->currentIndex());
    Find.Find_Author_Text = Combo1->currentText();
    Filter_And_Show();
}

void Search_Criteria::Combo2_Click()
{
    if (Combo2->currentIndex() < 0)
        return;
    Find.Find_Cat = qint16(Combo2->currentIndex());
    Filter_And_Show();
}

void Search_Criteria::Text1_Change()
{
    Find.Find_Title = Text1->text();
    Filter_And_Show();
}

void Search_Criteria::Text2_Change()
{
    Find.Find_Line = Text2->text();
    Filter_And_Show();
}

// Escape is no cancel key here; the window's close box still closes.
void Search_Criteria::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
