#include "manager_window.h"

#include "about_dialog.h"
#include "author_order.h"
#include "change_tracking.h"
#include "control_factory.h"
#include "field_text.h"
#include "lib_replace.h"
#include "lib_rewrite.h"
#include "picture_label.h"
#include "prompter.h"
#include "search_dialog.h"
#include "song_font.h"
#include "twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Create_Error_Text = QStringLiteral("创建文件时出错！请按确定退出。");
const QString Save_Prompt_Text = QStringLiteral("你已经对这首诗进行了修改，是否要保存？");
const QString Delete_Prompt_Text = QStringLiteral("真的要删除这首诗吗？");
const QString Unchanged = QStringLiteral("库文件没有改动。");

QString Replace_Failure_Text(Replace_Step step)
{
    switch (step) {
    case Replace_Step::Write:
        return QStringLiteral("写临时文件%1时出错（磁盘可能已满）。").arg(Temp_Name) + Unchanged;
    case Replace_Step::Flush:
    case Replace_Step::Close:
        return QStringLiteral("临时文件%1没能完整地写到磁盘上。").arg(Temp_Name) + Unchanged;
    case Replace_Step::Rename:
        return QStringLiteral("不能用新写的库文件替换原来的库文件。") + Unchanged;
    default:
        return QString();
    }
}

