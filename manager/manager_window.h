#pragma once

#include "find_state.h"
#include "lib_shelf.h"
#include "library_editor.h"
#include "manager_settings.h"

#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>

class Frame_Memory;
class Picture_Label;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Window_Table;

// What the save prompt ended in.
enum class Save_Answer {
    Saved,
    // The user stays on the poem: Cancel, or a save that did not happen.
    Stay,
    Discarded,
};

// The library manager's main window: one poem in five editable fields, the
// moves through the library, and the saves and deletes that rewrite it.
class Manager_Window : public QWidget
{
    Q_OBJECT

public:
    // How long the status line shows what was done.
    static constexpr std::chrono::milliseconds Status_Shown{5000};

    // Remembers its frame in settings; a window made without them (as in
    // the tests) remembers nothing.
    Manager_Window(const QString &lib_place, Prompter &prompter, Manager_Settings *settings = nullptr,
                   QWidget *parent = nullptr);
    ~Manager_Window() override;

    // Opens and indexes the library and shows poem 0; when another manager
    // has the library open, asks whether to go on. False when it cannot be
    // opened (the user has then been told) or the user chose to quit: the
    // program is to end.
    bool Load_Library();
    // The same, the first poem shown from the head of the file and the
    // rest indexed in the background: a button or key that needs the
    // index waits for it under a busy cursor. Index_Ready tells when it is
    // there.
    bool Start_Library();
    bool Index_Is_Ready() const { return m_Index_Ready; }
    // The shelf (书架) that Ctrl+O lists: the libraries in dir and each one
    // this window opened in this run.
    void Use_Shelf(const QString &dir);
    const Lib_Shelf &Shelf() const { return m_Shelf; }
    // Edits the library at path instead, once the edits not saved are
    // asked about: lets go of the old library's lock and joins the new
    // one's. The old library stays when the user stays on the poem, when
    // the other cannot be opened (the user is told) or when the user does
    // not go on beside another manager of it: then false.
    bool Open_Other_Library(const QString &path);
    // Makes poem i the current one and shows it.
    void Go_To_Poem(int i);

    // The five fields as they are now.
    Poem_Fields Read_Fields() const;
    // What the window shows and is about to write, for looking at only.
    const Manager_State &Editing() const { return m_Editor.Edit(); }
    const Lib_Index &Index() const { return m_Editor.Index(); }
    const Find_State &Searching() const { return m_Find; }
    // The library's bytes as they were indexed.
    const QByteArray &Indexed() const { return m_Editor.Indexed(); }

    // The file operations of the rewrite; the real ones unless a test
    // makes one of them fail.
    void Set_File_Ops(File_Ops &ops);
    // How long a save waits for another manager's save to end.
    void Set_Save_Wait(std::chrono::milliseconds wait) { m_Editor.Set_Save_Wait(wait); }
    // True once the program is to end: the library could not be opened
    // again.
    bool Quit_Requested() const { return m_Quitting; }
    // True when the user chose to quit at start rather than work beside
    // another manager.
    bool Quit_Chosen() const { return m_Quit_Was_Chosen; }

signals:
    // The program is to end now.
    void Must_Quit();
    // The index Start_Library began is there.
    void Index_Ready();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes the index made in the background, fills the lists and keeps
    // what the fields hold.
    void Take_Index();
    // Runs step now, or once the index is there.
    void When_Indexed(void (Manager_Window::*step)());
    // Opens and indexes the library again, refills both lists and shows
    // poem Cur_Index. False when the library cannot be opened: the user
    // has been told and the program is to end.
    bool Reload_Library();
    void Tell_Open_Failure();
    // The library read anew after another program changed it cannot be
    // opened, and the fields hold edits: the user is told, the window stays.
    void Tell_Reopen_Failure();
    void Fill_Lists();
    // The lists after a save, where the index follows it.
    void Update_Lists();
    // After a save or a delete: the lists and poem Cur_Index.
    void Show_Rewritten();
    // Shows poem Cur_Index in the fields.
    void Show_Fields();
    // Checks and saves the fields as poem Cur_Index. False when they were
    // not saved.
    bool Save_Edit();
    void Follow_Saved(const Poem_Fields &saved);
    // A short message in the status line, gone after Status_Shown.
    void Tell_Status(const QString &text);
    Save_Answer Ask_Save();
    // Before the fields give way to another poem (moving, 新增, 查找,
    // closing): asks about edits not saved. False when the user stays.
    bool May_Leave_Poem();
    // Tells how a save or a delete ended and reads the library anew after
    // it. False when nothing was replaced: the library is as it was, and
    // the fields keep what they hold unless the library had changed on
    // disk and was read anew.
    bool Show_Save_Result(const Lib_Save_Result &result);
    // After another manager saved: reads the library anew and shows the
    // poem the fields held, with what the user typed still in them.
    void Reload_Keeping_Edits();
    // True when the user goes on although another manager has the library open.
    bool Go_On_Beside_Another();
    void Fill_Fields(const Poem_Fields &fields);
    // Puts texts in the fields, leaving what they were filled with alone.
    void Put_Fields(const Poem_Fields &fields);
    void Quit();

    void Previous();
    void Next();
    void Save();
    void New_Poem();
    void Delete_Poem();
    void Open_Search();
    void Open_About();
    // Ctrl+O: the shelf's list, and any library by its path.
    void Open_Shelf();

    Library_Editor m_Editor;
    std::unique_ptr<Manager_Settings> m_Own_Settings;
    Manager_Settings &m_Settings;
    // The controls as the window's table makes and places them.
    std::unique_ptr<Window_Table> m_Controls;
    Frame_Memory *m_Frame;
    // The library being indexed in the background, and the step a button
    // or key asked for meanwhile.
    std::unique_ptr<Ly_Library> m_Indexing;
    class QThread *m_Indexer = nullptr;
    bool m_Index_Ready = true;
    void (Manager_Window::*m_Waiting)() = nullptr;
    // What the lists hold: the categories in file order, the authors in
    // pinyin order, and the index's names they were made from.
    QStringList m_Listed_Cats;
    QStringList m_Listed_Authors;
    QStringList m_Listed_Names;
    Lib_Shelf m_Shelf;
    // The search criteria, kept for the whole run.
    Find_State m_Find;

    Picture_Label *m_Banner;
    QPushButton *m_About_Button;
    QLabel *m_Poem_Label;
    QPlainTextEdit *m_Poem_Box;
    QLabel *m_Note_Label;
    QPlainTextEdit *m_Note_Box;
    QLabel *m_Category_Label;
    QComboBox *m_Category_Box;
    QLabel *m_Author_Label;
    QComboBox *m_Author_Box;
    QLabel *m_Title_Label;
    QLineEdit *m_Title_Box;
    QPushButton *m_Previous_Button;
    QPushButton *m_Next_Button;
    QPushButton *m_Save_Button;
    QPushButton *m_Find_Button;
    QPushButton *m_New_Button;
    QPushButton *m_Delete_Button;
    Picture_Label *m_Exit_Picture;
    QLabel *m_Status;
    QTimer m_Status_Clear;

    Prompter &m_Prompts;
    bool m_Quitting = false;
    bool m_Quit_Was_Chosen = false;
};
