#pragma once

#include "background_index.h"
#include "browse_state.h"
#include "find_state.h"
#include "lib_reader.h"
#include "lib_shelf.h"
#include "library_watch.h"
#include "meter_readings.h"
#include "page_paragraphs.h"
#include "poem_identity.h"
#include "poets_file.h"
#include "reader_place.h"
#include "script_converter.h"
#include "shelf_search.h"
#include "viewer_search_dialog.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class Frame_Memory;
class Library_Watch;
class Reading_Store;
class QAction;
class QMenu;
class Page_View;
class Picture_Label;
class Prompter;
class QLabel;
class QMenu;
class QPushButton;
class Viewer_Settings;
class Window_Table;

// The viewer's main window: the cover, then one poem at a time as a page.
class Viewer_Window : public QWidget
{
    Q_OBJECT

public:
    // The window reads settings and keeps them up to date: the zoom, the
    // script and the poem each library showed last. Without settings it remembers nothing.
    Viewer_Window(const QString &lib_place, Prompter &prompter, Viewer_Settings *settings = nullptr,
                  QWidget *parent = nullptr);
    ~Viewer_Window() override;

    // Opens and indexes the library. False when it cannot be opened; the
    // user has then been told, and the program is to end. The cover then
    // leads to the poem the library showed last, or to the first.
    bool Load_Library();
    // The same, indexing in the background: the window shows its cover at
    // once, and a click or key that needs the index waits for it under a
    // busy cursor. Index_Ready tells when it is there.
    bool Start_Library();
    bool Index_Is_Ready() const { return m_Index_Ready; }

    // The shelf (书架) is the libraries in dir (lylib shelf writes them there)
    // and each one this window opened in this run, the first included. Without
    // it the shelf holds those opened only.
    void Use_Shelf(const QString &dir);
    const Lib_Shelf &Shelf() const { return m_Shelf; }
    // Shows the library at path instead, read, indexed and watched as at the
    // start: the reader's place and search as this run left them there, else
    // its remembered poem. The library shown stays when the other cannot be
    // opened (the user is told): then false. The file is opened here and
    // indexed in the background: a click or key that needs the index waits
    // for it under a busy cursor (Index_Is_Ready is false meanwhile), and
    // Library_Switched tells when the new library is shown. A switch begun
    // meanwhile wins over this one.
    bool Switch_Library(const QString &path);

    void Show_Poem(int pos);
    void Next();
    void Previous();
    // The first and the last poem of the browse list (F5 and F8, Home and End).
    void First();
    void Last();
    // F9 and the page's 随机一首: a poem of the browse list chosen at random,
    // never the one on the page; a beep in a list of one.
    void Random_Poem();

    // What the window shows, for looking at only.
    const Browse_State &Browsing() const { return m_Browse; }
    const Lib_Index &Index() const { return m_Library->Index(); }
    const Find_State &Searching() const { return m_Find; }
    // The page last shown, without paragraphs before the first.
    const Poem_Page &Page() const;
    // The readings of the page's tones come from the dictionary at path,
    // not Default_Readings_Path: of use before the first page with its tones.
    void Read_Tones_From(const QString &path) { m_Tones.Set_Path(path); }

    // Reads the library again after its file changed, keeping the reader's
    // place by the poems' identities: the poem the reader last turned to and
    // the list a search chose, as far as they are in it. A place the library
    // lost for a while (emptied, or being written) is found again when the
    // poems come back. The new file is indexed in the background: until it
    // is there the page, the keys and the search go on with the library
    // shown, and Library_Reread tells when the new one took its place.
    void Reread_Library();
    // How a library is indexed in the background (Background_Index::Index_Whole
    // unless a test holds it).
    void Index_By(const Background_Index::Step &step) { m_Index_Step = step; }

    // The window's size at the start, also its smallest.
    static QSize Seed_Size();
    // F11: the page alone on the whole screen, or back (F11 or Escape).
    void Toggle_Full_Screen();
    bool Page_Alone() const { return m_Alone; }

