#pragma once

#include "twips.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QWidget>

// How a control follows its window's growth beyond the seed size: each edge
// moves by its share of the growth across (left, right) or down (top,
// bottom); 0 keeps the edge where it is, 1 moves it with the window's far
// edge.
struct Anchor
{
    float m_Left;
    float m_Top;
    float m_Right;
    float m_Bottom;
    // A share that falls between two pixels goes to the nearer one, or, set,
    // to the one nearer the seed place: a control kept halfway along then
    // leaves the odd pixel of an odd growth on its far side.
    bool m_Rounds_Down = false;
};

constexpr Anchor Keeps_Top_Left{0, 0, 0, 0};
constexpr Anchor Keeps_Top_Right{1, 0, 1, 0};
constexpr Anchor Keeps_Top_Centre{0.5F, 0, 0.5F, 0};
constexpr Anchor Keeps_Bottom_Right{1, 1, 1, 1};

// The kinds of control a window's table holds, each made by the control
// factory.
enum class Control_Kind {
    // A label with the caption's text.
    Caption,
    // A push button with the caption's text.
    Text_Button,
    // A button showing the picture; the caption is its tooltip.
    Picture_Button,
    // A clickable picture at its own size; the caption is its name for a
    // screen reader.
    Picture,
    // A Picture whose caption is its tooltip too.
    Tipped_Picture,
    // A control of one window only, which the row's m_Make makes, names and
    // places; the table still anchors it.
    Own,
    // The manager's poem fields, each named after its label.
    Poem_Text_Box,
    Poem_Combo,
    Poem_Line_Box,
    // The search dialogs' controls, as the control factory names them; a
    // field is named after its label.
    Field_Caption,
    Song_Caption,
    Plain_Button,
    Song_Button,
    Song_Check_Box,
    Typed_Choice_List,
    Line_Box,
    Song_Line_Box,
    // The titles found, several chosen at once or one.
    Results_List,
    Single_Results_List,
};

// A place in twips: left, top, width, height.
struct Twips_Box
{
    int m_Left;
    int m_Top;
    int m_Width;
    int m_Height;
};

inline QRect Twips_Rect(const Twips_Box &t)
{
    return Twips_Rect(t.m_Left, t.m_Top, t.m_Width, t.m_Height);
}

struct Control_Row;
// Makes an Own row's control in window at place, in pixels.
using Make_Own = QWidget *(*)(const Control_Row &row, const QRect &place, QWidget *window);

// One control of a window: its window name, what it is, its place at the
// window's seed size (a picture takes its own size from the top left
// corner), how it follows a larger window, its text, and the picture or
// the label (the window name of the caption naming a field) it needs, or
// what makes it.
struct Control_Row
{
    QStringView m_Name;
    Control_Kind m_Kind;
    Twips_Box m_Place;
    Anchor m_Anchor;
    QStringView m_Caption;
    QStringView m_Picture = {};
    QStringView m_Label = {};
    Make_Own m_Make = nullptr;
};

// A window's controls made from its table, in the table's order (a later
// row lies above an earlier one), and laid out for the window's size.
class Window_Table
{
public:
    // Makes each row's control in window, placed for the seed size.
    Window_Table(const QList<Control_Row> &rows, QSize seed, QWidget *window);

    // The control of that window name.
    template <typename Control>
    Control *Get(QStringView name) const
    {
        return qobject_cast<Control *>(m_By_Name.value(name.toString()));
    }
    // Places every control for the window's size now: the growth beyond the
    // seed size moves each edge by its anchor's share.
    void Lay_Out(QSize now) const;

private:
    struct Place
    {
        QWidget *m_Control;
        QRect m_Seed;
        Anchor m_Anchor;
    };

    QSize m_Seed_Size;
    QList<Place> m_Places;
    QHash<QString, QWidget *> m_By_Name;
};
