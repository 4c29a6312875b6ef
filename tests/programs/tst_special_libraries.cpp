#include "deadline.h"
#include "manager_window.h"
#include "messages.h"
#include "open_problem.h"
#include "private_mounts.h"
#include "scripted_prompter.h"
#include "special_files.h"
#include "viewer_window.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>
#include <sys/resource.h>

// Both programs started, each as a process of its own under a memory
// limit, on a library that is no regular file or one far too large: each
// shows its message and ends, with neither a hang nor an abort.

namespace {

const char Child_Flag[] = "--open";
// Far more than a program needs for a small library, far less than what
// reading /dev/zero or a 3 GB file whole would take.
constexpr rlim_t Memory_Limit = rlim_t(1) << 30;

// Why this process has no mounts of its own; empty when it has.
QString No_Mounts;

// Runs one program's window on dir with the memory limit; prints the
// boxes it showed, each text on one line (its line breaks as " | "), and
// returns 0 when it loaded the library.
int Run_Child(const QString &program, const QString &dir)
{
    const rlimit limit{Memory_Limit, Memory_Limit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        return 3;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "child";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Scripted_Prompter prompter;
    bool loaded = false;
    if (program == u"viewer") {
        Viewer_Window w(dir, prompter);
        loaded = w.Load_Library();
    } else {
        Manager_Window w(dir, prompter);
        loaded = w.Load_Library();
    }
    for (const Prompt &p : prompter.m_Shown)
        std::printf("%s\n", QString(p.m_Text).replace(u'\n', QStringLiteral(" | ")).toUtf8().constData());
    return loaded ? 0 : 1;
}

// Makes what stands as Ly.lib in dir; empty when made, else why not. A
// character device is made as /dev/zero is.
QString Make_Library(const QString &kind, const QString &dir)
{
    const QString path = QDir(dir).filePath("Ly.lib");
    if (kind == u"character device")
        return Make_Char_Device(path, 1, 5);
    return Make_Special(kind, path);
}

} // namespace

class Tst_Special_Libraries : public QObject
{
    Q_OBJECT

private slots:
    void each_program_tells_and_ends_data();
    void each_program_tells_and_ends();
};

void Tst_Special_Libraries::each_program_tells_and_ends_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("kind");
    // What the message box says, the reason it gives under the file tried,
    // and what standard error explains.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("explained");

    const QString too_large = QStringLiteral("超过了程序能读入的64.0 MB");
    for (const char *program : {"viewer", "manager"}) {
        const auto row = [program](const char *what) -> QTestData & {
            return QTest::addRow("%s: %s", program, what) << QString::fromLatin1(program);
        };
        const QString device = QStringLiteral("字符设备");
        row("a FIFO, which would block the open") << "fifo" << Open_Error_Text << "命名管道"
                                                  << "FIFO";
        row("a character device in our own mount namespace")
            << "character device" << Open_Error_Text << device << "character device";
        row("a link to /dev/zero, which never ends") << "/dev/zero" << Open_Error_Text << device << "character device";
        row("a link to /dev/urandom, which never ends")
            << "/dev/urandom" << Open_Error_Text << device << "character device";
        row("a directory") << "directory" << Open_Error_Text << "目录"
                           << "directory";
        row("a socket") << "socket" << Open_Error_Text << "套接字"
                        << "socket";
        row("a 3 GB sparse file, refused before it is read")
            << "3000000000" << too_large << QString() << "more than the";
    }
}

void Tst_Special_Libraries::each_program_tells_and_ends()
{
    QFETCH(QString, program);
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(QString, reason);
    QFETCH(QString, explained);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QString dir = temporary.path();
    // A file system of our own where device nodes work (the temporary
    // directory may forbid them).
    std::optional<Small_Disk> disk;
    if (kind == u"character device") {
        if (!No_Mounts.isEmpty())
            QSKIP(qPrintable("no mount namespace of our own: " + No_Mounts));
        disk.emplace(QStringLiteral("size=1m"), Device_Nodes::Allowed);
        if (!disk->Failure().isEmpty())
            QSKIP(qPrintable("no file system of our own: " + disk->Failure()));
        dir = disk->Path(QString());
    }
    const QString why_not = Make_Library(kind, dir);
    if (!why_not.isEmpty()) {
        if (kind == u"character device")
            QSKIP(qPrintable("no device node can be made here: " + why_not));
        QFAIL(qPrintable(why_not));
    }
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {Child_Flag, program, dir});
    QVERIFY(child.waitForStarted());
    // Far more than it takes; a program that hangs is ended here.
    if (!child.waitForFinished(Deadline_Ms)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the program hung");
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 1, qPrintable(QStringLiteral("exit code %1: %2").arg(child.exitCode()).arg(err)));
    QVERIFY2(out.trimmed().contains(box), qPrintable(out));
    if (box == Open_Error_Text)
        QVERIFY2(out.contains(QStringLiteral("文件：") + QDir(dir).filePath("Ly.lib")) && out.contains(reason),
                 qPrintable(out));
    QCOMPARE(out.trimmed().split(u'\n').size(), 1);
    QVERIFY2(err.contains(QDir(dir).filePath("Ly.lib")) && err.contains(explained), qPrintable(err));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], Child_Flag) == 0)
        return Run_Child(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QApplication app(argc, argv);
    Tst_Special_Libraries test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_special_libraries.moc"
