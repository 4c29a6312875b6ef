#pragma once

#include "edit_state.h"
#include "file_ops.h"
#include "find_state.h"
#include "lib_reader.h"

#include <QByteArray>
#include <QWidget>

class Picture_Label;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The library manager's main window: one poem in five editable fields, the
// moves through the library, and the saves and deletes that rewrite it.
class LyEdit : public QWidget
{
    Q_OBJECT

public:
    LyEdit(const QString &lib_place, Prompter &prompter, QWidget *parent = nullptr);
    ~LyEdit() override;

    // Opens and indexes the library and shows poem 0. False when it cannot
    // be opened; the user has then been told, and the program is to end.
    bool Form_Load();
    // Opens and indexes the library again, refills both lists and shows
    // poem Cur_Index. False when the library cannot be opened.
    bool Ly_Run1();
    void Show_Edit();

    void Collect_Edits();
    // 1 when the fields cannot be saved (the user has been told), 0 otherwise.
    qint16 Check_Fields();
    void Place_Edit();
    void Save_Edit();
    // 1 saved, 2 stay on the poem, 3 changes discarded.
    qint16 Ask_Save();
    // Writes the library anew from Skip_Pos, Insert_Pos and Edit_Record and
    // reloads it. False when nothing was replaced: the library is as it
    // was, and the fields keep what they hold unless the library had
    // changed on disk and was reloaded.
    bool Rewrite_Lib();

    void Up_Com_Click();
    void Down_Com_Click();
    void Save_Com_Click();
    void New_Com_Click();
    void Del_Com_Click();
    void Command1_Click();
    void Command5_Click();

    // The five fields as they are now.
    Poem_Fields Read_Fields() const;
    // The file operations of the rewrite; the real ones unless a test
    // makes one of them fail.
    void Set_File_Ops(File_Ops &ops);
    // True once the program is to end: the temporary file could not be
    // created or the library could not be opened again.
    bool Quit_Requested() const { return Quitting; }

    Ly_Library Library;
    Manager_State Edit;
    // The search criteria, kept for the whole run.
    Find_State Find;
    // The library's bytes as they were indexed: a rewrite copies from them,
    // after making sure that the file still holds them.
    QByteArray Indexed_Bytes;

    Picture_Label *Picture2;
    QPushButton *Command5;
    QLabel *Label3;
    QPlainTextEdit *Sz_Text;
    QLabel *Label4;
    QPlainTextEdit *Zs_Text;
    QLabel *Label1;
    QComboBox *Gl_Com;
    QLabel *Label2;
    QComboBox *Zz_Com;
    QLabel *Label5;
    QLineEdit *Bt_Text;
    QPushButton *Up_Com;
    QPushButton *Down_Com;
    QPushButton *Save_Com;
    QPushButton *Command1;
    QPushButton *New_Com;
    QPushButton *Del_Com;
    Picture_Label *Picture1;

signals:
    // The program is to end now.
    void Must_Quit();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Fill_Fields(const Poem_Fields &fields);
    void Quit();

    QString Lib_Place; // the library file, or the directory that holds it
    Prompter &Prompts;
    Posix_File_Ops Real_Ops;
    File_Ops *Ops;
    bool Quitting = false;
};
