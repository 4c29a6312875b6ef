#include "controls.h"
#include "deadline.h"
#include "lib_fixture.h"
#include "manager_controls.h"
#include "manager_settings.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "seed_places.h"
#include "two_categories.h"
#include "window_frame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A poem as long as 长恨歌, which the poem box is to show much of.
QStringList Long_Poem()
{
    QStringList lines{"[七言古诗]", "<长恨歌>", "(白居易)"};
    for (int i = 0; i < 60; ++i)
        lines.append(QStringLiteral("汉皇重色思倾国，御宇多年求不得。"));
    lines.append({"/", "\\"});
    return lines;
}

// The controls the window shows, by window name (the status line shows only
// after a save).
QList<QWidget *> Shown_Controls(const QWidget &w)
{
    QList<QWidget *> shown;
    for (QWidget *child : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            shown.append(child);
    }
    return shown;
}

// The part of a caption that its text takes.
QRect Drawn_Part(const QWidget *control)
{
    const auto *caption = qobject_cast<const QLabel *>(control);
    if (!caption)
        return control->geometry();
    QRect part = control->geometry();
    part.setWidth(caption->fontMetrics().horizontalAdvance(caption->text()));
    return part;
}

// Two controls overlap where either draws: a caption's box may reach into
// the field it names beyond the end of its text, as the design has it.
bool Visibly_Overlap(const QWidget *a, const QWidget *b)
{
    return Drawn_Part(a).intersects(Drawn_Part(b));
}

QByteArray Saved_Frame(const QRect &frame)
{
    QWidget window;
    window.setGeometry(frame);
    return window.saveGeometry();
}

struct Shown_Manager
{
    explicit Shown_Manager(const QByteArray &library, Manager_Settings *settings = nullptr)
        : m_Fixture(library), m_W(m_Fixture.Dir(), m_Prompter, settings)
    {}

    bool Start()
    {
        if (!m_W.Load_Library())
            return false;
        m_W.show();
        return QTest::qWaitForWindowExposed(&m_W);
    }

    Lib_Fixture m_Fixture;
    Scripted_Prompter m_Prompter;
    Manager_Window m_W;
};

} // namespace

class Tst_Manager_Layout : public QObject
{
    Q_OBJECT

private slots:
    void the_seed_size_is_the_smallest();
    void the_controls_fit_data();
    void the_controls_fit();
    void the_fields_take_the_growth();
    void tab_goes_through_the_fields_then_the_buttons();
    void the_size_is_remembered_data();
    void the_size_is_remembered();
    void a_damaged_settings_file_gives_the_seed_size();
    void the_author_list_opens_at_the_current_author();
};

// At the seed size every control stands where the window's table places it,
// a picture at its picture's size.
void Tst_Manager_Layout::the_seed_size_is_the_smallest()
{
    Shown_Manager m(Base);
    QVERIFY(m.Start());
    QCOMPARE(m.m_W.size(), Manager_Seed_Size());
    QCOMPARE(m.m_W.minimumSize(), Manager_Seed_Size());
    m.m_W.resize(Manager_Seed_Size() - QSize(100, 100));
    QCOMPARE(m.m_W.size(), Manager_Seed_Size());
    QCOMPARE(Misplaced_Controls(m.m_W, Manager_Controls()), QStringList());
}

void Tst_Manager_Layout::the_controls_fit_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("at the smallest window") << Manager_Seed_Size();
    QTest::newRow("at 1280×1024") << QSize(1280, 1024);
    QTest::newRow("wide and low") << QSize(1280, Manager_Seed_Size().height());
    QTest::newRow("narrow and high") << QSize(Manager_Seed_Size().width(), 1024);
}

// Nothing overlaps another control or leaves the window.
void Tst_Manager_Layout::the_controls_fit()
{
    QFETCH(QSize, size);

    Shown_Manager m(Base);
    QVERIFY(m.Start());
    m.m_W.resize(size);
    QCOMPARE(m.m_W.size(), size);
    const QList<QWidget *> shown = Shown_Controls(m.m_W);
    QCOMPARE(shown.size(), Manager_Controls().size() - 1);
    for (int i = 0; i < shown.size(); ++i) {
        QVERIFY2(m.m_W.rect().contains(shown[i]->geometry()), qPrintable(shown[i]->objectName()));
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!Visibly_Overlap(shown[i], shown[j]),
                     qPrintable(shown[i]->objectName() + QStringLiteral(" overlaps ") + shown[j]->objectName()));
    }
}

