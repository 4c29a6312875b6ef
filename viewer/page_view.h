#pragma once

#include "page_direction.h"
#include "page_paragraphs.h"
#include "page_zoom.h"
#include "script_names.h"
#include "song_font.h"

#include <QTextEdit>

#include <array>

class Meter_Readings;
class QAction;
class QMenu;
class QPrinter;
class Vertical_Page;

// The viewer's page: a read-only view of a poem's page that zooms,
// copies and prints. Ctrl+wheel, Ctrl++ (or Ctrl+=) and Ctrl+- step the
// zoom from the size the page gives its type (Base_Points), Ctrl+0 goes back
// to that size; Ctrl+C copies the selection
// or, with none, the whole poem; Ctrl+P prints; Ctrl+T goes on to the next
// script (原文, 简体, 繁體), which the menu's 字形 also chooses. The keys work
// anywhere in the window while the page shows. A frame marks the page while
// it has the keyboard focus. F12 turns the page between rows and columns read
// from the right (Vertical_Page), which zoom, copy and print alike. Ctrl+G
// and the menu's 格律 ask for the tones and the rules of the form shown, or
// no longer; the menu's item is greyed, telling why in its tooltip, while
// the readings are lacking. The marks of a page (Character_Mark) show
// under its rows and beside its columns, and print with it.
class Page_View : public QTextEdit
{
    Q_OBJECT

public:
    explicit Page_View(QWidget *parent);

    // Puts the page on view at the current zoom, in its direction.
    void Show_Page(const Poem_Page &page);
    // The page on view; before the first, one without paragraphs.
    const Poem_Page &Page() const { return m_Page; }

    // The converter that tells whether the scripts other than 原文 can be
    // chosen, and why not; without one only 原文 can.
    void Set_Converter(const Script_Converter *converter);
    // The script the menu marks; setting it emits nothing.
    Page_Script Script() const { return m_Shown_Script; }
    void Set_Script(Page_Script script);
    // Ctrl+T: the script after the one shown, when the others can be chosen.
    void Next_Script();

    // The readings that tell whether the tones can be shown, and why not.
    void Set_Meter_Readings(Meter_Readings *readings);
    // Whether 格律 is ticked; setting it emits nothing.
    bool Meter_Shown() const { return m_Shown_Meter; }
    void Set_Meter_Shown(bool shown);
    // Ctrl+G and 格律: the tones shown or no longer, unless the readings are lacking.
    void Toggle_Meter();

    // The page's size in the seed window, from which its type grows with it
    // (Base_Points); without one the type keeps Page_Points at 100%.
    void Set_Seed_Size(QSize seed);
    // The type's size at 100% for the page shown and the room it has, and
    // at the zoom shown, in points.
    qreal Base_Size() const { return m_Base_Points; }
    qreal Type_Points() const { return m_Zoom_Step.Points(m_Base_Points); }

    const Page_Zoom &Zoom() const { return m_Zoom_Step; }
    void Zoom_In();
    void Zoom_Out();
    void Zoom_Reset();
    // Goes to the zoom step of percent, as the settings keep it.
    void Set_Zoom_Percent(int percent);

    Page_Direction Direction() const { return m_Shown_Direction; }
    void Set_Direction(Page_Direction direction);
    // F12 and the menu's "竖排" or "横排".
    void Turn_Direction();
    // The columns of the vertical page, shown while it is vertical.
    const Vertical_Page &Columns() const { return *m_Column_Page; }

    void Copy_Poem();
    void Copy_Selection_Or_Poem();
    // Asks for a printer with Qt's print dialog, which also prints to a PDF
    // file, and prints the page there.
    void Print();
    // Prints the page as a book prints a poem (Print_Sheet): alone on its
    // sheet, centred, in type that fills it, named after the poem. The print
    // dialog offers Print_File_Name as the PDF file's name.
    void Print_To(QPrinter &printer) const;

    // True while the page still scrolls with key (an arrow, Page Up or
    // Down, Home or End): the window turns the page with it otherwise.
    bool Scrolls_With(int key) const;

signals:
    // The reader changed the zoom.
    void Zoomed(int percent);
    // The reader turned the page.
    void Direction_Chosen(Page_Direction direction);
    // The reader chose a script, from the menu or with Ctrl+T.
    void Script_Chosen(Page_Script script);
    // The menu's 随机一首.
    void Random_Asked();
    // The reader asked for the tones (Ctrl+G, 格律), or for them no longer.
    void Meter_Chosen(bool shown);
    // The context menu is about to open: the window adds its entries.
    void Menu_Opening(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The rows' marks after the rows.
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Copying takes the stored lines, without the breaks between verses.
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Zoom_Changed(bool changed);
    void Zoom_By_Wheel(int angle);
    // Lays the page out in the direction shown: the rows or the columns.
    void Render();
    // Renders the rows at the zoom, broken between verses for the width.
    void Lay_Out_Page();
    // Whether the rows need the scroll bar however wide the page is.
    bool Surely_Scrolls() const;
    // The rows hold the page's plain text while the columns show, for what
    // reads the page's text: nothing to break, nothing laid out.
    void Put_Plain_Rows();
    // Whether the rows' document is laid out (Qt's own layout) or only
    // holds the text (Held_Text_Layout), as while the columns show.
    void Lay_Out_Rows(bool laid_out);
    QFont Page_Font() const;
    // Sizes the type at 100% for the page shown and its room; true when the
    // size changed.
    bool Fit_Base();
    void Copy_Selection();
    void Select_All();
    void Choose_Script(Page_Script script);
    bool Scripts_Convertible() const;
    // 格律 greyed, with the reason, when the readings are lacking.
    void Show_Meter_Availability();

    // The page as given, for every layout, the columns, the print and the copy.
    Poem_Page m_Page;
    // Whether a page was given: the view without one neither zooms its
    // text, changes script nor prints.
    bool m_Has_Page = false;
    // The width the rows were broken for.
    int m_Laid_Out_Width = 0;
    // How far the rows were scrolled when the columns took their place: the
    // rows come back there, as long as the poem and its size stay.
    int m_Rows_Scrolled = 0;
    bool m_Laying_Out = false;
    Page_Zoom m_Zoom_Step;
    QSize m_Seed_Size;
    qreal m_Base_Points = Page_Points;
    // Wheel turns short of a notch, as a touchpad sends them.
    int m_Wheel_Rest = 0;
    QWidget *m_Focus_Mark;
    QAction *m_Copy_Action;
    QAction *m_Copy_Poem_Action;
    QAction *m_Select_All_Action;
    QAction *m_Print_Action;
    QAction *m_Direction_Action;
    Page_Direction m_Shown_Direction = Page_Direction::Horizontal;
    Vertical_Page *m_Column_Page;
    QAction *m_Random_Action;
    // One for each row of Script_Table, in the order of Page_Script.
    std::array<QAction *, Script_Count> m_Script_Actions;
    Page_Script m_Shown_Script = Page_Script::Stored;
    const Script_Converter *m_Converter = nullptr;
    QAction *m_Meter_Action;
    bool m_Shown_Meter = false;
    Meter_Readings *m_Meter_Readings = nullptr;
};
