#include "manager_controls.h"

#include "twips.h"

namespace {

// A larger window gives the poem and the note the height, shared 7 to 3,
// and splits the width between them and the one-line fields on the right:
// each column takes half.
constexpr float Across = 0.5F;
constexpr float Down = 0.7F;

// The poem text: the top left corner stays, it takes its shares.
constexpr Anchor Poem_Grows{0, 0, Across, Down};
// The note's caption and the status line: below the poem.
constexpr Anchor Below_Poem{0, Down, 0, Down};
constexpr Anchor Below_Poem_Widening{0, Down, Across, Down};
// The note takes the rest of the height.
constexpr Anchor Note_Grows{0, Down, Across, 1};
// The arrows stay by the poem's bottom right corner.
constexpr Anchor By_Poem_Corner{Across, Down, Across, Down};
// The right column: its captions move with it, its fields take its width.
constexpr Anchor Right_Caption{Across, 0, Across, 0};
constexpr Anchor Right_Field{Across, 0, 1, 0};

} // namespace

const QList<Control_Row> &Manager_Controls()
{
    static const QList<Control_Row> rows{
        {u"Picture2",
         Control_Kind::Picture,
         {1560, 120, 4725, 1020},
         Keeps_Top_Centre,
         u"Lyrevale",
         u":/pictures/banner.png"},
        {u"Command5",
         Control_Kind::Picture_Button,
         {6960, 480, 615, 615},
         Keeps_Top_Right,
         u"关于",
         u":/pictures/heart_pen.png"},
        {u"Label3", Control_Kind::Caption, {240, 1080, 735, 255}, Keeps_Top_Left, u"诗句："},
        {u"Sz_Text", Control_Kind::Poem_Text_Box, {240, 1440, 5415, 1455}, Poem_Grows, {}, {}, u"Label3"},
        {u"Label4", Control_Kind::Caption, {240, 3120, 615, 255}, Below_Poem, u"注释："},
        {u"Zs_Text", Control_Kind::Poem_Text_Box, {240, 3480, 5415, 1215}, Note_Grows, {}, {}, u"Label4"},
        {u"Label1", Control_Kind::Caption, {6000, 1560, 615, 255}, Right_Caption, u"格律："},
        {u"Gl_Com", Control_Kind::Poem_Combo, {6600, 1440, 1575, 360}, Right_Field, {}, {}, u"Label1"},
        {u"Label2", Control_Kind::Caption, {6000, 2280, 615, 255}, Right_Caption, u"作者："},
        {u"Zz_Com", Control_Kind::Poem_Combo, {6600, 2160, 1575, 360}, Right_Field, {}, {}, u"Label2"},
        {u"Label5", Control_Kind::Caption, {6000, 2880, 615, 255}, Right_Caption, u"标题："},
        {u"Bt_Text", Control_Kind::Poem_Line_Box, {6600, 2760, 1575, 375}, Right_Field, {}, {}, u"Label5"},
        {u"Up_Com",
         Control_Kind::Picture_Button,
         {3600, 3000, 855, 375},
         By_Poem_Corner,
         u"上一首诗",
         u":/pictures/arrow_left.png"},
        {u"Down_Com",
         Control_Kind::Picture_Button,
         {4680, 3000, 855, 375},
         By_Poem_Corner,
         u"下一首诗",
         u":/pictures/arrow_right.png"},
        // The buttons stay beside the note's top, the door by the corner.
        {u"Save_Com", Control_Kind::Text_Button, {6000, 3480, 975, 345}, By_Poem_Corner, u"保存"},
        {u"Command1", Control_Kind::Text_Button, {7230, 3465, 975, 495}, By_Poem_Corner, u"查找"},
        {u"New_Com", Control_Kind::Text_Button, {6000, 3915, 975, 345}, By_Poem_Corner, u"新增"},
        {u"Del_Com", Control_Kind::Text_Button, {6015, 4365, 975, 345}, By_Poem_Corner, u"删除"},
        {u"Picture1",
         Control_Kind::Tipped_Picture,
         {7440, 4200, 540, 495},
         Keeps_Bottom_Right,
         u"退出",
         u":/pictures/exit.png"},
        // Shown only while it tells what was done, between the note's caption
        // and the arrows.
        {u"Status_Line", Control_Kind::Caption, {960, 3075, 2580, 300}, Below_Poem_Widening, {}},
    };
    return rows;
}

QSize Manager_Seed_Size()
{
    return QSize(Px(8415), Px(5085));
}

const QList<QStringView> &Manager_Tab_Order()
{
    static const QList<QStringView> order{u"Gl_Com",   u"Zz_Com",   u"Bt_Text",  u"Sz_Text", u"Zs_Text", u"Up_Com",
                                          u"Down_Com", u"Save_Com", u"Command1", u"New_Com", u"Del_Com", u"Command5"};
    return order;
}
