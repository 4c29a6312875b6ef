#include "manager_window.h"

#include "about_dialog.h"
#include "author_order.h"
#include "control_factory.h"
#include "field_text.h"
#include "lib_replace.h"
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
      m_Editor(lib_place), m_Prompts(prompter)
{
    setObjectName(QStringLiteral("LyEdit"));
    setWindowTitle(QStringLiteral("Lyrevale库文件管理"));
    Set_Program_Icon(this, Program_Icon::Manager);
    setFixedSize(Px(8415), Px(5085));

    m_Banner = Picture_Area(QStringLiteral("Picture2"), QStringLiteral(":/pictures/banner.png"),
                            QStringLiteral("Lyrevale"), 1560, 120, this);
    m_About_Button = Picture_Button(QStringLiteral("Command5"), QStringLiteral(":/pictures/heart_pen.png"),
                                    QStringLiteral("关于"), Twips_Rect(6960, 480, 615, 615), this);
    m_Poem_Label = Caption(QStringLiteral("Label3"), QStringLiteral("诗句："), Twips_Rect(240, 1080, 735, 255), this);
    m_Poem_Box = Poem_Text_Box(QStringLiteral("Sz_Text"), Twips_Rect(240, 1440, 5415, 1455), m_Poem_Label, this);
    m_Note_Label = Caption(QStringLiteral("Label4"), QStringLiteral("注释："), Twips_Rect(240, 3120, 615, 255), this);
    m_Note_Box = Poem_Text_Box(QStringLiteral("Zs_Text"), Twips_Rect(240, 3480, 5415, 1215), m_Note_Label, this);
    m_Category_Label
        = Caption(QStringLiteral("Label1"), QStringLiteral("格律："), Twips_Rect(6000, 1560, 615, 255), this);
    m_Category_Box = Poem_Combo(QStringLiteral("Gl_Com"), Twips_Rect(6600, 1440, 1575, 360), m_Category_Label, this);
    m_Author_Label
        = Caption(QStringLiteral("Label2"), QStringLiteral("作者："), Twips_Rect(6000, 2280, 615, 255), this);
    m_Author_Box = Poem_Combo(QStringLiteral("Zz_Com"), Twips_Rect(6600, 2160, 1575, 360), m_Author_Label, this);
    m_Title_Label = Caption(QStringLiteral("Label5"), QStringLiteral("标题："), Twips_Rect(6000, 2880, 615, 255), this);
    m_Title_Box = Poem_Line_Box(QStringLiteral("Bt_Text"), Twips_Rect(6600, 2760, 1575, 375), m_Title_Label, this);
    m_Previous_Button = Picture_Button(QStringLiteral("Up_Com"), QStringLiteral(":/pictures/arrow_left.png"),
                                       QStringLiteral("上一首诗"), Twips_Rect(3600, 3000, 855, 375), this);
    m_Next_Button = Picture_Button(QStringLiteral("Down_Com"), QStringLiteral(":/pictures/arrow_right.png"),
                                   QStringLiteral("下一首诗"), Twips_Rect(4680, 3000, 855, 375), this);
    m_Save_Button
        = Text_Button(QStringLiteral("Save_Com"), QStringLiteral("保存"), Twips_Rect(6000, 3480, 975, 345), this);
    m_Find_Button
        = Text_Button(QStringLiteral("Command1"), QStringLiteral("查找"), Twips_Rect(7230, 3465, 975, 495), this);
    m_New_Button
        = Text_Button(QStringLiteral("New_Com"), QStringLiteral("新增"), Twips_Rect(6000, 3915, 975, 345), this);
    m_Delete_Button
        = Text_Button(QStringLiteral("Del_Com"), QStringLiteral("删除"), Twips_Rect(6015, 4365, 975, 345), this);
    m_Exit_Picture = Picture_Area(QStringLiteral("Picture1"), QStringLiteral(":/pictures/exit.png"),
                                  QStringLiteral("退出"), 7440, 4200, this);
    m_Exit_Picture->setToolTip(QStringLiteral("退出"));
    m_Status = Caption(QStringLiteral("Status_Line"), QString(), Twips_Rect(960, 3075, 2580, 300), this);
    m_Status->hide();
    m_Status_Clear.setSingleShot(true);
    m_Status_Clear.setInterval(Status_Shown);
    connect(&m_Status_Clear, &QTimer::timeout, m_Status, &QWidget::hide);

    setTabOrder(m_Category_Box, m_Author_Box);
    setTabOrder(m_Author_Box, m_Title_Box);
    setTabOrder(m_Title_Box, m_Poem_Box);
    setTabOrder(m_Poem_Box, m_Note_Box);
    setTabOrder(m_Note_Box, m_Previous_Button);
    setTabOrder(m_Previous_Button, m_Next_Button);
    setTabOrder(m_Next_Button, m_Save_Button);
    setTabOrder(m_Save_Button, m_Find_Button);
    setTabOrder(m_Find_Button, m_New_Button);
    setTabOrder(m_New_Button, m_Delete_Button);
    setTabOrder(m_Delete_Button, m_About_Button);

    connect(m_Previous_Button, &QPushButton::clicked, this, &Manager_Window::Previous);
    connect(m_Next_Button, &QPushButton::clicked, this, &Manager_Window::Next);
    connect(m_Save_Button, &QPushButton::clicked, this, &Manager_Window::Save);
    connect(m_New_Button, &QPushButton::clicked, this, &Manager_Window::New_Poem);
    connect(m_Delete_Button, &QPushButton::clicked, this, &Manager_Window::Delete_Poem);
    connect(m_Find_Button, &QPushButton::clicked, this, &Manager_Window::Open_Search);
    connect(m_About_Button, &QPushButton::clicked, this, &Manager_Window::Open_About);
    connect(m_Exit_Picture, &Picture_Label::clicked, this, &QWidget::close);
    // The keys take the paths of the exit picture and the buttons.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, m_Save_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this, m_New_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, m_Find_Button, &QPushButton::click);
}

