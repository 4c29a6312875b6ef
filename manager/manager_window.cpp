#include "manager_window.h"

#include "about_dialog.h"
#include "author_order.h"
#include "control_factory.h"
#include "field_text.h"
#include "lib_replace.h"
#include "locked_save.h"
#include "manager_controls.h"
#include "manager_search_dialog.h"
#include "messages.h"
#include "picture_label.h"
#include "poem_lookup.h"
#include "prompter.h"
#include "shelf_dialog.h"
#include "whole_text_tip.h"
#include "window_frame.h"
#include "window_table.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QThread>
#include <QTimer>

namespace {

const QString Save_Prompt_Text = QStringLiteral("你已经对这首诗进行了修改，是否要保存？");
const QString Delete_Prompt_Text = QStringLiteral("真的要删除这首诗吗？");
const QString Another_Manager_Text
    = QStringLiteral("另一个库文件管理程序也打开了这个库文件。两个程序可以同时使用：一个保存时另一个会等它保存完，"
                     "在它之后保存的一方会被告知库文件已改动，并保留自己输入的内容。\n\n是否继续？");

} // namespace

Manager_Window::Manager_Window(const QString &lib_place, Prompter &prompter, Manager_Settings *settings,
                               QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_Editor(lib_place), m_Own_Settings(settings ? nullptr : std::make_unique<Manager_Settings>()),
      m_Settings(settings ? *settings : *m_Own_Settings), m_Prompts(prompter)
{
    setObjectName(QStringLiteral("LyEdit"));
    setWindowTitle(QStringLiteral("Lyrevale库文件管理"));
    Set_Program_Icon(this, Program_Icon::Manager);
    m_Controls = std::make_unique<Window_Table>(Manager_Controls(), Manager_Seed_Size(), this);
    // The seed size is the smallest; a larger window gives the fields the room.
    setMinimumSize(Manager_Seed_Size());
    resize(Manager_Seed_Size());
    const Window_Table &c = *m_Controls;
    m_Banner = c.Get<Picture_Label>(u"Picture2");
    m_About_Button = c.Get<QPushButton>(u"Command5");
    m_Poem_Label = c.Get<QLabel>(u"Label3");
    m_Poem_Box = c.Get<QPlainTextEdit>(u"Sz_Text");
    m_Note_Label = c.Get<QLabel>(u"Label4");
    m_Note_Box = c.Get<QPlainTextEdit>(u"Zs_Text");
    m_Category_Label = c.Get<QLabel>(u"Label1");
    m_Category_Box = c.Get<QComboBox>(u"Gl_Com");
    m_Author_Label = c.Get<QLabel>(u"Label2");
    m_Author_Box = c.Get<QComboBox>(u"Zz_Com");
    m_Title_Label = c.Get<QLabel>(u"Label5");
    m_Title_Box = c.Get<QLineEdit>(u"Bt_Text");
    m_Previous_Button = c.Get<QPushButton>(u"Up_Com");
    m_Next_Button = c.Get<QPushButton>(u"Down_Com");
    m_Save_Button = c.Get<QPushButton>(u"Save_Com");
    m_Find_Button = c.Get<QPushButton>(u"Command1");
    m_New_Button = c.Get<QPushButton>(u"New_Com");
    m_Delete_Button = c.Get<QPushButton>(u"Del_Com");
    m_Exit_Picture = c.Get<Picture_Label>(u"Picture1");
    m_Status = c.Get<QLabel>(u"Status_Line");
    m_Status->hide();
    m_Status_Clear.setSingleShot(true);
    m_Status_Clear.setInterval(Status_Shown);
    connect(&m_Status_Clear, &QTimer::timeout, m_Status, &QWidget::hide);

    const QList<QStringView> &order = Manager_Tab_Order();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(c.Get<QWidget>(order[i - 1]), c.Get<QWidget>(order[i]));

    connect(m_Previous_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Manager_Window::Previous); });
    connect(m_Next_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Manager_Window::Next); });
    connect(m_Save_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Manager_Window::Save); });
    connect(m_New_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Manager_Window::New_Poem); });
    connect(m_Delete_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Manager_Window::Delete_Poem); });
    connect(m_Find_Button, &QPushButton::clicked, this, [this] { When_Indexed(&Manager_Window::Open_Search); });
    connect(m_About_Button, &QPushButton::clicked, this, &Manager_Window::Open_About);
    connect(m_Exit_Picture, &Picture_Label::clicked, this, &QWidget::close);
    // The keys take the paths of the exit picture and the buttons.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, m_Save_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this, m_New_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, m_Find_Button, &QPushButton::click);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, this,
                  [this] { When_Indexed(&Manager_Window::Open_Shelf); });
    m_Frame = new Frame_Memory(this, m_Settings.Window_Geometry(),
                               [this](const QByteArray &frame) { m_Settings.Set_Window_Geometry(frame); });
}

