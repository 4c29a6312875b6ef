/*
 * Builds a fixed-size modal dialog in its constructor: a picture, five text labels, a two-tone
 * separator made of plain widgets, and one button that closes it. Places are numbers passed
 * through Px and Twips_Rect and used as absolute positions without a layout, so a longer text does
 * not push its neighbours aside. Text_Label and Line_Piece make the repeated parts as children of
 * the dialog, which deletes them with itself. The accessible names come last because they are read
 * back from the texts already set.
 */
#include "about_dialog.h"

#include "picture_icon.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Treats the height of place as a minimum: with a font line of 18 and a place 15 high the bottom
// edge moves down by 3, while a place 60 high stays as it is.
QLabel *Text_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // A one-line label is never cut below the height of its font's line.
    label->setGeometry(place.adjusted(0, 0, 0, qMax(0, label->fontMetrics().height() - place.height())));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// One stroke of the etched separator: a grey line with a white one below.
void Line_Piece(const QColor &colour, const QRect &place, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setGeometry(place);
    // A plain child widget paints no background of its own; this fill, in the Window colour set
    // below, is what makes the stroke visible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
}

} // namespace

Frm_About::Frm_About(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于Lyrevale"));
    setModal(true);
    setFixedSize(Px(5715), Px(3330));
    // Placed by its client area, not centred over the opener.
    setGeometry(QRect(QPoint(Px(2340), Px(1935)), size()));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QStringLiteral("图标"));
    const QIcon heart = Picture_Icon(QStringLiteral(":/pictures/about_icon.png"));
    // Needs an icon that offers at least one size, as constFirst() may not be called on an empty
    // list.
    const QSize heart_size = heart.availableSizes().constFirst();
    picIcon->setPixmap(heart.pixmap(heart_size, picIcon->devicePixelRatioF()));
    picIcon->setGeometry(QRect(QPoint(Px(240), Px(240)), heart_size));

    lblTitle = Text_Label(QStringLiteral("lblTitle"), QStringLiteral("Lyrevale 唐诗欣赏"),
                          Twips_Rect(1050, 240, 3885, 240), this);
    lblVersion = Text_Label(QStringLiteral("lblVersion"), QStringLiteral("版本 V1.0"),
                            Twips_Rect(1065, 540, 3885, 225), this);
    lblDescription = Text_Label(QStringLiteral("lblDescription"),
                                QStringLiteral("  Lyrevale 收录唐诗名篇，按格律分类编排。可以逐首浏览诗文与注释，"
                                               "也可以按格律、作者、标题或诗句查找。"),
                                Twips_Rect(1050, 870, 3885, 945), this);
    lblDescription->setWordWrap(true);
    Label1 = Text_Label(QStringLiteral("Label1"), QStringLiteral("Mail:lyrevale@example.org"),
                        Twips_Rect(1080, 1920, 2970, 210), this);

    // The width is the difference of two converted ends, so the right end falls exactly on
    // Px(5520) however Px rounds.
    Line_Piece(QColor(128, 128, 128), QRect(Px(120), Px(2325), Px(5520) - Px(120), 1), this);
    Line_Piece(Qt::white, QRect(Px(135), Px(2340), Px(5490) - Px(135), 2), this);

    lblDisclaimer = Text_Label(QStringLiteral("lblDisclaimer"),
                               QStringLiteral("  本程序是免费软件，可以自由复制和传播。"),
                               Twips_Rect(255, 2625, 3630, 450), this);
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips_Rect(4110, 2700, 1500, 345));
    cmdOK->setDefault(true);
    cmdOK->setFocus();

    // Trimming drops the two leading spaces that indent the longer texts on screen.
    for (QLabel *label : {lblTitle, lblVersion, lblDescription, Label1, lblDisclaimer})
        label->setAccessibleName(label->text().trimmed());
    cmdOK->setAccessibleName(cmdOK->text());

    // Escape rejects a dialog, so the one button is the cancel button too.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
