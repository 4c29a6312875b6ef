#pragma once

#include "browse_state.h"
#include "find_state.h"
#include "lib_reader.h"

#include <QWidget>

class Picture_Label;
class Prompter;
class QPushButton;
class QTextEdit;

// The viewer's main window: the cover, then one poem at a time as a page.
class Lyview_Frm1 : public QWidget
{
    Q_OBJECT

public:
    Lyview_Frm1(const QString &lib_place, Prompter &prompter, QWidget *parent = nullptr);
    ~Lyview_Frm1() override;

    // Opens and indexes the library. False when it cannot be opened; the
    // user has then been told, and the program is to end.
    bool Form_Load();

    void Show_Poem(qint16 pos);
    void Next();
    void Previous();
    void Cover_Click();
    void Open_About();
    void Open_Search();

    Ly_Library Library;
    Browse_State Browse;
    Find_State Find;
    // The document last put on the page.
    QString Text_RTF;

    QTextEdit *rText1;
    QPushButton *Down_But;
    QPushButton *Up_But;
    Picture_Label *Picture2;
    Picture_Label *btpic1;
    Picture_Label *Picture1;
    QPushButton *lyzz_but;
    QPushButton *about_but;
    Picture_Label *exitpic1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool Page_Hidden() const;
    void Show_Page_If_Hidden();

    QString Lib_Place; // the library file, or the directory that holds it
    Prompter &Prompts;
};