    // The reader's companions to the page (viewer_companion.cpp).
    // Where each library's favourites and history are kept, a file each
    // (Reading_Store::File_For); without it they last until the window
    // closes. Called before Load_Library.
    void Keep_Reading_In(const QString &dir) { m_Reading_Dir = dir; }
    const Reading_Store &Reading() const { return *m_Reading; }
    // Ctrl+D and the page's 收藏: the poem shown becomes a favourite, or
    // stops being one; a beep without a poem on the page.
    void Toggle_Favourite();
    bool Shows_Favourite() const;
    // Ctrl+Shift+D: the favourites as the browse list, in the order they
    // were added; with none, a message says so and the list stays.
    void Show_Favourites();
    // The poem at history entry i (最近读过), in the browse list where it
    // is in it, otherwise in the whole library.
    void Show_Read_Poem(int i);
    // Ctrl+I, or a click on the author's name: the poet's page.
    void Open_Poet();
    // The page as a picture at twice the screen's pixels (Page_Picture), on
    // the clipboard (复制为图片, Ctrl+Shift+C) or in a file (保存为图片).
    QImage Page_Picture() const;
    void Copy_Picture();
    void Save_Picture();
    bool Save_Picture_To(const QString &file);

signals:
    // The library was read again after its file changed.
    void Library_Reread();
    // The index Start_Library began is there.
    void Index_Ready();
    // The library Switch_Library opened is indexed and shown.
    void Library_Switched();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Takes the index made in the background and what follows from it.
    void Take_Index();
    // Takes the library read anew, once indexed, unless it is old already.
    void Take_Reread();
    // The library read anew is not wanted any more: another is shown.
    void Drop_Reread();
    // Runs step now, or once the index is there.
    void When_Indexed(void (Viewer_Window::*step)());
    // Makes fresh, opened and indexed from place, the library shown; stamp
    // was taken before it was read.
    void Install_Library(std::unique_ptr<Ly_Library> fresh, const QString &place, const Lib_Stamp &stamp);
    void Open_Page();
    // → on the cover opens the page the cover leads to; on the page it turns.
    void Forward();
    void Add_Start_Item(QMenu *menu);
    void Open_About();
    void Open_Search();
    void Browse_Choice(const Viewer_Search_Dialog::Choice &choice);
    // Ctrl+L: the shelf in a list of its own.
    void Open_Shelf();
    // The page's context menu: 书架, its libraries.
    void Add_Shelf_Menu(QMenu *menu);
    // Switch_Library, then choice, when there, browsed in the new library.
    bool Start_Switch(const QString &path, const std::optional<Viewer_Search_Dialog::Choice> &choice);
    // Takes the library switched to, once indexed, and shows it.
    void Take_Switch();
    // After a search: the browse list as the reader's place, and its page.
    void Show_Chosen();
    bool Page_Hidden() const;
    void Show_Position(int pos);
    void Show_Page_If_Hidden();
    // Whether a page shown moves the reader's place to its poem, or shows
    // another for a while (the library read anew lacks the reader's poem,
    // the script changed) and keeps the place.
    enum class Place_Change { Moves, Stays };
    void Show_Poem(int pos, Place_Change change);
    // The library read anew in place of the one shown; finder, when there,
    // made over its index.
    void Replace_Library(std::unique_ptr<Ly_Library> fresh, const Lib_Stamp &stamp, const Poem_Finder *finder);
    // A quiet word under the page that the file is not a library now.
    void Tell_Library_Trouble(const QString &trouble);
    // The browse list as the reader's place, after a search chose it.
    void Keep_Reader_List();
    // The browse list and the page at the reader's place in the library just
    // read (Follow_Place, with finder when there).
    void Follow_Reader_Place(const Poem_Finder *finder = nullptr);
    // The poem at position pos on the page; a beep when there is no poem.
    void Show_At(int pos);
    // The poem index of the poem remembered for this library, 0 when it is
    // not there any more.
    int Remembered_Poem_Index();

