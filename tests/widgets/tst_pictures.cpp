/*
 * Checks the pictures in the program's resources and the classes and functions that show them.
 * Each picture comes with a twin of twice its size, named with @2x, and the tests compare what is
 * shown, pixel by pixel, with the drawing that should have been chosen at each ratio. Most data
 * functions list the resource folder, so a picture added there is tested without a change here.
 * The window icons follow their own naming and have their own tests.
 */
#include "control_factory.h"
#include "picture_icon.h"
#include "picture_label.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The pictures compiled into the programs, and how they are shown at device
// pixel ratios of 1, 1.5 and 2.
class Tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void every_picture_has_its_twin_at_twice_its_size_data();
    void every_picture_has_its_twin_at_twice_its_size();
    void every_twin_has_its_picture();
    void every_window_icon_size_is_drawn_data();
    void every_window_icon_size_is_drawn();
    void the_window_icon_holds_every_size();
    void the_arrows_leave_the_button_face_showing_data();
    void the_arrows_leave_the_button_face_showing();
    void the_icon_shows_each_drawing_as_it_is_data();
    void the_icon_shows_each_drawing_as_it_is();
    void at_one_and_a_half_the_twin_is_scaled_down_not_the_picture_up_data();
    void at_one_and_a_half_the_twin_is_scaled_down_not_the_picture_up();
    void picture_controls_keep_the_picture_size_and_take_the_twin();
    void a_grown_cover_keeps_its_frame_data();
    void a_grown_cover_keeps_its_frame();
};

namespace {

// The leading colon makes this a path into the resources compiled into the program, not one on the
// disk.
const QString Folder = QStringLiteral(":/pictures/");

bool Is_Window_Icon(const QString &file)
{
    // Anchored at both ends: icon32.png and manager_icon32.png match, arrow_left.png does not. It
    // is static so that the pattern is compiled only once.
    static const QRegularExpression icon(QStringLiteral("^(manager_)?icon\\d+\\.png$"));
    return icon.match(file).hasMatch();
}

// The pictures the windows show, by file name, without the window icons
// and the twice-size twins.
QStringList Picture_Files()
{
    QStringList pictures;
    for (const QString &file : QDir(Folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        if (!file.contains(u'@') && !Is_Window_Icon(file))
            pictures << file;
    return pictures;
}

QString Twin(const QString &file)
{
    return QString(file).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
}

// QImage counts the format when it compares, so equal pixels in different formats would differ.
// Both sides pass through this first.
QImage Argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture blown up to size, each pixel repeated: what a screen of a
// higher ratio shows of a picture drawn for 1x.
QImage Blown_Up(const QImage &picture, const QSize &size)
{
    const QImage source = Argb(picture);
    QImage blown(size, QImage::Format_ARGB32_Premultiplied);
    // Multiplies before dividing, as whole numbers would otherwise lose the position. From 15
    // columns to 23, column 1 reads 15 / 23 = 0 and column 22 reads 330 / 23 = 14, the last one.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            blown.setPixel(x, y, source.pixel(x * source.width() / size.width(), y * source.height() / size.height()));
    return blown;
}

} // namespace

void Tst_Pictures::every_picture_has_its_twin_at_twice_its_size_data()
{
    QTest::addColumn<QString>("file");
    const QStringList pictures = Picture_Files();
    // An empty listing would give no rows and so test nothing; two known names guard against that.
    QVERIFY(pictures.contains(QStringLiteral("cover.png")));
    QVERIFY(pictures.contains(QStringLiteral("arrow_left.png")));
    for (const QString &file : pictures)
        QTest::addRow("%s has a twin at twice its size", qPrintable(file)) << file;
}

void Tst_Pictures::every_picture_has_its_twin_at_twice_its_size()
{
    QFETCH(QString, file);
    const QImage picture(Folder + file);
    const QImage twin(Folder + Twin(file));
    QVERIFY(!picture.isNull());
    QVERIFY2(!twin.isNull(), qPrintable(Twin(file)));
    // A picture of 15 x 13 needs a twin of 30 x 26.
    QCOMPARE(twin.size(), picture.size() * 2);
    // Qt reads the @2x in the name as the ratio the twin is drawn for.
    QCOMPARE(twin.devicePixelRatio(), 2.0);
    QCOMPARE(twin.deviceIndependentSize(), QSizeF(picture.size()));
}

void Tst_Pictures::every_twin_has_its_picture()
{
    // The opposite direction: Picture_Files leaves out names with an @, so a twin without its
    // picture would go unnoticed there.
    for (const QString &file : QDir(Folder).entryList({QStringLiteral("*@2x.png")}, QDir::Files))
        QVERIFY2(QFile::exists(Folder + QString(file).remove(QStringLiteral("@2x"))), qPrintable(file));
}

void Tst_Pictures::every_window_icon_size_is_drawn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    // The viewer's icons have no prefix and the manager's begin with manager_; each program needs
    // a file for every size in Program_Icon_Sizes.
    for (const char *program : {"", "manager_"})
        for (int size : Program_Icon_Sizes)
            QTest::addRow("the %s%d px icon is %d x %d", program, size, size, size)
                << QStringLiteral("%1icon%2.png").arg(QLatin1String(program)).arg(size) << size;
}

void Tst_Pictures::every_window_icon_size_is_drawn()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    const QImage icon(Folder + file);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY2(icon.hasAlphaChannel(), "the icon has no transparent corners");
}

