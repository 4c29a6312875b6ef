#include "manager_window.h"

#include "about_dialog.h"
#include "author_order.h"
#include "change_tracking.h"
#include "control_factory.h"
#include "field_text.h"
#include "lib_replace.h"
#include "lib_rewrite.h"
#include "locked_save.h"
#include "manager_search_dialog.h"
#include "messages.h"
#include "picture_label.h"
#include "poem_lookup.h"
#include "prompter.h"
#include "twips.h"
#include "whole_text_tip.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

const QString Save_Prompt_Text = QStringLiteral("你已经对这首诗进行了修改，是否要保存？");
const QString Delete_Prompt_Text = QStringLiteral("真的要删除这首诗吗？");
const QString Another_Manager_Text
    = QStringLiteral("另一个库文件管理程序也打开了这个库文件。两个程序可以同时使用：一个保存时另一个会等它保存完，"
                     "在它之后保存的一方会被告知库文件已改动，并保留自己输入的内容。\n\n是否继续？");

} // namespace

Manager_Window::Manager_Window(const QString &lib_place, Prompter &prompter, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Editor(lib_place), Prompts(prompter)
{
    setObjectName(QStringLiteral("LyEdit"));
    setWindowTitle(QStringLiteral("Lyrevale库文件管理"));
    Set_Program_Icon(this, Program_Icon::Manager);
    setFixedSize(Px(8415), Px(5085));

    Banner = Picture_Area(QStringLiteral("Picture2"), QStringLiteral(":/pictures/banner.png"),
                          QStringLiteral("Lyrevale"), 1560, 120, this);
    About_Button = Picture_Button(QStringLiteral("Command5"), QStringLiteral(":/pictures/heart_pen.png"),
                                  QStringLiteral("关于"), Twips_Rect(6960, 480, 615, 615), this);
    Poem_Label = Caption(QStringLiteral("Label3"), QStringLiteral("诗句："), Twips_Rect(240, 1080, 735, 255), this);
    Poem_Box = Poem_Text_Box(QStringLiteral("Sz_Text"), Twips_Rect(240, 1440, 5415, 1455), Poem_Label, this);
    Note_Label = Caption(QStringLiteral("Label4"), QStringLiteral("注释："), Twips_Rect(240, 3120, 615, 255), this);
    Note_Box = Poem_Text_Box(QStringLiteral("Zs_Text"), Twips_Rect(240, 3480, 5415, 1215), Note_Label, this);
    Category_Label
        = Caption(QStringLiteral("Label1"), QStringLiteral("格律："), Twips_Rect(6000, 1560, 615, 255), this);
    Category_Box = Poem_Combo(QStringLiteral("Gl_Com"), Twips_Rect(6600, 1440, 1575, 360), Category_Label, this);
    Author_Label = Caption(QStringLiteral("Label2"), QStringLiteral("作者："), Twips_Rect(6000, 2280, 615, 255), this);
    Author_Box = Poem_Combo(QStringLiteral("Zz_Com"), Twips_Rect(6600, 2160, 1575, 360), Author_Label, this);
    Title_Label = Caption(QStringLiteral("Label5"), QStringLiteral("标题："), Twips_Rect(6000, 2880, 615, 255), this);
    Title_Box = Poem_Line_Box(QStringLiteral("Bt_Text"), Twips_Rect(6600, 2760, 1575, 375), Title_Label, this);
    Previous_Button = Picture_Button(QStringLiteral("Up_Com"), QStringLiteral(":/pictures/arrow_left.png"),
                                     QStringLiteral("上一首诗"), Twips_Rect(3600, 3000, 855, 375), this);
    Next_Button = Picture_Button(QStringLiteral("Down_Com"), QStringLiteral(":/pictures/arrow_right.png"),
                                 QStringLiteral("下一首诗"), Twips_Rect(4680, 3000, 855, 375), this);
    Save_Button
        = Text_Button(QStringLiteral("Save_Com"), QStringLiteral("保存"), Twips_Rect(6000, 3480, 975, 345), this);
    Find_Button
        = Text_Button(QStringLiteral("Command1"), QStringLiteral("查找"), Twips_Rect(7230, 3465, 975, 495), this);
    New_Button = Text_Button(QStringLiteral("New_Com"), QStringLiteral("新增"), Twips_Rect(6000, 3915, 975, 345), this);
    Delete_Button
        = Text_Button(QStringLiteral("Del_Com"), QStringLiteral("删除"), Twips_Rect(6015, 4365, 975, 345), this);
    Exit_Picture = Picture_Area(QStringLiteral("Picture1"), QStringLiteral(":/pictures/exit.png"),
                                QStringLiteral("退出"), 7440, 4200, this);
    Exit_Picture->setToolTip(QStringLiteral("退出"));
    Status = Caption(QStringLiteral("Status_Line"), QString(), Twips_Rect(960, 3075, 2580, 300), this);
    Status->hide();
    Status_Clear.setSingleShot(true);
    Status_Clear.setInterval(Status_Shown);
    connect(&Status_Clear, &QTimer::timeout, Status, &QWidget::hide);

    Poem_Label->setBuddy(Poem_Box);
    Note_Label->setBuddy(Note_Box);
    Category_Label->setBuddy(Category_Box);
    Author_Label->setBuddy(Author_Box);
    Title_Label->setBuddy(Title_Box);

    setTabOrder(Category_Box, Author_Box);
    setTabOrder(Author_Box, Title_Box);
    setTabOrder(Title_Box, Poem_Box);
    setTabOrder(Poem_Box, Note_Box);
    setTabOrder(Note_Box, Previous_Button);
    setTabOrder(Previous_Button, Next_Button);
    setTabOrder(Next_Button, Save_Button);
    setTabOrder(Save_Button, Find_Button);
    setTabOrder(Find_Button, New_Button);
    setTabOrder(New_Button, Delete_Button);
    setTabOrder(Delete_Button, About_Button);

    connect(Previous_Button, &QPushButton::clicked, this, &Manager_Window::Previous);
    connect(Next_Button, &QPushButton::clicked, this, &Manager_Window::Next);
    connect(Save_Button, &QPushButton::clicked, this, &Manager_Window::Save);
    connect(New_Button, &QPushButton::clicked, this, &Manager_Window::New_Poem);
    connect(Delete_Button, &QPushButton::clicked, this, &Manager_Window::Delete_Poem);
    connect(Find_Button, &QPushButton::clicked, this, &Manager_Window::Open_Search);
    connect(About_Button, &QPushButton::clicked, this, &Manager_Window::Open_About);
    connect(Exit_Picture, &Picture_Label::clicked, this, &QWidget::close);
    // The keys take the paths of the exit picture and the buttons.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, Save_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this, New_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, Find_Button, &QPushButton::click);
}

Manager_Window::~Manager_Window() = default;

void Manager_Window::Set_File_Ops(File_Ops &ops)
{
    Editor.Set_File_Ops(ops);
}

bool Manager_Window::Load_Library()
{
    Editor.Edit().Cur_Index = 0;
    if (!Reload_Library())
        return false;
    return Go_On_Beside_Another();
}

bool Manager_Window::Go_On_Beside_Another()
{
    // A library marked read-only (the installed sample) is never saved, so
    // there is nothing to share, and no lock file is made beside it.
    if (Lib_Marked_Read_Only(Editor.Lib_Path()) || Editor.Join() != Others_Present::Yes)
        return true;
    Prompt prompt;
    prompt.Text = Another_Manager_Text;
    prompt.Icon = QMessageBox::Question;
    prompt.Buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.Default_Button = QMessageBox::Yes;
    Quit_Was_Chosen = Prompts.Ask(this, prompt) != QMessageBox::Yes;
    return !Quit_Was_Chosen;
}

bool Manager_Window::Reload_Library()
{
    if (!Editor.Open()) {
        Tell_Open_Failure();
        return false;
    }
    Fill_Lists();
    Show_Fields();
    return true;
}

void Manager_Window::Tell_Reopen_Failure()
{
    const Open_Problem &problem = Editor.Open_Failure();
    Explain_Open_Failure("LyEdit", problem);
    Prompts.Ask(this, Error_Prompt(Reopen_Failure_Text(problem), QMessageBox::Warning));
}

void Manager_Window::Tell_Open_Failure()
{
    const Open_Problem &problem = Editor.Open_Failure();
    Explain_Open_Failure("LyEdit", problem);
    Prompts.Ask(nullptr, Error_Prompt(Open_Failure_Text(problem), QMessageBox::NoIcon));
    Quit();
}

void Manager_Window::Fill_Lists()
{
    const Lib_Index &index = Editor.Index();

    Category_Box->clear();
    Author_Box->clear();
    for (int k = 0; k <= index.Last_Cat; ++k)
        Category_Box->addItem(index.Cat_Name[k]);
    // The list is filled in pinyin order; the combo box's own sorting is
    // by code point.
    QStringList authors = index.Author_Name;
    Sort_Authors(authors);
    Author_Box->addItems(authors);
}

void Manager_Window::Show_Fields()
{
    Lib_Index &index = Editor.Lib().Index;
    if (Editor.Edit().Cur_Index < 0)
        Editor.Edit().Cur_Index = 0;
    if (Editor.Edit().Cur_Index > index.Last_Poem)
        Editor.Edit().Cur_Index = index.Last_Poem;
    if (Editor.Edit().Cur_Index < 0) {
        // An empty library: the fields are empty as for a new poem, which
        // a save makes the library's first.
        Editor.Edit().Cur_Index = 0;
        index.Mark_New_Poem(0);
        Fill_Fields(Poem_Fields());
        return;
    }
    Editor.Lib().Read_Poem(Editor.Edit().Cur_Index, Poem_Form::Manager);
    const Poem_Record &r = Editor.Lib().Record;
    Fill_Fields(Poem_Fields{r.Cat, r.Title, r.Author, r.Body, r.Note});
}

void Manager_Window::Go_To_Poem(int i)
{
    Editor.Edit().Cur_Index = i;
    Show_Fields();
}

void Manager_Window::Put_Fields(const Poem_Fields &fields)
{
    Poem_Box->setPlainText(To_Box_Text(fields.Body));
    Note_Box->setPlainText(To_Box_Text(fields.Note));
    Title_Box->setText(fields.Title);
    Author_Box->setEditText(fields.Author);
    Category_Box->setEditText(fields.Cat);
    for (QLineEdit *line : {Title_Box, Author_Box->lineEdit(), Category_Box->lineEdit()})
        Show_Text_Start(line);
}

void Manager_Window::Fill_Fields(const Poem_Fields &fields)
{
    Put_Fields(fields);
    // What the fields hold, read back: a text the boxes show differently
    // (a lone CR becomes a line break) is then no change by itself.
    Editor.Edit().Shown = Read_Fields();
}

Poem_Fields Manager_Window::Read_Fields() const
{
    return Poem_Fields{Category_Box->currentText(), Title_Box->text(), Author_Box->currentText(),
                       From_Box_Text(Poem_Box->document()->toRawText()),
                       From_Box_Text(Note_Box->document()->toRawText())};
}

// The library is composed once, and checked and saved from those bytes.
bool Manager_Window::Save_Edit()
{
    const Edit_Save save = Editor.Save_Edit();
    if (!save.Refusal.isEmpty()) {
        Prompts.Ask(this, Error_Prompt(save.Refusal, QMessageBox::Warning));
        return false;
    }
    if (!Show_Save_Result(save.Result))
        return false;
    Show_Saved(save.Saved);
    return true;
}

// The save put the poem first in its category: the fields follow it there,
// and the status line says briefly that it was saved.
void Manager_Window::Show_Saved(const Poem_Fields &saved)
{
    const int found = Find_Saved_Poem(Editor.Lib().Index, saved);
    if (found <= Editor.Lib().Index.Last_Poem)
        Go_To_Poem(found);
    Tell_Status(QStringLiteral("已保存：%1（%2）").arg(saved.Title, saved.Author));
}

void Manager_Window::Tell_Status(const QString &text)
{
    Status->setText(text);
    Status->setAccessibleName(text);
    Status->show();
    Status_Clear.start();
}

Save_Answer Manager_Window::Ask_Save()
{
    Prompt prompt;
    prompt.Text = Save_Prompt_Text;
    prompt.Icon = QMessageBox::Question;
    prompt.Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    prompt.Default_Button = QMessageBox::Yes;
    switch (Prompts.Ask(this, prompt)) {
    case QMessageBox::Yes:
        // A save that did not happen keeps the user on the poem.
        return Save_Edit() ? Save_Answer::Saved : Save_Answer::Stay;
    case QMessageBox::No: return Save_Answer::Discarded;
    default: return Save_Answer::Stay;
    }
}

bool Manager_Window::May_Leave_Poem()
{
    Editor.Collect_Edits(Read_Fields());
    return Editor.Edit().Edit_State == Edit_Change::None || Ask_Save() != Save_Answer::Stay;
}

bool Manager_Window::Show_Save_Result(const Lib_Save_Result &result)
{
    const QString message = Save_Message(result);
    if (!message.isEmpty())
        Prompts.Ask(this, Error_Prompt(message, QMessageBox::Warning));
    switch (result.Outcome) {
    case Lib_Save_Outcome::Saved:
    case Lib_Save_Outcome::Saved_Not_Synced: return Reload_Library();
    case Lib_Save_Outcome::Changed: Reload_Keeping_Edits(); return false;
    default: return false;
    }
}

void Manager_Window::Reload_Keeping_Edits()
{
    const Poem_Fields typed = Read_Fields();
    Poem_Found_Again found;
    if (!Editor.Reopen_Keeping(typed, &found)) {
        // A library that cannot be opened now leaves the window and the
        // typed text as they are; a later save finds it changed and tries
        // again. Only with nothing typed does the program end.
        if (found.Edits_Kept)
            Tell_Reopen_Failure();
        else
            Tell_Open_Failure();
        return;
    }
    Fill_Lists();
    if (found.Edits_Kept && found.Poem > Editor.Index().Last_Poem)
        Fill_Fields(Poem_Fields());
    else
        Show_Fields();
    // Still marked as changed: the next save applies it to this library.
    if (found.Edits_Kept)
        Put_Fields(typed);
}

void Manager_Window::Previous()
{
    if (!May_Leave_Poem())
        return;
    if (Editor.Edit().Cur_Index <= 0) {
        Prompts.Beep();
        return;
    }
    --Editor.Edit().Cur_Index;
    Show_Fields();
}

void Manager_Window::Next()
{
    if (!May_Leave_Poem())
        return;
    if (Editor.Edit().Cur_Index >= Editor.Lib().Index.Last_Poem) {
        Prompts.Beep();
        return;
    }
    ++Editor.Edit().Cur_Index;
    Show_Fields();
}

void Manager_Window::Save()
{
    Editor.Collect_Edits(Read_Fields());
    if (Editor.Edit().Edit_State != Edit_Change::None)
        Save_Edit();
}

void Manager_Window::New_Poem()
{
    if (!May_Leave_Poem())
        return;
    Lib_Index &index = Editor.Lib().Index;
    Fill_Fields(Poem_Fields());
    Editor.Edit().Cur_Index = index.Last_Poem + 1;
    index.Mark_New_Poem(Editor.Edit().Cur_Index);
}

void Manager_Window::Delete_Poem()
{
    const Lib_Index &index = Editor.Lib().Index;
    // An empty library has nothing to delete.
    if (index.Last_Poem < 0) {
        Prompts.Beep();
        return;
    }
    const QString refusal = Editor.Delete_Refusal();
    if (!refusal.isEmpty()) {
        Prompts.Ask(this, Error_Prompt(refusal, QMessageBox::Warning));
        return;
    }
    Prompt prompt;
    prompt.Text = Delete_Prompt_Text;
    prompt.Icon = QMessageBox::Question;
    prompt.Buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.Default_Button = QMessageBox::Yes;
    if (Prompts.Ask(this, prompt) != QMessageBox::Yes)
        return;
    Show_Save_Result(Editor.Delete_Poem());
}

// The fields show poem Cur_Index afterwards however the dialog closed, so
// edits not saved are asked about first, as moving on asks.
void Manager_Window::Open_Search()
{
    if (!May_Leave_Poem())
        return;
    Manager_Search_Dialog search(Editor.Lib(), Find, Editor.Edit(), this);
    search.exec();
    Show_Fields();
}

void Manager_Window::Open_About()
{
    About_Dialog about(this);
    about.exec();
}

void Manager_Window::Quit()
{
    Quitting = true;
    emit Must_Quit();
}

// Every way of closing (the exit picture, Ctrl+Q, the title bar) asks about
// edits not saved, as moving on does, so that closing never loses a typed
// poem without a word; Cancel, or a save that did not happen, keeps the
// window open. A program that must end asks nothing.
void Manager_Window::closeEvent(QCloseEvent *event)
{
    if (!Quitting && !May_Leave_Poem()) {
        event->ignore();
        return;
    }
    Editor.Close();
    Editor.Leave();
    event->accept();
}