Manager_Window::~Manager_Window() = default;

void Manager_Window::Set_File_Ops(File_Ops &ops)
{
    m_Editor.Set_File_Ops(ops);
}

// The editor starts at poem 0.
bool Manager_Window::Load_Library()
{
    if (!Reload_Library())
        return false;
    return Go_On_Beside_Another();
}

bool Manager_Window::Go_On_Beside_Another()
{
    // A library marked read-only (the installed sample) is never saved, so
    // there is nothing to share, and no lock file is made beside it.
    if (Lib_Marked_Read_Only(m_Editor.Lib_Path()) || m_Editor.Join() != Others_Present::Yes)
        return true;
    Prompt prompt;
    prompt.m_Text = Another_Manager_Text;
    prompt.m_Icon = QMessageBox::Question;
    prompt.m_Buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.m_Default_Button = QMessageBox::Yes;
    m_Quit_Was_Chosen = m_Prompts.Ask(this, prompt) != QMessageBox::Yes;
    return !m_Quit_Was_Chosen;
}

bool Manager_Window::Reload_Library()
{
    if (!m_Editor.Open()) {
        Tell_Open_Failure();
        return false;
    }
    Fill_Lists();
    Show_Fields();
    return true;
}

void Manager_Window::Tell_Reopen_Failure()
{
    const Open_Problem &problem = m_Editor.Open_Failure();
    Explain_Open_Failure("LyEdit", problem);
    m_Prompts.Ask(this, Error_Prompt(Reopen_Failure_Text(problem), QMessageBox::Warning));
}

void Manager_Window::Tell_Open_Failure()
{
    const Open_Problem &problem = m_Editor.Open_Failure();
    Explain_Open_Failure("LyEdit", problem);
    m_Prompts.Ask(nullptr, Error_Prompt(Open_Failure_Text(problem), QMessageBox::NoIcon));
    Quit();
}