void Tst_Pictures::the_window_icon_holds_every_size()
{
    QWidget viewer;
    Set_Program_Icon(&viewer);
    QWidget manager;
    Set_Program_Icon(&manager, Program_Icon::Manager);
    // Lists compare in order, so the icons must report their sizes in the order of
    // Program_Icon_Sizes.
    QList<QSize> sizes;
    for (int size : Program_Icon_Sizes)
        sizes << QSize(size, size);
    QCOMPARE(viewer.windowIcon().availableSizes(), sizes);
    QCOMPARE(manager.windowIcon().availableSizes(), sizes);
    // Each program's own seal.
    QVERIFY(viewer.windowIcon().pixmap(32).toImage() != manager.windowIcon().pixmap(32).toImage());
}

void Tst_Pictures::the_arrows_leave_the_button_face_showing_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"arrow_left.png", "arrow_left@2x.png", "arrow_right.png", "arrow_right@2x.png"})
        QTest::addRow("%s is transparent around the arrow", file) << QString::fromLatin1(file);
}

void Tst_Pictures::the_arrows_leave_the_button_face_showing()
{
    QFETCH(QString, file);
    const QImage arrow(Folder + file);
    QVERIFY(arrow.hasAlphaChannel());
    // Pixels count from 0, so the last column is the width less one, and the last row likewise.
    const int right = arrow.width() - 1, bottom = arrow.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QCOMPARE(qAlpha(arrow.pixel(corner)), 0);
    // The middle must be opaque; a wholly transparent picture would pass the corner checks.
    QCOMPARE(qAlpha(arrow.pixel(arrow.width() / 2, arrow.height() / 2)), 255);
}

void Tst_Pictures::the_icon_shows_each_drawing_as_it_is_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qreal>("ratio");
    for (const QString &file : Picture_Files()) {
        QTest::addRow("%s at 1x is the picture itself", qPrintable(file)) << file << 1.0;
        QTest::addRow("%s at 2x is its twin itself", qPrintable(file)) << file << 2.0;
    }
}

void Tst_Pictures::the_icon_shows_each_drawing_as_it_is()
{
    QFETCH(QString, file);
    QFETCH(qreal, ratio);
    const QImage picture(Folder + file);
    // At 1x the picture itself is expected, at 2x its twin.
    const QImage drawing(Folder + (ratio == 1.0 ? file : Twin(file)));
    const QPixmap shown = Picture_Icon(Folder + file).pixmap(picture.size(), ratio);
    QCOMPARE(shown.devicePixelRatio(), ratio);
    // The size in the window stays the picture's at both ratios; only the number of pixels behind
    // it changes.
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(picture.size()));
    // Equal in every pixel, so nothing was scaled on the way.
    QCOMPARE(Argb(shown.toImage()), Argb(drawing));
}

void Tst_Pictures::at_one_and_a_half_the_twin_is_scaled_down_not_the_picture_up_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : Picture_Files())
        QTest::addRow("%s", qPrintable(file)) << file;
}

