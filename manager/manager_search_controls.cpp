#include "manager_search_controls.h"

#include "twips.h"

namespace {

// The results take the growth; the column on their right keeps to the
// right edge, the rows below them to the bottom, their boxes taking the
// width.
constexpr Anchor Results_Grow{0, 0, 1, 1};
constexpr Anchor Right_Column{1, 0, 1, 0};
constexpr Anchor Below_Results{0, 1, 0, 1};
constexpr Anchor Below_Results_Widening{0, 1, 1, 1};

} // namespace

const QList<Control_Row> &Manager_Search_Controls()
{
    static const QList<Control_Row> rows{
        {u"List1", Control_Kind::Single_Results_List, {240, 120, 3105, 1950}, Results_Grow, {}},
        {u"Label4", Control_Kind::Field_Caption, {3720, 240, 735, 255}, Right_Column, u"作者："},
        {u"Combo1", Control_Kind::Typed_Choice_List, {3720, 480, 1215, 330}, Right_Column, {}, {}, u"Label4"},
        {u"Label5", Control_Kind::Field_Caption, {3720, 960, 615, 255}, Right_Column, u"格律："},
        {u"Combo2", Control_Kind::Typed_Choice_List, {3720, 1200, 1215, 330}, Right_Column, {}, {}, u"Label5"},
        {u"Ok_Com", Control_Kind::Plain_Button, {3720, 2040, 1215, 495}, Right_Column, u"确定"},
        {u"Label2", Control_Kind::Song_Caption, {240, 2400, 615, 255}, Below_Results, u"标题:"},
        {u"Text1", Control_Kind::Song_Line_Box, {960, 2400, 2355, 300}, Below_Results_Widening, {}, {}, u"Label2"},
        {u"No_Com", Control_Kind::Plain_Button, {3720, 2760, 1215, 495}, Right_Column, u"取消"},
        {u"Label3", Control_Kind::Song_Caption, {240, 3000, 615, 255}, Below_Results, u"诗句:"},
        {u"Text2", Control_Kind::Song_Line_Box, {960, 3000, 2370, 270}, Below_Results_Widening, {}, {}, u"Label3"},
        // The count of hits, or that none was found.
        {u"Hit_Count", Control_Kind::Song_Caption, {240, 2085, 3105, 255}, Below_Results_Widening, {}},
    };
    return rows;
}

QSize Manager_Search_Seed_Size()
{
    return QSize(Px(5370), Px(3570));
}

const QList<QStringView> &Manager_Search_Tab_Order()
{
    static const QList<QStringView> order{u"List1", u"Combo1", u"Combo2", u"Text1", u"Text2", u"Ok_Com", u"No_Com"};
    return order;
}