void Manager_Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_Controls->Lay_Out(size());
}

Manager_Window::~Manager_Window()
{
    if (m_Indexer)
        m_Indexer->wait();
}

void Manager_Window::Set_File_Ops(File_Ops &ops)
{
    m_Editor.Set_File_Ops(ops);
}

// The editor starts at poem 0.
bool Manager_Window::Load_Library()
{
    if (!Reload_Library())
        return false;
    m_Shelf.Add(m_Editor.Lib_Path());
    m_Quit_Was_Chosen = !Go_On_Beside_Another();
    return !m_Quit_Was_Chosen;
}

void Manager_Window::Use_Shelf(const QString &dir)
{
    m_Shelf = Lib_Shelf(dir);
}

void Manager_Window::Open_Shelf()
{
    Shelf_Dialog shelf(m_Shelf.Libraries(), m_Editor.Lib_Path(), m_Shelf.Dir(), this);
    if (shelf.exec() == QDialog::Accepted)
        Open_Other_Library(shelf.Chosen_Path());
}

bool Manager_Window::Open_Other_Library(const QString &path)
{
    const QString shown_place = m_Editor.Lib_Path();
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(shown_place).canonicalFilePath())
        return true;
    if (!May_Leave_Poem())
        return false;
    // Looked at first, so that a library that cannot be opened leaves the
    // one in the fields as it is.
    Line_File probe;
    if (!probe.Open(Lib_Path_At(path))) {
        Explain_Open_Failure("LyEdit", probe.Problem());
        m_Prompts.Ask(this, Error_Prompt(Other_Lib_Failure_Text(probe.Problem()), QMessageBox::Warning));
        return false;
    }
    probe.Close();
    const std::optional<int> shown_poem = m_Editor.Current();
    m_Editor.Move_To(path);
    if (m_Editor.Open() && Go_On_Beside_Another()) {
        m_Shelf.Add(m_Editor.Lib_Path());
        Fill_Lists();
        Show_Fields();
        Tell_Status(QStringLiteral("已打开：%1（%2首）")
                        .arg(Shelf_Name(m_Editor.Lib_Path(), m_Shelf.Dir()),
                             QLocale(QLocale::English).toString(m_Editor.Index().Poem_Count())));
        return true;
    }
    // Gone since the look, or left to the other manager: the old library
    // again, as at the start.
    const Open_Problem problem = m_Editor.Open_Failure();
    const bool opened = m_Editor.Index().m_Lib_File.Is_Open();
    m_Editor.Move_To(shown_place);
    if (!opened)
        m_Prompts.Ask(this, Error_Prompt(Other_Lib_Failure_Text(problem), QMessageBox::Warning));
    if (Reload_Library()) {
        // Back at the poem the fields showed, a new one at the last.
        Go_To_Poem(shown_poem.value_or(m_Editor.Index().Poem_Count()));
        m_Editor.Join();
    }
    return false;
}

// The editor starts at poem 0, as after every Move_To.
bool Manager_Window::Start_Library()
{
    auto indexing = std::make_unique<Ly_Library>();
    if (!m_Editor.Open_For(indexing.get())) {
        Tell_Open_Failure();
        return false;
    }
    // The first record from the head of the file, unless the head is the
    // whole file or cuts the record off.
    constexpr qint64 head_bytes = 256 * 1024;
    Ly_Library head;
    const QByteArray head_of_file = indexing->Head(head_bytes);
    head.Hold_Lib(indexing->Index().m_Lib_File.Path(), head_of_file);
    head.Scan_Lib();
    if (head_of_file.size() < head_bytes) {
        m_Editor.Take_Index(head.Give_Index());
    } else if (!head.Record_Ends(0)) {
        indexing->Scan_Lib();
        m_Editor.Take_Index(indexing->Give_Index());
    } else {
        const Poem_Record r = head.Read_Poem(0).value_or(Poem_Record());
        Fill_Fields(Poem_Fields{r.m_Cat, r.m_Title, r.m_Author, r.m_Body, r.m_Note});
        m_Index_Ready = false;
        m_Indexing = std::move(indexing);
        Ly_Library *scanned = m_Indexing.get();
        m_Indexer = QThread::create([scanned] { scanned->Scan_Lib(); });
        m_Indexer->setParent(this);
        connect(m_Indexer, &QThread::finished, this, &Manager_Window::Take_Index);
        m_Indexer->start();
        return Go_On_Beside_Another();
    }
    Fill_Lists();
    Show_Fields();
    return Go_On_Beside_Another();
}