    // Replaced whole by each reading anew, once the new one is read.
    std::unique_ptr<Ly_Library> m_Library;
    // The library being indexed in the background, and the step a click or
    // key asked for meanwhile.
    Background_Index *m_Indexing = nullptr;
    bool m_Index_Ready = false;
    Background_Index::Step m_Index_Step = Background_Index::Index_Whole;
    // The library read anew after its file changed, while it is indexed;
    // the file's stamp taken before it was read; whether the watch told of
    // another change meanwhile.
    Background_Index *m_Rereading = nullptr;
    Lib_Stamp m_Reread_Stamp;
    bool m_Reread_Again = false;
    // The library switched to while it is indexed, its place, the stamp of
    // its file before it was read, and the search's choice to show in it.
    Background_Index *m_Switching = nullptr;
    QString m_Switch_Place;
    Lib_Stamp m_Switch_Stamp;
    std::optional<Viewer_Search_Dialog::Choice> m_Switch_Choice;
    void (Viewer_Window::*m_Waiting)() = nullptr;
    // The library file's stamp taken before it was read.
    Lib_Stamp m_Read_Stamp;
    Browse_State m_Browse;
    // The reader's place (Reader_Place).
    std::optional<Placed_Poem> m_Reader_Poem;
    // The list a search chose; nothing for the whole library.
    std::optional<QList<Placed_Poem>> m_Reader_List;
    // The page gave way to the cover only because the library held no poem.
    bool m_Page_Put_Away = false;
    // What the position line says of a file that is not a library now.
    QString m_Library_Trouble;
    Find_State m_Find;
    // The script of the page, as the position line names it.
    QString m_Script_Note;
    // The page's scripts, and the search's in either script.
    Script_Converter m_Converter;
    // The page's tones, read when first shown or asked about.
    Meter_Readings m_Tones;
    std::unique_ptr<Viewer_Settings> m_Own_Settings;
    Viewer_Settings &m_Settings;
    // The library file as the settings name it.
    QString m_Lib_Key;
    Lib_Shelf m_Shelf;
    // The other libraries as the search across the shelf read them, for the run.
    Shelf_Search m_Shelf_Search;
    // The library's name by the position, when the shelf holds others.
    QString m_Shelf_Name;
    // Where the reader was in each library another replaced, by m_Lib_Key.
    struct Left_Library
    {
        std::optional<Placed_Poem> m_Reader_Poem;
        std::optional<QList<Placed_Poem>> m_Reader_List;
        Find_State m_Find;
    };
    QHash<QString, Left_Library> m_Left;
    // The constructor's parts: the controls from the window's table, the
    // page's choices kept in the settings, what the buttons do, the keys.
    void Take_Controls();
    void Follow_Page_Choices();
    void Connect_Buttons();
    void Add_Keys();
    // The controls made from the window's table, which lays them out.
    std::unique_ptr<Window_Table> m_Controls;
    void Lay_Out();
    void Leave_Full_Screen();
    // The page alone on the screen, and what showed before.
    bool m_Alone = false;
    // Restores the frame at the start and writes it as it changes.
    Frame_Memory *m_Frame = nullptr;
    QList<QWidget *> m_Hidden_For_Page;
    class QShortcut *m_Escape_Key = nullptr;

    // The companions' part of the constructor and of showing a poem.
    void Add_Companions();
    // The favourites and history of the library just taken up, and its poets
    // again at the next poet's page; its browse list is named anew.
    void Open_Reading();
    void Keep_Shown(int poem);
    // The page with a favourite's star after its title and the stand-ins'
    // notes as a reader reads them.
    Poem_Page Dressed_Page(Poem_Page page) const;
    // The browse list as list, named in the position line ("收藏").
    void Browse_List(const QList<int> &list, const QString &name);
    // The poem index on the page, -1 while the cover shows.
    int Shown_Poem() const;
    void Fill_History_Menu();
    std::unique_ptr<Reading_Store> m_Reading;
    // The poem index last shown on the page.
    int m_Shown = -1;
    QString m_Reading_Dir;
    QMenu *m_History_Menu = nullptr;
    QAction *m_Favourite_Action = nullptr;
    // The poets file, read at the first poet's page after each reading of the library.
    std::optional<QList<Poet>> m_Poets;

    // Watches the library's file from the first reading on.
    Library_Watch *m_Watch = nullptr;

    Page_View *m_Page;
    QPushButton *m_Next_Button;
    QPushButton *m_Previous_Button;
    Picture_Label *m_Calligraphy;
    Picture_Label *m_Banner;
    Picture_Label *m_Cover;
    QPushButton *m_Find_Button;
    QPushButton *m_About_Button;
    Picture_Label *m_Exit_Picture;
    // Where the page is in the browse list, and whether a search narrowed it.
    QLabel *m_Position;

    // The library file, or the directory that holds it.
    QString m_Lib_Place;
    Prompter &m_Prompts;
};
