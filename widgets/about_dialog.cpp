#include "about_dialog.h"

#include "ly_version.h"

#include "picture_icon.h"
#include "twips.h"
#include "window_table.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The credits take four lines where the contact line took one: the
// separator, the notice and the button move down by this many twips.
constexpr int Credits_Room = 900;

// A black text from the top left; a one-line label is never cut below the
// height of its font's line. Its name for a screen reader leaves out the
// indent.
QLabel *Text_Label(const Control_Row &row, const QRect &place, QWidget *window)
{
    auto *label = new QLabel(row.m_Caption.toString(), window);
    label->setObjectName(row.m_Name.toString());
    label->setGeometry(place.adjusted(0, 0, 0, qMax(0, label->fontMetrics().height() - place.height())));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAccessibleName(label->text().trimmed());
    return label;
}

QWidget *Text(const Control_Row &row, const QRect &place, QWidget *window)
{
    return Text_Label(row, place, window);
}

QWidget *Wrapped_Text(const Control_Row &row, const QRect &place, QWidget *window)
{
    QLabel *label = Text_Label(row, place, window);
    label->setWordWrap(true);
    return label;
}

// The picture at its own size, drawn for the screen's pixel ratio.
QWidget *Icon(const Control_Row &row, const QRect &place, QWidget *window)
{
    auto *icon = new QLabel(window);
    icon->setObjectName(row.m_Name.toString());
    icon->setAccessibleName(row.m_Caption.toString());
    const QIcon picture = Picture_Icon(row.m_Picture.toString());
    const QSize size = picture.availableSizes().constFirst();
    icon->setPixmap(picture.pixmap(size, icon->devicePixelRatioF()));
    icon->setGeometry(QRect(place.topLeft(), size));
    return icon;
}

// One stroke of the etched separator: a grey line with a white one below.
QWidget *Line_Piece(const Control_Row &row, const QRect &place, const QColor &colour, QWidget *window)
{
    auto *line = new QWidget(window);
    line->setObjectName(row.m_Name.toString());
    line->setGeometry(place);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

QWidget *Grey_Line(const Control_Row &row, const QRect &place, QWidget *window)
{
    return Line_Piece(row, place, QColor(128, 128, 128), window);
}

QWidget *White_Line(const Control_Row &row, const QRect &place, QWidget *window)
{
    return Line_Piece(row, place, Qt::white, window);
}

QString Version_Text()
{
    return QStringLiteral("版本 V") + QLatin1String(Ly_Version);
}

// The box as a table; it keeps its size.
const QList<Control_Row> &About_Controls()
{
    static const QString version = Version_Text();
    static const QList<Control_Row> rows{
        {u"picIcon",
         Control_Kind::Own,
         {240, 240, 540, 540},
         Keeps_Top_Left,
         u"图标",
         u":/pictures/about_icon.png",
         {},
         Icon},
        {u"lblTitle", Control_Kind::Own, {1050, 240, 3885, 240}, Keeps_Top_Left, u"Lyrevale 唐诗欣赏", {}, {}, Text},
        {u"lblVersion", Control_Kind::Own, {1065, 540, 3885, 225}, Keeps_Top_Left, version, {}, {}, Text},
        {u"lblDescription",
         Control_Kind::Own,
         {1050, 870, 3885, 945},
         Keeps_Top_Left,
         u"  Lyrevale 收录唐诗名篇，按格律分类编排。可以逐首浏览诗文与注释，也可以按格律、作者、标题或诗句查找。",
         {},
         {},
         Wrapped_Text},
        // In the contact line's place: where the poems come from and what the
        // package brings to show them.
        {u"Label1",
         Control_Kind::Own,
         {1050, 1920, 3885, 1080},
         Keeps_Top_Left,
         u"诗文取自 chinese-poetry 数据集（MIT 许可证）。本程序使用 Qt 和 OpenCC，用 Noto Serif CJK、AR PL UMing "
         u"和花园明朝（HanaMin）字体显示诗文。",
         {},
         {},
         Wrapped_Text},
        // The separator: a grey pixel's line over a white one two pixels high,
        // from end to end but for a margin.
        {u"Line1", Control_Kind::Own, {120, 2325 + Credits_Room, 5400, 15}, Keeps_Top_Left, {}, {}, {}, Grey_Line},
        {u"Line1", Control_Kind::Own, {135, 2340 + Credits_Room, 5355, 30}, Keeps_Top_Left, {}, {}, {}, White_Line},
        {u"lblDisclaimer",
         Control_Kind::Own,
         {255, 2625 + Credits_Room, 3630, 450},
         Keeps_Top_Left,
         u"  本程序是免费软件，可以自由复制和传播。",
         {},
         {},
         Wrapped_Text},
        {u"cmdOK", Control_Kind::Text_Button, {4110, 2700 + Credits_Room, 1500, 345}, Keeps_Top_Left, u"确定"},
    };
    return rows;
}

} // namespace

About_Dialog::About_Dialog(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于Lyrevale"));
    setModal(true);
    setFixedSize(Px(5715), Px(3330 + Credits_Room));
    // Not placed by hand: QDialog centres it over the window that opens it.
    const Window_Table controls(About_Controls(), size(), this);
    auto *ok = controls.Get<QPushButton>(u"cmdOK");
    ok->setDefault(true);
    ok->setFocus();
    // Escape rejects a dialog, so the one button is the cancel button too.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