void Manager_Window::Take_Index()
{
    if (!m_Indexing)
        return;
    m_Editor.Take_Index(m_Indexing->Give_Index());
    m_Indexing.reset();
    m_Index_Ready = true;
    // Filling a list sets its text: what the fields hold stays, typed or not.
    QList<QPair<QLineEdit *, QString>> typed;
    for (QComboBox *box : {m_Category_Box, m_Author_Box})
        typed.append({box->lineEdit(), box->currentText()});
    QList<int> cursors;
    for (const auto &[line, text] : std::as_const(typed))
        cursors.append(line->cursorPosition());
    Fill_Lists();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        typed[i].first->setText(typed[i].second);
        typed[i].first->setCursorPosition(cursors[i]);
    }
    emit Index_Ready();
    if (m_Waiting) {
        unsetCursor();
        (this->*std::exchange(m_Waiting, nullptr))();
    }
}

void Manager_Window::When_Indexed(void (Manager_Window::*step)())
{
    if (m_Index_Ready) {
        (this->*step)();
        return;
    }
    m_Waiting = step;
    setCursor(Qt::BusyCursor);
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
    return m_Prompts.Ask(this, prompt) == QMessageBox::Yes;
}

bool Manager_Window::Reload_Library()
{
    // A failure here ends the program through Tell_Open_Failure. Where typed text must survive,
    // Reload_Keeping_Edits is the way to reload.
    if (!m_Editor.Open()) {
        Tell_Open_Failure();
        return false;
    }
    // The lists come first: clearing and refilling a combo box also changes the text in it, so the
    // fields must be put in afterwards.
    Fill_Lists();
    Show_Fields();
    return true;
}

// Only warns: the window stays open with its text, while Tell_Open_Failure ends the program.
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
    // Asked without a parent, as at the start the window is not on the screen yet.
    m_Prompts.Ask(nullptr, Error_Prompt(Open_Failure_Text(problem), QMessageBox::NoIcon));
    Quit();
}

void Manager_Window::Fill_Lists()
{
    const Lib_Index &index = m_Editor.Index();

    m_Category_Box->clear();
    m_Author_Box->clear();
    m_Listed_Cats = index.m_Cat_Name;
    m_Category_Box->addItems(m_Listed_Cats);
    // The list is filled in pinyin order; the combo box's own sorting is
    // by code point.
    m_Listed_Names = index.m_Author_Name;
    m_Listed_Authors = m_Listed_Names;
    Sort_Authors(m_Listed_Authors);
    m_Author_Box->addItems(m_Listed_Authors);
}

// After a save the index holds the names of before but for one or two: the
// lists change only where they do, as filling them anew would leave them.
void Manager_Window::Update_Lists()
{
    const Lib_Index &index = m_Editor.Index();
    const QStringList &cats = index.m_Cat_Name;
    const QStringList &names = index.m_Author_Name;
    if (cats != m_Listed_Cats) {
        Fill_Lists();
        return;
    }
    // Mostly the same names in the same order: nothing to do.
    if (names != m_Listed_Names) {
        const QSet<QString> authors(names.begin(), names.end());
        const QSet<QString> listed(m_Listed_Authors.begin(), m_Listed_Authors.end());
        const QSet<QString> added = authors - listed;
        if (added.size() > 2 || (listed - authors).size() > 2) {
            Fill_Lists();
            return;
        }
        for (qsizetype i = m_Listed_Authors.size() - 1; i >= 0; --i) {
            if (!authors.contains(m_Listed_Authors[i])) {
                m_Listed_Authors.remove(i);
                m_Author_Box->removeItem(int(i));
            }
        }
        for (const QString &name : added) {
            const qsizetype at = Author_Place(m_Listed_Authors, name);
            if (at < 0) {
                Fill_Lists();
                return;
            }
            m_Listed_Authors.insert(at, name);
            m_Author_Box->insertItem(int(at), name);
        }
        m_Listed_Names = names;
    }
    for (QComboBox *box : {m_Category_Box, m_Author_Box}) {
        if (box->count() > 0)
            box->setCurrentIndex(0);
    }
}

