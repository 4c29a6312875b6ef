/*
 * Builds a window's controls from rows of data and moves them as the window grows. The constructor
 * passes each row to Make_Control, which turns twips into pixels and calls the maker for the row's
 * kind, then keeps the control by name and with its seed geometry and anchor. Lay_Out starts from
 * the seed geometry each time, so rounding does not add up over many resizes.
 */
#include "window_table.h"

#include "control_factory.h"
#include "picture_label.h"
#include "twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtMath>

namespace {

QWidget *Make_Control(const Control_Row &row, const QHash<QString, QWidget *> &made, QWidget *window)
{
    const QString name = row.m_Name.toString();
    const QString caption = row.m_Caption.toString();
    const QString picture = row.m_Picture.toString();
    const Twips_Box &t = row.m_Place;
    const QRect place = Twips_Rect(t);
    // Only controls made so far can be found, so a caption's row must come before the row of the
    // field it names. Without a match the label is null.
    auto *label = qobject_cast<QLabel *>(made.value(row.m_Label.toString()));
    switch (row.m_Kind) {
    case Control_Kind::Caption: return Caption(name, caption, place, window);
    case Control_Kind::Text_Button: return Text_Button(name, caption, place, window);
    case Control_Kind::Picture_Button: return Picture_Button(name, picture, caption, place, window);
    // Only the corner is passed on, still in twips, as the size comes from the picture.
    case Control_Kind::Picture: return Picture_Area(name, picture, caption, t.m_Left, t.m_Top, window);
    case Control_Kind::Tipped_Picture: {
        Picture_Label *area = Picture_Area(name, picture, caption, t.m_Left, t.m_Top, window);
        area->setToolTip(caption);
        return area;
    }
    // An Own row must set m_Make, which is null by default and is called here untested.
    case Control_Kind::Own: return row.m_Make(row, place, window);
    case Control_Kind::Poem_Text_Box: return Poem_Text_Box(name, place, label, window);
    case Control_Kind::Poem_Combo: return Poem_Combo(name, place, label, window);
    case Control_Kind::Poem_Line_Box: return Poem_Line_Box(name, place, label, window);
    case Control_Kind::Field_Caption: return Field_Label(name, caption, place, window);
    case Control_Kind::Song_Caption: return Song_Label(name, caption, place, window);
    case Control_Kind::Plain_Button: return Plain_Button(name, caption, place, window);
    case Control_Kind::Song_Button: return Song_Button(name, caption, place, window);
    case Control_Kind::Song_Check_Box: return Song_Check_Box(name, caption, place, window);
    case Control_Kind::Typed_Choice_List: return Typed_Choice_List(name, place, label, window);
    case Control_Kind::Line_Box: return Line_Box(name, place, label, window);
    case Control_Kind::Song_Line_Box: return Song_Line_Box(name, place, label, window);
    case Control_Kind::Results_List: return Results_List(name, place, QAbstractItemView::ExtendedSelection, window);
    case Control_Kind::Single_Results_List:
        return Results_List(name, place, QAbstractItemView::SingleSelection, window);
    }
    return nullptr;
}

int Share(float share, int growth, bool down)
{
    // Half of a growth of 7 is 3.5, which gives 3 rounded down and 4 otherwise. The growth is
    // never negative, as Lay_Out holds it at 0 or more.
    return down ? qFloor(share * float(growth)) : qRound(share * float(growth));
}

} // namespace

Window_Table::Window_Table(const QList<Control_Row> &rows, QSize seed, QWidget *window) : m_Seed_Size(seed)
{
    for (const Control_Row &row : rows) {
        QWidget *control = Make_Control(row, m_By_Name, window);
        // A name used twice leads Get to the later control, though both are still laid out.
        m_By_Name.insert(row.m_Name.toString(), control);
        // The geometry is read back from the control and not taken from the row, since a picture
        // may differ from the row's size.
        m_Places.append(Place{control, control->geometry(), row.m_Anchor});
    }
}

void Window_Table::Lay_Out(QSize now) const
{
    // A window below its seed size (before its minimum takes hold) keeps the
    // seed's places.
    const int dx = qMax(0, now.width() - m_Seed_Size.width());
    const int dy = qMax(0, now.height() - m_Seed_Size.height());
    for (const Place &place : m_Places) {
        const Anchor &a = place.m_Anchor;
        const bool down = a.m_Rounds_Down;
        // With a seed width of 400 and a window now 500 wide, dx is 100: Keeps_Top_Right moves the
        // left and right edges by 100 each, so the control keeps its width. Shares of 0 on the
        // left and 1 on the right would widen it by 100.
        place.m_Control->setGeometry(place.m_Seed.adjusted(Share(a.m_Left, dx, down), Share(a.m_Top, dy, down),
                                                           Share(a.m_Right, dx, down), Share(a.m_Bottom, dy, down)));
    }
}
