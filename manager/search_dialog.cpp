#include "search_dialog.h"

#include "author_order.h"
#include "control_factory.h"
#include "edit_state.h"
#include "find_state.h"
#include "lib_reader.h"
#include "song_font.h"
#include "twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace Manager {

namespace {

// Of the manager's captions only those of the text boxes are in 宋体, as
// the text boxes are.
QLabel *Song_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    QLabel *label = Field_Label(name, text, place, parent);
    label->setFont(Song_Font(10.5));
    return label;
}

QLineEdit *Song_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    QLineEdit *box = Line_Box(name, place, label, parent);
    box->setFont(Song_Font(10.5));
    return box;
}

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

Frm_LyXX::Frm_LyXX(Ly_Library &library, Find_State &find, Manager_State &edit, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Library(library), Find(find), Edit(edit)
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this);
    setFixedSize(Px(5370), Px(3570));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("查询结果"));
    List1->setFont(Song_Font(10.5));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setGeometry(Twips_Rect(240, 120, 3105, 1950));

    Label4 = Field_Label(QStringLiteral("Label4"), QStringLiteral("作者："), Twips_Rect(3720, 240, 735, 255), this);
    Combo1 = Choice_List(QStringLiteral("Combo1"), Twips_Rect(3720, 480, 1215, 330), Label4, this);
    Label5 = Field_Label(QStringLiteral("Label5"), QStringLiteral("格律："), Twips_Rect(3720, 960, 615, 255), this);
    Combo2 = Choice_List(QStringLiteral("Combo2"), Twips_Rect(3720, 1200, 1215, 330), Label5, this);
    Ok_Com = Command_Button(QStringLiteral("Ok_Com"), QStringLiteral("确定"), Twips_Rect(3720, 2040, 1215, 495), this);
    Label2 = Song_Label(QStringLiteral("Label2"), QStringLiteral("标题:"), Twips_Rect(240, 2400, 615, 255), this);
    Text1 = Song_Box(QStringLiteral("Text1"), Twips_Rect(960, 2400, 2355, 300), Label2, this);
    No_Com = Command_Button(QStringLiteral("No_Com"), QStringLiteral("取消"), Twips_Rect(3720, 2760, 1215, 495), this);
    Label3 = Song_Label(QStringLiteral("Label3"), QStringLiteral("诗句:"), Twips_Rect(240, 3000, 615, 255), this);
    Text2 = Song_Box(QStringLiteral("Text2"), Twips_Rect(960, 3000, 2370, 270), Label3, this);

    setTabOrder(List1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Ok_Com);
    setTabOrder(Ok_Com, No_Com);
    List1->setFocus();

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Frm_LyXX::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Frm_LyXX::Combo2_Click);
    // textChanged, not textEdited: an input method's commit changes the
    // text too, and each change filters again.
    connect(Text1, &QLineEdit::textChanged, this, &Frm_LyXX::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Frm_LyXX::Text2_Change);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Frm_LyXX::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Frm_LyXX::List1_DblClick);
    connect(Ok_Com, &QPushButton::clicked, this, &Frm_LyXX::Ok_Com_Click);
    connect(No_Com, &QPushButton::clicked, this, &Frm_LyXX::No_Com_Click);

    Form_Load();
}

// Restores the criteria into the controls. Each restoring step runs its
// control's handler, as a choice of the user's would; the controls are set
// with their notifications blocked and the handler is called here, because
// Qt reports only real changes and filling a list moves its current item.
void Frm_LyXX::Form_Load()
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

void Frm_LyXX::Filter_And_Show()
{
    Run_Filters(Find, Library);
    Disp_List();
}

// A refilled list has no selection, so "确定" waits for the next click.
void Frm_LyXX::Disp_List()
{
    List1->clear();
    QStringList titles;
    for (qint16 i = 0; i <= Find.Last_Hit; ++i)
        titles.append(Library.Index.Poem_Title[Find.Hit_List[i]]);
    List1->addItems(titles);
    Ok_Com->setEnabled(false);
}

void Frm_LyXX::Combo1_Click()
{
    Find.Find_Author = qint16(Combo1->currentIndex());
    Find.Find_Author_Text = Combo1->currentText();
    Filter_And_Show();
}

void Frm_LyXX::Combo2_Click()
{
    if (Combo2->currentIndex() < 0)
        return;
    Find.Find_Cat = qint16(Combo2->currentIndex());
    Filter_And_Show();
}

void Frm_LyXX::Text1_Change()
{
    Find.Find_Title = Text1->text();
    Filter_And_Show();
}

void Frm_LyXX::Text2_Change()
{
    Find.Find_Line = Text2->text();
    Filter_And_Show();
}

// A Ctrl+click takes the selection off the one selected entry; "确定" then
// has nothing to choose and goes off again.
void Frm_LyXX::List1_Click()
{
    Ok_Com->setEnabled(!List1->selectedItems().isEmpty());
}

void Frm_LyXX::List1_DblClick()
{
    Ok_Com_Click();
}

// Without a selected entry there is no poem to choose, and nothing happens.
void Frm_LyXX::Ok_Com_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    const int p = List1->row(selected.first());
    Edit.Cur_Index = Find.Hit_List[p];
    accept();
}

void Frm_LyXX::No_Com_Click()
{
    reject();
}

// Escape is no cancel key here; the window's close box still closes.
void Frm_LyXX::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace Manager