void Manager_Window::Show_Rewritten()
{
    Update_Lists();
    Show_Fields();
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

// Changes the boxes but not m_Shown, so text put in this way over a shown poem still counts as an
// edit. Use Fill_Fields for text that is to count as unchanged.
void Manager_Window::Put_Fields(const Poem_Fields &fields)
{
    m_Poem_Box->setPlainText(To_Box_Text(fields.m_Body));
    m_Note_Box->setPlainText(To_Box_Text(fields.m_Note));
    m_Title_Box->setText(fields.m_Title);
    // Sets just the text and adds nothing to the list, so an author or category the list lacks can
    // be shown too.
    m_Author_Box->setEditText(fields.m_Author);
    m_Category_Box->setEditText(fields.m_Cat);
    // Setting the text of a line leaves the cursor at its end, where a long title would show only
    // its tail.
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
    // The raw text is read because toPlainText() would turn a no-break space into a plain one, and
    // the poem would seem edited. From_Box_Text gets the document's own paragraph separators.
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
    const Lib_Save_Outcome outcome = save.m_Result.m_Outcome;
    if (outcome == Lib_Save_Outcome::Saved || outcome == Lib_Save_Outcome::Saved_Not_Synced)
        Follow_Saved(save.m_Saved);
    if (!Show_Save_Result(save.m_Result))
        return false;
    Tell_Status(QStringLiteral("已保存：%1（%2）")
                    .arg(Elided_Middle(save.m_Saved.m_Title), Elided_Middle(save.m_Saved.m_Author)));
    return true;
}

// The save put the poem first in its category: the fields, shown once the
// lists follow the save, show it there.
void Manager_Window::Follow_Saved(const Poem_Fields &saved)
{
    if (const std::optional<int> found = Find_Saved_Poem(m_Editor.Index(), saved))
        m_Editor.Go_To(*found);
}

void Manager_Window::Tell_Status(const QString &text)
{
    m_Status->setText(text);
    // The accessible name follows the text, so that a screen reader gets the same message.
    m_Status->setAccessibleName(text);
    m_Status->show();
    // Starting a running timer begins its wait again, so a second message gets its full time
    // before the line is hidden.
    m_Status_Clear.start();
}

// Saved and Discarded both let the caller go on; Stay alone holds it back.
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
    // Cancel, and any answer other than Yes or No, keeps the poem.
    default: return Save_Answer::Stay;
    }
}

bool Manager_Window::May_Leave_Poem()
{
    // m_Edit_State is brought up to date from the boxes before it is tested. Callers must
    // therefore come here before they refill the boxes or change m_Cur_Index. Without edits no
    // question is asked.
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
    case Lib_Save_Outcome::Saved_Not_Synced: Show_Rewritten(); return true;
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
    // Saves without a question, unlike May_Leave_Poem. When nothing was changed, nothing is
    // written and no message appears.
    m_Editor.Collect_Edits(Read_Fields());
    if (m_Editor.Edit().m_Edit_State != Edit_Change::None)
        Save_Edit();
}

void Manager_Window::New_Poem()
{
    if (!May_Leave_Poem())
        return;
    // Makes the empty fields the new m_Shown, so only what is typed from here on counts as a
    // change. The poem enters the library when it is saved.
    Fill_Fields(Poem_Fields());
    m_Editor.Start_New_Poem();
}

void Manager_Window::Delete_Poem()
{
    // An empty library has nothing to delete.
    if (m_Editor.Index().Poem_Count() == 0) {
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

// The fields show the current poem afterwards however the dialog closed, so
// edits not saved are asked about first, as moving on asks.
void Manager_Window::Open_Search()
{
    if (!May_Leave_Poem())
        return;
    Manager_Search_Dialog search(m_Editor.Lib(), m_Find, this);
    search.exec();
    m_Find = search.Criteria();
    if (const std::optional<int> poem = search.Chosen_Poem())
        m_Editor.Go_To(*poem);
    Show_Fields();
}

void Manager_Window::Open_About()
{
    About_Dialog about(this);
    about.exec();
}

void Manager_Window::Quit()
{
    // Set before the signal goes out, so that a close that follows from it asks nothing.
    m_Quitting = true;
    emit Must_Quit();
}

// Every way of closing (the exit picture, Ctrl+Q, the title bar) asks about
// edits not saved, as moving on does, so that closing never loses a typed
// poem without a word; Cancel, or a save that did not happen, keeps the
// window open. A program that must end asks nothing.
void Manager_Window::closeEvent(QCloseEvent *event)
{
    // Closing asks about the fields against the index, so it waits for it.
    if (!m_Index_Ready) {
        m_Indexer->wait();
        Take_Index();
    }
    if (!m_Quitting && !May_Leave_Poem()) {
        event->ignore();
        return;
    }
    m_Frame->Write_Now();
    m_Editor.Close();
    m_Editor.Leave();
    event->accept();
}