void Manager_Window::Fill_Lists()
{
    const Lib_Index &index = m_Editor.Index();

    m_Category_Box->clear();
    m_Author_Box->clear();
    for (int k = 0; k < index.m_Cat_Count; ++k)
        m_Category_Box->addItem(index.m_Cat_Name[k]);
    // The list is filled in pinyin order; the combo box's own sorting is
    // by code point.
    QStringList authors = index.m_Author_Name;
    Sort_Authors(authors);
    m_Author_Box->addItems(authors);
}

// An empty library shows empty fields, as for a new poem, which a save
// makes the library's first.
void Manager_Window::Show_Fields()
{
    m_Editor.Keep_In_Library();
    Fill_Fields(m_Editor.Current_Fields());
}

void Manager_Window::Go_To_Poem(int i)
{
    m_Editor.Go_To(i);
    Show_Fields();
}

void Manager_Window::Put_Fields(const Poem_Fields &fields)
{
    m_Poem_Box->setPlainText(To_Box_Text(fields.m_Body));
    m_Note_Box->setPlainText(To_Box_Text(fields.m_Note));
    m_Title_Box->setText(fields.m_Title);
    m_Author_Box->setEditText(fields.m_Author);
    m_Category_Box->setEditText(fields.m_Cat);
    for (QLineEdit *line : {m_Title_Box, m_Author_Box->lineEdit(), m_Category_Box->lineEdit()})
        Show_Text_Start(line);
}

void Manager_Window::Fill_Fields(const Poem_Fields &fields)
{
    Put_Fields(fields);
    // What the fields hold, read back: a text the boxes show differently
    // (a lone CR becomes a line break) is then no change by itself.
    m_Editor.Set_Shown(Read_Fields());
}

Poem_Fields Manager_Window::Read_Fields() const
{
    return Poem_Fields{m_Category_Box->currentText(), m_Title_Box->text(), m_Author_Box->currentText(),
                       From_Box_Text(m_Poem_Box->document()->toRawText()),
                       From_Box_Text(m_Note_Box->document()->toRawText())};
}

// The library is composed once, and checked and saved from those bytes.
bool Manager_Window::Save_Edit()
{
    const Edit_Save save = m_Editor.Save_Edit();
    if (!save.m_Refusal.isEmpty()) {
        m_Prompts.Ask(this, Error_Prompt(save.m_Refusal, QMessageBox::Warning));
        return false;
    }
    if (!Show_Save_Result(save.m_Result))
        return false;
    Show_Saved(save.m_Saved);
    return true;
}

// The save put the poem first in its category: the fields follow it there,
// and the status line says briefly that it was saved.
void Manager_Window::Show_Saved(const Poem_Fields &saved)
{
    if (const std::optional<int> found = Find_Saved_Poem(m_Editor.Index(), saved))
        Go_To_Poem(*found);
    Tell_Status(QStringLiteral("已保存：%1（%2）").arg(Elided_Middle(saved.m_Title), Elided_Middle(saved.m_Author)));
}

void Manager_Window::Tell_Status(const QString &text)
{
    m_Status->setText(text);
    m_Status->setAccessibleName(text);
    m_Status->show();
    m_Status_Clear.start();
}

Save_Answer Manager_Window::Ask_Save()
{
    Prompt prompt;
    prompt.m_Text = Save_Prompt_Text;
    prompt.m_Icon = QMessageBox::Question;
    prompt.m_Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    prompt.m_Default_Button = QMessageBox::Yes;
    switch (m_Prompts.Ask(this, prompt)) {
    case QMessageBox::Yes:
        // A save that did not happen keeps the user on the poem.
        return Save_Edit() ? Save_Answer::Saved : Save_Answer::Stay;
    case QMessageBox::No: return Save_Answer::Discarded;
    default: return Save_Answer::Stay;
    }
}

