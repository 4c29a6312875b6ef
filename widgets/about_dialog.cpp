#include "about_dialog.h"

#include "ly_version.h"

#include "picture_icon.h"

#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The credits take four lines where the contact line took one: the
// separator, the notice and the button move down by this many twips.
constexpr int Credits_Room = 900;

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
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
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

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setAccessibleName(QStringLiteral("图标"));
    const QIcon heart = Picture_Icon(QStringLiteral(":/pictures/about_icon.png"));
    const QSize heart_size = heart.availableSizes().constFirst();
    icon->setPixmap(heart.pixmap(heart_size, icon->devicePixelRatioF()));
    icon->setGeometry(QRect(QPoint(Px(240), Px(240)), heart_size));

    QLabel *title = Text_Label(QStringLiteral("lblTitle"), QStringLiteral("Lyrevale 唐诗欣赏"),
                               Twips_Rect(1050, 240, 3885, 240), this);
    QLabel *version = Text_Label(QStringLiteral("lblVersion"), QStringLiteral("版本 V") + QLatin1String(Ly_Version),
                                 Twips_Rect(1065, 540, 3885, 225), this);
    QLabel *description = Text_Label(QStringLiteral("lblDescription"),
                                     QStringLiteral("  Lyrevale 收录唐诗名篇，按格律分类编排。可以逐首浏览诗文与注释，"
                                                    "也可以按格律、作者、标题或诗句查找。"),
                                     Twips_Rect(1050, 870, 3885, 945), this);
    description->setWordWrap(true);
    // In the contact line's place: where the poems come from and what the
    // package brings to show them.
    QLabel *credits = Text_Label(QStringLiteral("Label1"),
                                 QStringLiteral("诗文取自 chinese-poetry 数据集（MIT 许可证）。本程序使用 Qt 和 "
                                                "OpenCC，用 Noto Serif CJK、AR PL UMing 和花园明朝（HanaMin）"
                                                "字体显示诗文。"),
                                 Twips_Rect(1050, 1920, 3885, 1080), this);
    credits->setWordWrap(true);

    Line_Piece(QColor(128, 128, 128), QRect(Px(120), Px(2325 + Credits_Room), Px(5520) - Px(120), 1), this);
    Line_Piece(Qt::white, QRect(Px(135), Px(2340 + Credits_Room), Px(5490) - Px(135), 2), this);

    QLabel *disclaimer
        = Text_Label(QStringLiteral("lblDisclaimer"), QStringLiteral("  本程序是免费软件，可以自由复制和传播。"),
                     Twips_Rect(255, 2625 + Credits_Room, 3630, 450), this);
    disclaimer->setWordWrap(true);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(Twips_Rect(4110, 2700 + Credits_Room, 1500, 345));
    ok->setDefault(true);
    ok->setFocus();

    for (QLabel *label : {title, version, description, credits, disclaimer})
        label->setAccessibleName(label->text().trimmed());
    ok->setAccessibleName(ok->text());

    // Escape rejects a dialog, so the one button is the cancel button too.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
