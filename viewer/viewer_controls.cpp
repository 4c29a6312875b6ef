#include "viewer_controls.h"

#include "page_view.h"
#include "shape_outline.h"
#include "twips.h"

namespace {

// The page and the cover take all the room a larger window gives.
constexpr Anchor Grows{0, 0, 1, 1};
// The calligraphy stays midway down the right edge, the banner centred
// above the page.
constexpr Anchor Keeps_Middle_Right{1, 0.5F, 1, 0.5F, true};
constexpr Anchor Keeps_Centred{0.5F, 0, 0.5F, 0, true};
constexpr Anchor Keeps_Bottom_Left{0, 1, 0, 1};

QWidget *Page(const Control_Row &row, const QRect &place, QWidget *window)
{
    auto *page = new Page_View(window);
    page->setObjectName(row.m_Name.toString());
    page->setAccessibleName(row.m_Caption.toString());
    page->setGeometry(place);
    return page;
}

QWidget *Outline(const Control_Row &row, const QRect &place, const QColor &colour, int width, QWidget *window)
{
    auto *outline = new Shape_Outline(colour, width, window);
    outline->setObjectName(row.m_Name.toString());
    outline->setGeometry(place);
    return outline;
}

QWidget *Black_Outline(const Control_Row &row, const QRect &place, QWidget *window)
{
    return Outline(row, place, Qt::black, 2, window);
}

QWidget *White_Outline(const Control_Row &row, const QRect &place, QWidget *window)
{
    return Outline(row, place, Qt::white, 1, window);
}

} // namespace

const QList<Control_Row> &Viewer_Controls()
{
    static const QList<Control_Row> rows{
        // The outlines frame the About and search buttons: the black one, two
        // pixels wide, reaches a pixel beyond the white one on every side, and
        // the white one lies over its inner pixel.
        {u"Shape1", Control_Kind::Own, {5955, 300, 1380, 1740}, Keeps_Top_Right, {}, {}, {}, Black_Outline},
        {u"Picture1", Control_Kind::Picture, {240, 1560, 5460, 3330}, Grows, u"封面", u":/pictures/cover.png"},
        {u"Down_But",
         Control_Kind::Picture_Button,
         {5100, 5055, 600, 345},
         Keeps_Bottom_Right,
         u"下一首诗",
         u":/pictures/arrow_right.png"},
        {u"Up_But",
         Control_Kind::Picture_Button,
         {4350, 5040, 600, 345},
         Keeps_Bottom_Right,
         u"上一首诗",
         u":/pictures/arrow_left.png"},
        {u"Picture2",
         Control_Kind::Picture,
         {5955, 2265, 1365, 2655},
         Keeps_Middle_Right,
         u"书法",
         u":/pictures/calligraphy.png"},
        {u"btpic1",
         Control_Kind::Picture,
         {600, 240, 4725, 1020},
         Keeps_Centred,
         u"Lyrevale",
         u":/pictures/banner.png"},
        {u"lyzz_but",
         Control_Kind::Picture_Button,
         {6165, 1215, 975, 705},
         Keeps_Top_Right,
         u"唐诗查询",
         u":/pictures/search.png"},
        {u"about_but",
         Control_Kind::Picture_Button,
         {6300, 450, 660, 645},
         Keeps_Top_Right,
         u"关于",
         u":/pictures/heart.png"},
        {u"exitpic1",
         Control_Kind::Tipped_Picture,
         {6420, 4980, 540, 495},
         Keeps_Bottom_Right,
         u"退出Lyrevale",
         u":/pictures/exit.png"},
        // Where the page is in the browse list: shown with the page, beside
        // the arrows.
        {u"Browse_Position", Control_Kind::Caption, {285, 5040, 3900, 345}, Keeps_Bottom_Left, {}},
        // Over the cover, which stays a thin frame around it.
        {u"rText1", Control_Kind::Own, {285, 1620, 5355, 3225}, Grows, u"诗页", {}, {}, Page},
        {u"Shape2", Control_Kind::Own, {5970, 315, 1350, 1710}, Keeps_Top_Right, {}, {}, {}, White_Outline},
    };
    return rows;
}

QSize Viewer_Seed_Size()
{
    return QSize(Px(7635), Px(5550));
}

const QList<QStringView> &Viewer_Tab_Order()
{
    static const QList<QStringView> order{u"Picture1", u"about_but", u"lyzz_but", u"Up_But", u"Down_But", u"rText1"};
    return order;
}