// The poem and the note take all the height a larger window gives, the poem
// the larger share, and they and the one-line fields all its width; the
// one-line fields keep their height, the door its corner.
void Tst_Manager_Layout::the_fields_take_the_growth()
{
    Shown_Manager m(Gbk_Lines(Long_Poem()));
    QVERIFY(m.Start());
    const auto places = [&] {
        QHash<QString, QRect> at;
        for (QWidget *control : Shown_Controls(m.m_W))
            at.insert(control->objectName(), control->geometry());
        return at;
    };
    const QHash<QString, QRect> seed = places();
    const QPlainTextEdit *poem = Control<QPlainTextEdit>(m.m_W, "Sz_Text");
    const int lines_at_seed = poem->viewport()->height() / poem->fontMetrics().lineSpacing();
    m.m_W.resize(1280, 1024);
    const QHash<QString, QRect> large = places();
    const QSize growth = m.m_W.size() - Manager_Seed_Size();
    const auto grew = [&](const char *name) { return large[name].size() - seed[name].size(); };

    QCOMPARE(grew("Sz_Text").height() + grew("Zs_Text").height(), growth.height());
    QVERIFY(grew("Sz_Text").height() > grew("Zs_Text").height());
    QCOMPARE(grew("Sz_Text").width(), grew("Zs_Text").width());
    for (const char *field : {"Gl_Com", "Zz_Com", "Bt_Text"}) {
        QCOMPARE(grew("Sz_Text").width() + grew(field).width(), growth.width());
        QCOMPARE(grew(field).height(), 0);
    }
    const QPoint corner(m.m_W.width(), m.m_W.height());
    QCOMPARE(corner - large["Picture1"].bottomRight(),
             QPoint(Manager_Seed_Size().width(), Manager_Seed_Size().height()) - seed["Picture1"].bottomRight());
    // 长恨歌 no longer shows a handful of its lines at a time.
    const int lines_large = poem->viewport()->height() / poem->fontMetrics().lineSpacing();
    QVERIFY2(lines_large >= 5 * lines_at_seed, qPrintable(QString::number(lines_large)));
}

// The fields in the order a record is read, then the moves, the buttons
// and the About box.
void Tst_Manager_Layout::tab_goes_through_the_fields_then_the_buttons()
{
    Shown_Manager m(Base);
    QVERIFY(m.Start());
    QVERIFY(QTest::qWaitForWindowActive(&m.m_W));
    QWidget *first = Control<QComboBox>(m.m_W, "Gl_Com");
    first->setFocus();
    QStringList order;
    QWidget *at = first;
    do {
        order.append(at->objectName());
        at = at->nextInFocusChain();
        while (at->parentWidget() != &m.m_W || !(at->focusPolicy() & Qt::TabFocus) || !at->isVisible())
            at = at->nextInFocusChain();
    } while (at != first && order.size() < 100);
    QCOMPARE(order,
             (QStringList{"Gl_Com", "Zz_Com", "Bt_Text", "Sz_Text", "Zs_Text", "Up_Com", "Down_Com", "Save_Com",
                          "Command1", "New_Com", "Del_Com", "Command5"}));
}

void Tst_Manager_Layout::the_size_is_remembered_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("restored");

    QTest::newRow("a frame that fits the screen is restored") << QRect(20, 30, 700, 500) << true;
    QTest::newRow("a frame larger than every screen gives the seed size") << QRect(0, 0, 100000, 100000) << false;
    QTest::newRow("a frame far beyond the screens comes back onto one at its size")
        << QRect(2000000000, 2000000000, 700, 500) << true;
}

// The frame is written as soon as the window changes, and when it closes.
void Tst_Manager_Layout::the_size_is_remembered()
{
    QFETCH(QRect, saved);
    QFETCH(bool, restored);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LyEdit.conf"));
    Manager_Settings(file).Set_Window_Geometry(Saved_Frame(saved));
    Manager_Settings settings(file);
    {
        Shown_Manager m(Base, &settings);
        QVERIFY(m.Start());
        QCOMPARE(m.m_W.size(), restored ? saved.size() : Manager_Seed_Size());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(m.m_W.geometry().center()));
        const QSize grown = m.m_W.size() + QSize(30, 20);
        m.m_W.resize(grown);
        QTRY_VERIFY_WITH_TIMEOUT(Manager_Settings(file).Window_Geometry() != Saved_Frame(saved), Deadline_Ms);
        const std::optional<QByteArray> written = Manager_Settings(file).Window_Geometry();
        QVERIFY(written && Saved_Frame_Fits(*written));
        m.m_W.resize(grown + QSize(10, 10));
        QVERIFY(m.m_W.close());
    }
    Manager_Settings again(file);
    Shown_Manager m(Base, &again);
    QVERIFY(m.Start());
    QCOMPARE(m.m_W.size(), (restored ? saved.size() : Manager_Seed_Size()) + QSize(40, 30));
}

// Read as the viewer reads its settings: a file that holds no settings is
// kept aside, and the window starts at its seed size.
void Tst_Manager_Layout::a_damaged_settings_file_gives_the_seed_size()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LyEdit.conf"));
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("[window]\ngeometry=\x01\x02\x03\n"));
    damaged.close();
    Manager_Settings settings(file);
    QVERIFY(!settings.Window_Geometry());
    QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));
    Shown_Manager m(Base, &settings);
    QVERIFY(m.Start());
    QCOMPARE(m.m_W.size(), Manager_Seed_Size());
}

// The list opens at the author in the field, not at the first author.
void Tst_Manager_Layout::the_author_list_opens_at_the_current_author()
{
    Shown_Manager m(Base);
    QVERIFY(m.Start());
    m.m_W.Go_To_Poem(3);
    auto *authors = Control<QComboBox>(m.m_W, "Zz_Com");
    const int entry = authors->findText(authors->currentText());
    QVERIFY(entry > 0);
    authors->showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(authors->view()->isVisible(), Deadline_Ms);
    QCOMPARE(authors->view()->currentIndex().row(), entry);
    authors->hidePopup();
    QCOMPARE(authors->currentText(), m.m_W.Read_Fields().m_Author);
}

QTEST_MAIN(Tst_Manager_Layout)
#include "tst_manager_layout.moc"
