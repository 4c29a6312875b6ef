#include "controls.h"
#include "deadline.h"
#include "hooked_file_ops.h"
#include "lib_fixture.h"
#include "lib_shelf.h"
#include "manager_saves.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "whole_files.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <poll.h>
#include <unistd.h>

using namespace std::chrono_literals;

// Two managers, each a process of its own running this program as a
// child, save one library in a private directory while a third process
// reads the library without pause. A child's file operations hold it at a
// step of its save until the test says go, so every interleaving is made
// by the test, not by timing.

namespace {

const char Manager_Flag[] = "--manager";
const char Poll_Flag[] = "--poll";

// Each manager retitles one poem.
const QString First_From = QStringLiteral("春晓");
const QString First_To = QStringLiteral("甲题");
const QString Second_From = QStringLiteral("江雪5");
const QString Second_To = QStringLiteral("乙题");

const QString Busy_Word = QStringLiteral("正在保存");
const QString Changed_Word = QStringLiteral("改动过");

// One line from a child, on its standard output.
QString Read_Report(QProcess &child)
{
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(Deadline_Ms))
            return QStringLiteral("no report: ") + QString::fromLocal8Bit(child.readAllStandardError());
    }
    QByteArray line = child.readLine();
    line.chop(1);
    return QString::fromUtf8(line);
}

// The error boxes a save ended with, from a child's report.
QString Told(const QString &report)
{
    return report.section(u'\t', 0, 0);
}

// The title in the field afterwards.
QString Title(const QString &report)
{
    return report.section(u'\t', 1);
}

void Send(QProcess &child, const char *command)
{
    child.write(QByteArray(command) + '\n');
    child.waitForBytesWritten();
}

// ---- the children ----

void Report(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString Next_Command()
{
    char line[256];
    return std::fgets(line, sizeof line, stdin) ? QString::fromUtf8(line).trimmed() : QStringLiteral("quit");
}

// How a save ended, as one line: the error boxes' texts joined by " | ",
// a tab, and the title the field holds.
QString Outcome(const Scripted_Prompter &prompter, qsizetype shown_before, const Manager_Window &w)
{
    QStringList texts;
    for (qsizetype i = shown_before; i < prompter.m_Shown.size(); ++i)
        texts << prompter.m_Shown[i].m_Text;
    return texts.join(QStringLiteral(" | ")) + u'\t' + Control<QLineEdit>(w, "Bt_Text")->text();
}

// A manager on dir that retitles poem from as to. At gate, the first time
// its save reaches it, it reports "at <gate>" and waits for "go"; with
// gate "lock" and wait "long" it reports when it first tries for the lock
// and goes on trying.
int Run_Manager(const QString &dir, const QString &gate, const QString &wait, const QString &from, const QString &to)
{
    Scripted_Prompter prompter;
    // Go on beside the other manager.
    prompter.m_Answers = {QMessageBox::Yes};
    Hooked_File_Ops ops;
    bool gated = false;
    ops.m_Before = [&](const QString &step) {
        if (step != gate || gated)
            return;
        gated = true;
        Report(QStringLiteral("at ") + step);
        if (wait != u"long")
            Next_Command();
    };
    Manager_Window w(dir, prompter);
    w.Set_File_Ops(ops);
    // Giving up soon, or waiting for the other save to end.
    w.Set_Save_Wait(wait == u"long" ? 15000ms : 200ms);
    if (!w.Load_Library())
        return 2;
    Report(QStringLiteral("loaded, asked %1").arg(prompter.m_Shown.size()));
    for (;;) {
        const QString command = Next_Command();
        const qsizetype shown = prompter.m_Shown.size();
        if (command == u"save") {
            const Lib_Index &index = w.Index();
            const auto at = std::find(index.m_Poem_Title.begin(), index.m_Poem_Title.end(), from);
            w.Go_To_Poem(int(at - index.m_Poem_Title.begin()));
            Control<QLineEdit>(w, "Bt_Text")->setText(to);
            Control<QPushButton>(w, "Save_Com")->click();
            Report(Outcome(prompter, shown, w));
        } else if (command == u"save again") {
            Control<QPushButton>(w, "Save_Com")->click();
            Report(Outcome(prompter, shown, w));
        } else {
            return 0;
        }
    }
}

// Reads the library of dir over and over until a line comes on standard
// input, then reports how many reads there were and how many found it
// empty or partial: not all of its poems, or not ending with a whole record.
int Run_Poller(const QString &dir, int poems)
{
    const QString lib = QDir(dir).filePath("Ly.lib");
    int reads = 0;
    int bad = 0;
    QString first_bad;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (::poll(&input, 1, 0) == 0) {
        const QByteArray bytes = File_Bytes(lib);
        ++reads;
        if (Count_Poems(bytes) != poems || !bytes.endsWith("\\\r\n")) {
            if (bad++ == 0)
                first_bad = QStringLiteral("%1 bytes").arg(bytes.size());
        }
    }
    Report(QStringLiteral("%1 %2 %3").arg(reads).arg(bad).arg(first_bad));
    return 0;
}

// ---- the test ----

struct Child
{
    QProcess m_Process;

    bool Start(const QStringList &args)
    {
        m_Process.setProcessChannelMode(QProcess::SeparateChannels);
        m_Process.start(QCoreApplication::applicationFilePath(), args);
        return m_Process.waitForStarted();
    }
    ~Child()
    {
        if (m_Process.state() != QProcess::NotRunning) {
            m_Process.closeWriteChannel();
            if (!m_Process.waitForFinished(Deadline_Ms))
                m_Process.kill();
            m_Process.waitForFinished();
        }
    }
};

} // namespace

class Tst_Two_Managers : public QObject
{
    Q_OBJECT

private slots:
    void saving_at_once_data();
    void saving_at_once();
};