bool Manager_Window::May_Leave_Poem()
{
    m_Editor.Collect_Edits(Read_Fields());
    return m_Editor.Edit().m_Edit_State == Edit_Change::None || Ask_Save() != Save_Answer::Stay;
}

bool Manager_Window::Show_Save_Result(const Lib_Save_Result &result)
{
    const QString message = Save_Message(result);
    if (!message.isEmpty())
        m_Prompts.Ask(this, Error_Prompt(message, QMessageBox::Warning));
    switch (result.m_Outcome) {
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
    if (!m_Editor.Reopen_Keeping(typed, &found)) {
        // A library that cannot be opened now leaves the window and the
        // typed text as they are; a later save finds it changed and tries
        // again. Only with nothing typed does the program end.
        if (found.m_Edits_Kept)
            Tell_Reopen_Failure();
        else
            Tell_Open_Failure();
        return;
    }
    Fill_Lists();
    if (found.m_Edits_Kept && !found.m_Poem)
        Fill_Fields(Poem_Fields());
    else
        Show_Fields();
    // Still marked as changed: the next save applies it to this library.
    if (found.m_Edits_Kept)
        Put_Fields(typed);
}

void Manager_Window::Previous()
{
    if (!May_Leave_Poem())
        return;
    if (!m_Editor.Previous()) {
        m_Prompts.Beep();
        return;
    }
    Show_Fields();
}

void Manager_Window::Next()
{
    if (!May_Leave_Poem())
        return;
    if (!m_Editor.Next()) {
        m_Prompts.Beep();
        return;
    }
    Show_Fields();
}

void Manager_Window::Save()
{
    m_Editor.Collect_Edits(Read_Fields());
    if (m_Editor.Edit().m_Edit_State != Edit_Change::None)
        Save_Edit();
}

void Manager_Window::New_Poem()
{
    if (!May_Leave_Poem())
        return;
    Fill_Fields(Poem_Fields());
    m_Editor.Start_New_Poem();
}

void Manager_Window::Delete_Poem()
{
    // An empty library has nothing to delete.
    if (m_Editor.Index().m_Poem_Count == 0) {
        m_Prompts.Beep();
        return;
    }
    const QString refusal = m_Editor.Delete_Refusal();
    if (!refusal.isEmpty()) {
        m_Prompts.Ask(this, Error_Prompt(refusal, QMessageBox::Warning));
        return;
    }
    Prompt prompt;
    prompt.m_Text = Delete_Prompt_Text;
    prompt.m_Icon = QMessageBox::Question;
    prompt.m_Buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.m_Default_Button = QMessageBox::Yes;
    if (m_Prompts.Ask(this, prompt) != QMessageBox::Yes)
        return;
    Show_Save_Result(m_Editor.Delete_Poem());
}

// The fields show poem Cur_Index afterwards however the dialog closed, so
// edits not saved are asked about first, as moving on asks.
void Manager_Window::Open_Search()
{
    if (!May_Leave_Poem())
        return;
    // The dialog writes its choice into a state of its own.
    Manager_State chosen = m_Editor.Edit();
    Manager_Search_Dialog search(m_Editor.Lib(), m_Find, chosen, this);
    search.exec();
    if (chosen.m_Cur_Index)
        m_Editor.Go_To(*chosen.m_Cur_Index);
    Show_Fields();
}

void Manager_Window::Open_About()
{
    About_Dialog about(this);
    about.exec();
}

void Manager_Window::Quit()
{
    m_Quitting = true;
    emit Must_Quit();
}

// Every way of closing (the exit picture, Ctrl+Q, the title bar) asks about
// edits not saved, as moving on does, so that closing never loses a typed
// poem without a word; Cancel, or a save that did not happen, keeps the
// window open. A program that must end asks nothing.
void Manager_Window::closeEvent(QCloseEvent *event)
{
    if (!m_Quitting && !May_Leave_Poem()) {
        event->ignore();
        return;
    }
    m_Editor.Close();
    m_Editor.Leave();
    event->accept();
}
