#include "lib_fixture.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTest>

// The keys are listed once for the reader, in the user's guide's table; the
// manual pages and the README's ten give the same keys, and the windows bind
// exactly those.

namespace {

using Keys = QSet<QString>;

// The keys the viewer's key handler takes, as the design has them (not
// shortcuts, so not found among the window's children); tst_viewer_window's
// key table presses each.
const Keys Handler_Keys{"F1", "F5", "F6", "F7", "F8", "F9"};
// What Qt's own widgets take: the focus chain, a focused button, the
// dialogs' Escape, the wheel.
const Keys Qt_Own_Keys{"Tab", "Enter", "Ctrl+wheel up", "Ctrl+wheel down"};

QString Text_Of(const char *path)
{
    QFile file(QStringLiteral(LY_SOURCE_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll());
}

// A key as the documents name it, in the words of QKeySequence's portable text.
QString Key_Name(QString key)
{
    static const QHash<QString, QString> names{{"←", "Left"},           {"→", "Right"},    {"Page Up", "PgUp"},
                                               {"Page Down", "PgDown"}, {"Escape", "Esc"}, {"Ctrl+Insert", "Ctrl+Ins"}};
    key.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    return names.value(key, key);
}

// The rows of the Markdown table whose header starts with header, as cells.
QList<QStringList> Table_Rows(const QString &text, const QString &header)
{
    QList<QStringList> rows;
    const QStringList lines = text.split(u'\n');
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(header))
        ++at;
    for (at += 2; at < lines.size() && lines[at].startsWith(u'|'); ++at)
        rows.append(lines[at].split(u'|').mid(1, lines[at].count(u'|') - 1));
    return rows;
}

Keys Quoted_Keys(const QString &cell)
{
    Keys keys;
    const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (auto m = quoted.globalMatch(cell); m.hasNext();)
        keys.insert(Key_Name(m.next().captured(1)));
    return keys;
}

// The keys of the guide's table that the program's column (1 the viewer, 2
// the manager) gives a meaning.
Keys Guide_Keys(int column)
{
    Keys keys;
    for (const QStringList &row : Table_Rows(Text_Of("docs/user-guide.md"), QStringLiteral("| Key | Viewer"))) {
        if (!row.value(column).trimmed().isEmpty())
            keys += Quoted_Keys(row.value(0));
    }
    return keys;
}

// The keys the manual page's KEYS section heads its entries with, in
// their order, each as often as it heads one.
QStringList Manual_Keys(const char *page)
{
    const QString text = Text_Of(page);
    const qsizetype start = text.indexOf(QStringLiteral(".SH KEYS\n"));
    const QString section = text.mid(start, text.indexOf(QStringLiteral("\n.SH "), start + 1) - start);
    QStringList keys;
    const QRegularExpression entry(QStringLiteral("\n\\.TP\n\\.BR? ([^\n]+)"));
    const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (auto e = entry.globalMatch(section); e.hasNext();) {
        for (auto w = word.globalMatch(e.next().captured(1)); w.hasNext();) {
            const QRegularExpressionMatch m = w.next();
            const QString key = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
            if (key != u", ")
                keys.append(Key_Name(key));
        }
    }
    return keys;
}

// What the window binds: its shortcuts' and its actions' keys.
Keys Bound_Keys(const QWidget &window)
{
    Keys keys;
    const auto add = [&keys](const QList<QKeySequence> &sequences) {
        for (const QKeySequence &sequence : sequences)
            keys.insert(sequence.toString(QKeySequence::PortableText));
    };
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>())
        add(shortcut->keys());
    for (const QAction *action : window.findChildren<QAction *>())
        add(action->shortcuts());
    return keys;
}

QString Listed(const Keys &keys)
{
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    return sorted.join(QStringLiteral(", "));
}

const QByteArray Library = Gbk_Lines({"[五言绝句]", "<静夜思>", "(李白)", "床前明月光，疑是地上霜。", "/", "\\"});

} // namespace

class Tst_Documented_Keys : public QObject
{
    Q_OBJECT

private slots:
    void the_manual_pages_give_the_guides_keys_data();
    void the_manual_pages_give_the_guides_keys();
    void the_windows_bind_the_guides_keys_data();
    void the_windows_bind_the_guides_keys();
    void the_readmes_ten_keys_are_the_viewers();
};

void Tst_Documented_Keys::the_manual_pages_give_the_guides_keys_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("page");
    QTest::newRow("the viewer's") << 1 << "packaging/lyview.1.in";
    QTest::newRow("the manager's") << 2 << "packaging/LyEdit.1.in";
}

void Tst_Documented_Keys::the_manual_pages_give_the_guides_keys()
{
    QFETCH(int, column);
    QFETCH(QString, page);
    const QStringList manual = Manual_Keys(page.toUtf8().constData());
    const Keys once(manual.begin(), manual.end());
    QVERIFY2(once.size() == manual.size(), qPrintable(QStringLiteral("a key heads two entries: ") + manual.join(u' ')));
    QCOMPARE(Listed(once), Listed(Guide_Keys(column)));
}

void Tst_Documented_Keys::the_windows_bind_the_guides_keys_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("the viewer's window") << 1;
    QTest::newRow("the manager's window") << 2;
}

void Tst_Documented_Keys::the_windows_bind_the_guides_keys()
{
    QFETCH(int, column);
    Lib_Fixture fixture(Library);
    Scripted_Prompter prompter;
    Keys bound;
    Keys own = Qt_Own_Keys;
    if (column == 1) {
        Viewer_Window window(fixture.Dir(), prompter);
        QVERIFY(window.Load_Library());
        bound = Bound_Keys(window) + Handler_Keys;
    } else {
        Manager_Window window(fixture.Dir(), prompter);
        QVERIFY(window.Load_Library());
        bound = Bound_Keys(window);
        // Escape is the search dialog's and the message boxes' own there.
        own.insert(QStringLiteral("Esc"));
    }
    QCOMPARE(Listed(bound), Listed(Guide_Keys(column) - own));
}

void Tst_Documented_Keys::the_readmes_ten_keys_are_the_viewers()
{
    const QList<QStringList> rows = Table_Rows(Text_Of("README.md"), QStringLiteral("| Key |"));
    QCOMPARE(rows.size(), 10);
    Keys keys;
    for (const QStringList &row : rows)
        keys += Quoted_Keys(row.value(0));
    QCOMPARE(Listed(keys - Guide_Keys(1)), QString());
}

QTEST_MAIN(Tst_Documented_Keys)
#include "tst_documented_keys.moc"