void Tst_Two_Managers::saving_at_once_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QString>("wait");

    QTest::newRow("the second saves while the first waits to try for the lock: the first is told") << "lock"
                                                                                                   << "short";
    for (const char *step : {"remove", "create", "write", "flush", "close", "rename", "sync dir", "unlock"}) {
        QTest::addRow("the first holds the lock before its %s; the second gives up, is told, and saves again", step)
            << step << "short";
        QTest::addRow("the first holds the lock before its %s; the second waits, finds the library changed", step)
            << step << "long";
    }
}

void Tst_Two_Managers::saving_at_once()
{
    QFETCH(QString, gate);
    QFETCH(QString, wait);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    QVERIFY(Write_File(lib, Lib_Before()));
    const int poems = Count_Poems(Lib_Before());

    Child poller;
    QVERIFY(poller.Start({Poll_Flag, dir.path(), QString::number(poems)}));
    Child first;
    QVERIFY(first.Start({Manager_Flag, dir.path(), gate, "short", First_From, First_To}));
    QCOMPARE(Read_Report(first.m_Process), QStringLiteral("loaded, asked 0"));
    // The second manager is told at start that the first has the library open.
    Child second;
    const QString second_gate = wait == u"long" ? QStringLiteral("lock") : QStringLiteral("none");
    QVERIFY(second.Start({Manager_Flag, dir.path(), second_gate, wait, Second_From, Second_To}));
    QCOMPARE(Read_Report(second.m_Process), QStringLiteral("loaded, asked 1"));

    Send(first.m_Process, "save");
    QCOMPARE(Read_Report(first.m_Process), "at " + gate);
    Send(second.m_Process, "save");

    // Who was told, and must save again.
    Child *later = &second;
    if (gate == u"lock") {
        // The first has not taken the lock yet: the second saves.
        QCOMPARE(Told(Read_Report(second.m_Process)), QString());
        Send(first.m_Process, "go");
        const QString told = Read_Report(first.m_Process);
        QVERIFY2(Told(told).contains(Changed_Word), qPrintable(told));
        QCOMPARE(Title(told), First_To);
        later = &first;
    } else if (wait == u"short") {
        const QString told = Read_Report(second.m_Process);
        QVERIFY2(Told(told).contains(Busy_Word), qPrintable(told));
        QCOMPARE(Title(told), Second_To);
        Send(first.m_Process, "go");
        QCOMPARE(Told(Read_Report(first.m_Process)), QString());
        // Saving again after the first save has ended: the library changed.
        Send(second.m_Process, "save again");
        const QString changed = Read_Report(second.m_Process);
        QVERIFY2(Told(changed).contains(Changed_Word), qPrintable(changed));
        QCOMPARE(Title(changed), Second_To);
    } else {
        // The second waits for the lock while the first holds it.
        QCOMPARE(Read_Report(second.m_Process), QStringLiteral("at lock"));
        Send(first.m_Process, "go");
        QCOMPARE(Told(Read_Report(first.m_Process)), QString());
        const QString changed = Read_Report(second.m_Process);
        QVERIFY2(Told(changed).contains(Changed_Word), qPrintable(changed));
        QCOMPARE(Title(changed), Second_To);
    }
    // The later user's typed title is still in the field; saving it again
    // applies it to the library as it is now.
    Send(later->m_Process, "save again");
    QCOMPARE(Told(Read_Report(later->m_Process)), QString());

    Send(first.m_Process, "quit");
    Send(second.m_Process, "quit");
    QVERIFY(first.m_Process.waitForFinished(Deadline_Ms) && first.m_Process.exitCode() == 0);
    QVERIFY(second.m_Process.waitForFinished(Deadline_Ms) && second.m_Process.exitCode() == 0);
    Send(poller.m_Process, "stop");
    const QStringList polled = Read_Report(poller.m_Process).split(u' ');
    QVERIFY2(polled.value(0).toInt() > 0, "the library was never read while the managers saved");
    QVERIFY2(polled.value(1) == u"0", qPrintable("the library was empty or partial at a moment: " + polled.join(u' ')));

    // Both edits are in the library; nothing else changed, and no
    // temporary file is left.
    QByteArray expected = Lib_Before();
    for (const auto &[from, to] : {std::pair{First_From, First_To}, std::pair{Second_From, Second_To}}) {
        QVERIFY(expected.contains(Gbk_Lines({"<" + from + ">"})));
        expected.replace(Gbk_Lines({"<" + from + ">"}), Gbk_Lines({"<" + to + ">"}));
    }
    const QByteArray saved = File_Bytes(lib);
    QCOMPARE(saved.size(), expected.size());
    QCOMPARE(Count_Poems(saved), poems);
    QVERIFY(saved.contains(Gbk_Lines({"<" + First_To + ">"})));
    QVERIFY(saved.contains(Gbk_Lines({"<" + Second_To + ">"})));
    QVERIFY(!saved.contains(Gbk_Lines({"<" + First_From + ">"})));
    QVERIFY(!saved.contains(Gbk_Lines({"<" + Second_From + ">"})));
    QCOMPARE(Entries(dir.path()), Lib_Files);
}

int main(int argc, char **argv)
{
    if (argc == 7 && qstrcmp(argv[1], Manager_Flag) == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const auto arg = [argv](int i) { return QString::fromUtf8(argv[i]); };
        return Run_Manager(arg(2), arg(3), arg(4), arg(5), arg(6));
    }
    if (argc == 4 && qstrcmp(argv[1], Poll_Flag) == 0) {
        QCoreApplication app(argc, argv);
        return Run_Poller(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]).toInt());
    }
    QApplication app(argc, argv);
    Tst_Two_Managers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_managers.moc"