QPlainTextEdit *Text_Box(const QString &name, const QLabel *label, const QRect &place, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(label->text());
    box->setGeometry(place);
    box->setFont(Song_Font(12));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

QComboBox *Text_Combo(const QString &name, const QLabel *label, const QRect &place, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(label->text());
    combo->setGeometry(place);
    combo->setFont(Song_Font(12));
    combo->setEditable(true);
    // The text is what the user typed: no completion from the list, and
    // Enter adds nothing to it.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

LyEdit::LyEdit(const QString &lib_place, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      Lib_Place(lib_place), Prompts(prompter), Ops(&Real_Ops)
{
    setObjectName(QStringLiteral("LyEdit"));
    setWindowTitle(QStringLiteral("Lyrevale库文件管理"));
    Set_Program_Icon(this);
    setFixedSize(Px(8415), Px(5085));

    Picture2 = Picture_Area(QStringLiteral("Picture2"), QStringLiteral(":/pictures/banner.png"),
                            QStringLiteral("Lyrevale"), 1560, 120, this);
    Command5 = Picture_Button(QStringLiteral("Command5"), QStringLiteral(":/pictures/heart_pen.png"),
                              QStringLiteral("关于"), Twips_Rect(6960, 480, 615, 615), this);
    Label3 = Caption(QStringLiteral("Label3"), QStringLiteral("诗句："), Twips_Rect(240, 1080, 735, 255), this);
    Sz_Text = Text_Box(QStringLiteral("Sz_Text"), Label3, Twips_Rect(240, 1440, 5415, 1455), this);
    Label4 = Caption(QStringLiteral("Label4"), QStringLiteral("注释："), Twips_Rect(240, 3120, 615, 255), this);
    Zs_Text = Text_Box(QStringLiteral("Zs_Text"), Label4, Twips_Rect(240, 3480, 5415, 1215), this);
    Label1 = Caption(QStringLiteral("Label1"), QStringLiteral("格律："), Twips_Rect(6000, 1560, 615, 255), this);
    Gl_Com = Text_Combo(QStringLiteral("Gl_Com"), Label1, Twips_Rect(6600, 1440, 1575, 360), this);
    Label2 = Caption(QStringLiteral("Label2"), QStringLiteral("作者："), Twips_Rect(6000, 2280, 615, 255), this);
    Zz_Com = Text_Combo(QStringLiteral("Zz_Com"), Label2, Twips_Rect(6600, 2160, 1575, 360), this);
    Label5 = Caption(QStringLiteral("Label5"), QStringLiteral("标题："), Twips_Rect(6000, 2880, 615, 255), this);
    Bt_Text = new QLineEdit(QStringLiteral("Text1"), this);
    Bt_Text->setObjectName(QStringLiteral("Bt_Text"));
    Bt_Text->setAccessibleName(Label5->text());
    Bt_Text->setGeometry(Twips_Rect(6600, 2760, 1575, 375));
    Bt_Text->setFont(Song_Font(12));
    Up_Com = Picture_Button(QStringLiteral("Up_Com"), QStringLiteral(":/pictures/arrow_left.png"),
                            QStringLiteral("上一首诗"), Twips_Rect(3600, 3000, 855, 375), this);
    Down_Com = Picture_Button(QStringLiteral("Down_Com"), QStringLiteral(":/pictures/arrow_right.png"),
                              QStringLiteral("下一首诗"), Twips_Rect(4680, 3000, 855, 375), this);
    Save_Com = Text_Button(QStringLiteral("Save_Com"), QStringLiteral("保存"), Twips_Rect(6000, 3480, 975, 345), this);
    Command1 = Text_Button(QStringLiteral("Command1"), QStringLiteral("查找"), Twips_Rect(7230, 3465, 975, 495), this);
    New_Com = Text_Button(QStringLiteral("New_Com"), QStringLiteral("新增"), Twips_Rect(6000, 3915, 975, 345), this);
    Del_Com = Text_Button(QStringLiteral("Del_Com"), QStringLiteral("删除"), Twips_Rect(6015, 4365, 975, 345), this);
    Picture1 = Picture_Area(QStringLiteral("Picture1"), QStringLiteral(":/pictures/exit.png"),
                            QStringLiteral("退出"), 7440, 4200, this);
    Picture1->setToolTip(QStringLiteral("退出"));

    Label3->setBuddy(Sz_Text);
    Label4->setBuddy(Zs_Text);
    Label1->setBuddy(Gl_Com);
    Label2->setBuddy(Zz_Com);
    Label5->setBuddy(Bt_Text);

    setTabOrder(Gl_Com, Zz_Com);
    setTabOrder(Zz_Com, Bt_Text);
    setTabOrder(Bt_Text, Sz_Text);
    setTabOrder(Sz_Text, Zs_Text);
    setTabOrder(Zs_Text, Up_Com);
    setTabOrder(Up_Com, Down_Com);
    setTabOrder(Down_Com, Save_Com);
    setTabOrder(Save_Com, Command1);
    setTabOrder(Command1, New_Com);
    setTabOrder(New_Com, Del_Com);
    setTabOrder(Del_Com, Command5);

    connect(Up_Com, &QPushButton::clicked, this, &LyEdit::Up_Com_Click);
    connect(Down_Com, &QPushButton::clicked, this, &LyEdit::Down_Com_Click);
    connect(Save_Com, &QPushButton::clicked, this, &LyEdit::Save_Com_Click);
    connect(New_Com, &QPushButton::clicked, this, &LyEdit::New_Com_Click);
    connect(Del_Com, &QPushButton::clicked, this, &LyEdit::Del_Com_Click);
    connect(Command1, &QPushButton::clicked, this, &LyEdit::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &LyEdit::Command5_Click);
    connect(Picture1, &Picture_Label::clicked, this, &QWidget::close);
}

LyEdit::~LyEdit() = default;

void LyEdit::Set_File_Ops(File_Ops &ops)
{
    Ops = &ops;
}

bool LyEdit::Form_Load()
{
    Edit.Cur_Index = 0;
    if (!Ly_Run1())
        return false;
    const Lib_Index &index = Library.Index;
    if (index.Overflowed())
        Prompts.Ask(this, Error_Prompt(Overflow_Message(index)));
    return true;
}

bool LyEdit::Ly_Run1()
{
    if (!Library.Open_Lib(Lib_Place)) {
        Prompts.Ask(nullptr, Error_Prompt(Open_Error_Text, QMessageBox::NoIcon));
        Quit();
        return false;
    }
    // Read whole first: the scan then indexes exactly these bytes.
    Indexed_Bytes = Library.Index.Lib_File.Read_All();
    Library.Scan_Lib();
    const Lib_Index &index = Library.Index;

    Gl_Com->clear();
    Zz_Com->clear();
    for (qint16 k = 0; k <= index.Last_Cat; ++k)
        Gl_Com->addItem(index.Cat_Name[k]);
    // The list is filled in pinyin order; the combo box's own sorting is
    // by code point.
    QStringList authors(index.Author_Name.begin(), index.Author_Name.begin() + index.Last_Author + 1);
    Sort_Authors(authors);
    Zz_Com->addItems(authors);
    Show_Edit();
    return true;
}

void LyEdit::Show_Edit()
{
    Lib_Index &index = Library.Index;
    if (Edit.Cur_Index < 0)
        Edit.Cur_Index = 0;
    if (Edit.Cur_Index > index.Last_Poem)
        Edit.Cur_Index = index.Last_Poem;
    if (Edit.Cur_Index < 0) {
        // An empty library: the fields are empty as for a new poem, which
        // a save makes the library's first.
        Edit.Cur_Index = 0;
        index.Poem_Pos[0] = End_Mark;
        Fill_Fields(Poem_Fields());
        return;
    }
    Library.Read_Poem(Edit.Cur_Index, Poem_Form::Manager);
    const Poem_Record &r = Library.Record;
    Fill_Fields(Poem_Fields{r.Cat, r.Title, r.Author, r.Body, r.Note});
}

void LyEdit::Fill_Fields(const Poem_Fields &fields)
{
    Sz_Text->setPlainText(To_Box_Text(fields.Body));
    Zs_Text->setPlainText(To_Box_Text(fields.Note));
    Bt_Text->setText(fields.Title);
    Zz_Com->setEditText(fields.Author);
    Gl_Com->setEditText(fields.Cat);
    // What the fields hold, read back: a text the boxes show differently
    // (a lone CR becomes a line break) is then no change by itself.
    Edit.Shown = Read_Fields();
}

Poem_Fields LyEdit::Read_Fields() const
{
    return Poem_Fields{Gl_Com->currentText(), Bt_Text->text(), Zz_Com->currentText(),
                       From_Box_Text(Sz_Text->document()->toRawText()),
                       From_Box_Text(Zs_Text->document()->toRawText())};
}

void LyEdit::Collect_Edits()
{
    ::Collect_Edits(Edit, Read_Fields(), Library.Index);
}

qint16 LyEdit::Check_Fields()
{
    const QString refusal = Field_Refusal(Edit, Library.Index, Indexed_Bytes);
    if (refusal.isEmpty())
        return 0;
    Prompts.Ask(this, Error_Prompt(refusal, QMessageBox::Warning));
    return 1;
}

void LyEdit::Place_Edit()
{
    ::Place_Edit(Edit, Library.Index);
}

void LyEdit::Save_Edit()
{
    if (Check_Fields() == 1)
        return;
    Place_Edit();
    Rewrite_Lib();
}

qint16 LyEdit::Ask_Save()
{
    Prompt prompt;
    prompt.Text = Save_Prompt_Text;
    prompt.Icon = QMessageBox::Question;
    prompt.Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    prompt.Default_Button = QMessageBox::Yes;
    switch (Prompts.Ask(this, prompt)) {
    case QMessageBox::Yes:
        if (Check_Fields() == 1)
            return 2;
        Place_Edit();
        // A save that did not happen keeps the user on the poem.
        return Rewrite_Lib() ? 1 : 2;
    case QMessageBox::No:
        return 3;
    default:
        return 2;
    }
}

bool LyEdit::Rewrite_Lib()
{
    const QString lib_path = Lib_Path_At(Lib_Place);
    // The positions of the index are good only for the bytes indexed.
    if (!Still_Indexed(lib_path, Indexed_Bytes)) {
        Prompts.Ask(this, Error_Prompt(QStringLiteral("库文件在读入之后被改动过（也许另一个程序保存了它），"
                                                      "这次没有写入。现在重新读入库文件。"),
                                       QMessageBox::Warning));
        Ly_Run1();
        return false;
    }
    if (!Lib_Writable(lib_path)) {
        Prompts.Ask(this, Error_Prompt(QStringLiteral("库文件是只读的，不能写入。") + Unchanged,
                                       QMessageBox::Warning));
        return false;
    }
    QByteArray bytes;
    if (!Compose_Lib(Indexed_Bytes, Save_Plan(Edit), &bytes)) {
        Prompts.Ask(this, Error_Prompt(QStringLiteral("这首诗中有GBK编码无法表示的字。") + Unchanged,
                                       QMessageBox::Warning));
        return false;
    }
    const Replace_Step failed = Replace_Lib(*Ops, lib_path, bytes);
    switch (failed) {
    case Replace_Step::None:
        break;
    case Replace_Step::Create:
        Prompts.Ask(this, Error_Prompt(Create_Error_Text, QMessageBox::Warning));
        Quit();
        return false;
    case Replace_Step::Sync_Dir:
        // The new library is in place; only its staying there through a
        // power failure is unsure.
        Prompts.Ask(this, Error_Prompt(QStringLiteral("新的库文件已经替换了原来的，但没能确认它已写到磁盘上。"),
                                       QMessageBox::Warning));
        break;
    default:
        Prompts.Ask(this, Error_Prompt(Replace_Failure_Text(failed), QMessageBox::Warning));
        return false;
    }
    return Ly_Run1();
}

void LyEdit::Up_Com_Click()
{
    Collect_Edits();
    if (Edit.Edit_State > 0 && Ask_Save() == 2)
        return;
    if (Edit.Cur_Index <= 0) {
        Prompts.Beep();
        return;
    }
    --Edit.Cur_Index;
    Show_Edit();
}

void LyEdit::Down_Com_Click()
{
    Collect_Edits();
    if (Edit.Edit_State > 0 && Ask_Save() == 2)
        return;
    if (Edit.Cur_Index >= Library.Index.Last_Poem) {
        Prompts.Beep();
        return;
    }
    ++Edit.Cur_Index;
    Show_Edit();
}

void LyEdit::Save_Com_Click()
{
    Collect_Edits();
    if (Edit.Edit_State > 0)
        Save_Edit();
}

void LyEdit::New_Com_Click()
{
    Lib_Index &index = Library.Index;
    // Poem_Pos has no entry for a 502nd poem.
    if (index.Last_Poem + 1 >= Max_Poems || index.Poems_In_File >= Max_Poems) {
        Prompts.Ask(this, Error_Prompt(QStringLiteral("库文件最多只能有%1首诗，不能再新增！").arg(Max_Poems),
                                       QMessageBox::Warning));
        return;
    }
    Fill_Fields(Poem_Fields());
    Edit.Cur_Index = qint16(index.Last_Poem + 1);
    index.Poem_Pos[Edit.Cur_Index] = End_Mark;
}

void LyEdit::Del_Com_Click()
{
    const Lib_Index &index = Library.Index;
    // An empty library has nothing to delete.
    if (index.Last_Poem < 0) {
        Prompts.Beep();
        return;
    }
    if (Record_Hides_Entries(index, Edit.Cur_Index, Indexed_Bytes)) {
        Prompts.Ask(this, Error_Prompt(QStringLiteral("库文件里这首诗的记录中夹着别的格律或诗的标题行，"
                                                      "删除会把它们一起删掉，不能删除！"),
                                       QMessageBox::Warning));
        return;
    }
    Prompt prompt;
    prompt.Text = Delete_Prompt_Text;
    prompt.Icon = QMessageBox::Question;
    prompt.Buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.Default_Button = QMessageBox::Yes;
    if (Prompts.Ask(this, prompt) != QMessageBox::Yes)
        return;
    Edit.Skip_Pos = Edit.Cur_Index <= index.Last_Poem ? index.Poem_Pos[Edit.Cur_Index] : End_Mark;
    Edit.Insert_Pos = End_Mark;
    Rewrite_Lib();
}

// The fields show poem Cur_Index afterwards however the dialog closed, so
// edits not saved give way to the stored poem.
void LyEdit::Command1_Click()
{
    Manager::Frm_LyXX search(Library, Find, Edit, this);
    search.exec();
    Show_Edit();
}

void LyEdit::Command5_Click()
{
    Frm_About about(this);
    about.exec();
}

void LyEdit::Quit()
{
    Quitting = true;
    emit Must_Quit();
}

void LyEdit::closeEvent(QCloseEvent *event)
{
    Library.Close_Lib();
    event->accept();
}