void Tst_Pictures::at_one_and_a_half_the_twin_is_scaled_down_not_the_picture_up()
{
    QFETCH(QString, file);
    const QImage picture(Folder + file);
    const QPixmap shown = Picture_Icon(Folder + file).pixmap(picture.size(), 1.5);
    // toSize() rounds: 15 x 13 at 1.5 is 22.5 x 19.5, which becomes 23 x 20 device pixels.
    const QSize device = (QSizeF(picture.size()) * 1.5).toSize();
    QCOMPARE(shown.size(), device);
    QCOMPARE(shown.devicePixelRatio(), 1.5);
    QImage blown_up = Blown_Up(picture, device);
    blown_up.setDevicePixelRatio(1.5);
    // The expected image is the twin reduced smoothly to exactly the device size. The aspect ratio
    // is ignored because rounding changes it slightly: 30 x 26 does not fit 23 x 20 exactly.
    QImage from_twin
        = Argb(QPixmap(Folder + Twin(file)).toImage()).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    from_twin.setDevicePixelRatio(1.5);
    // Rules out the enlarged picture by name, so that a fallback to it shows as such before the
    // exact comparison.
    QVERIFY(Argb(shown.toImage()) != blown_up);
    QCOMPARE(Argb(shown.toImage()), from_twin);
}

void Tst_Pictures::picture_controls_keep_the_picture_size_and_take_the_twin()
{
    QWidget window;
    const QString arrow = Folder + QStringLiteral("arrow_right.png");
    QPushButton *button = Picture_Button(QStringLiteral("Down_But"), arrow, QStringLiteral("下一首诗"),
                                         QRect(340, 337, 40, 23), &window);
    // The icon has the picture's size, not that of the button's 40 x 23 rectangle.
    QCOMPARE(button->iconSize(), QSize(15, 13));
    // At a ratio of 2 the same 15 x 13 icon must come from the twin, unscaled.
    QCOMPARE(Argb(button->icon().pixmap(button->iconSize(), 2.0).toImage()),
             Argb(QImage(Folder + Twin(QStringLiteral("arrow_right.png")))));
    Picture_Label *area = Picture_Area(QStringLiteral("exitpic1"), Folder + QStringLiteral("exit.png"),
                                       QStringLiteral("退出Lyrevale"), 6420, 4980, &window);
    // The position is passed in units of which 15 make a pixel: 6420 / 15 = 428 and 4980 / 15 =
    // 332. No size is passed, so 36 x 33 has to come from the picture.
    QCOMPARE(area->geometry(), QRect(428, 332, 36, 33));
}

void Tst_Pictures::a_grown_cover_keeps_its_frame_data()
{
    QTest::addColumn<QSize>("size");
    // 364 / 222 is about 1.64. The next row, 1100 / 400 = 2.75, is wider than that, and the last,
    // 400 / 900 = 0.44, is taller.
    QTest::newRow("at its own size the frame shows as drawn") << QSize(364, 222);
    QTest::newRow("grown wider than its proportions the frame runs down both sides") << QSize(1100, 400);
    QTest::newRow("grown taller than its proportions the frame runs along top and bottom") << QSize(400, 900);
}

// The cover's frame is five pixels wide: grown, its outer pixels along every
// edge stay the frame's, where a cut picture would show its middle.
void Tst_Pictures::a_grown_cover_keeps_its_frame()
{
    QFETCH(QSize, size);
    Picture_Label cover(Folder + QStringLiteral("cover.png"), nullptr);
    // Passes the width of the frame, the five pixels that must stay at the edges; it is set before
    // the resize that depends on it.
    cover.Let_Grow(5);
    cover.resize(size);
    // grab() draws the widget into a pixmap, so the label need not be shown.
    const QImage drawn = cover.grab().toImage();
    const QImage picture(Folder + QStringLiteral("cover.png"));
    // The frame's second ring, a colour of its own.
    const QRgb frame = picture.pixel(1, picture.height() / 2);
    // Keeps 5 pixels away from the corners and looks at every seventh row: 5, 12 and so on to 215
    // for a height of 222. Column 1 and column width - 2 are the second ring on either side.
    for (int y = 5; y < size.height() - 5; y += 7) {
        QCOMPARE(QColor(drawn.pixel(1, y)), QColor(frame));
        QCOMPARE(QColor(drawn.pixel(size.width() - 2, y)), QColor(frame));
    }
    // The same along the top and the bottom, in row 1 and row height - 2.
    for (int x = 5; x < size.width() - 5; x += 7) {
        QCOMPARE(QColor(drawn.pixel(x, 1)), QColor(frame));
        QCOMPARE(QColor(drawn.pixel(x, size.height() - 2)), QColor(frame));
    }
}

QTEST_MAIN(Tst_Pictures)
#include "tst_pictures.moc"
