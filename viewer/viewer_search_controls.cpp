#include "viewer_search_controls.h"

#include "twips.h"

namespace {

// The results take the growth; the column on their right keeps to the
// right edge, the rows below them to the bottom, their boxes taking the
// width, and the box beside the count to the list's right edge.
constexpr Anchor Results_Grow{0, 0, 1, 1};
constexpr Anchor Right_Column{1, 0, 1, 0};
constexpr Anchor Below_Results{0, 1, 0, 1};
constexpr Anchor Below_Results_Widening{0, 1, 1, 1};
constexpr Anchor By_Results_Corner{1, 1, 1, 1};

} // namespace

const QList<Control_Row> &Viewer_Search_Controls()
{
    static const QList<Control_Row> rows{
        {u"List1", Control_Kind::Results_List, {240, 120, 3105, 2220}, Results_Grow, {}},
        {u"Label4", Control_Kind::Song_Caption, {3720, 150, 735, 255}, Right_Column, u"作者："},
        {u"Combo1", Control_Kind::Typed_Choice_List, {3720, 390, 1215, 330}, Right_Column, {}, {}, u"Label4"},
        {u"Label5", Control_Kind::Song_Caption, {3720, 840, 735, 255}, Right_Column, u"格律："},
        {u"Combo2", Control_Kind::Typed_Choice_List, {3720, 1080, 1215, 330}, Right_Column, {}, {}, u"Label5"},
        {u"Command1", Control_Kind::Song_Button, {3720, 1605, 1215, 405}, Right_Column, u"选择"},
        {u"Command2", Control_Kind::Song_Button, {3720, 2130, 1215, 405}, Right_Column, u"取消"},
        {u"Command3", Control_Kind::Song_Button, {3720, 2640, 1215, 405}, Right_Column, u"选择全部"},
        {u"Command4", Control_Kind::Song_Button, {3720, 3165, 1215, 405}, Right_Column, u"转到"},
        {u"Label2", Control_Kind::Song_Caption, {240, 2700, 615, 255}, Below_Results, u"标题:"},
        {u"Text1", Control_Kind::Line_Box, {960, 2700, 2355, 300}, Below_Results_Widening, {}, {}, u"Label2"},
        {u"Label3", Control_Kind::Song_Caption, {225, 3240, 615, 255}, Below_Results, u"诗句:"},
        {u"Text2", Control_Kind::Line_Box, {945, 3240, 2370, 270}, Below_Results_Widening, {}, {}, u"Label3"},
        // The count of hits, or that none was found.
        {u"Hit_Count", Control_Kind::Song_Caption, {240, 2385, 1830, 255}, Below_Results_Widening, {}},
        // Beside the count, shown only when the shelf holds other libraries.
        {u"Whole_Shelf", Control_Kind::Song_Check_Box, {2085, 2385, 1260, 255}, By_Results_Corner, u"全部书架"},
    };
    return rows;
}

QSize Viewer_Search_Seed_Size()
{
    return QSize(Px(5370), Px(3705));
}

const QList<QStringView> &Viewer_Search_Tab_Order()
{
    static const QList<QStringView> order{u"List1",       u"Combo1",   u"Combo2",   u"Text1",    u"Text2",
                                          u"Whole_Shelf", u"Command1", u"Command2", u"Command3", u"Command4"};
    return order;
}
