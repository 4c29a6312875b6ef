/*
 * Checks that a manager killed by SIGKILL in the middle of rewriting the library leaves either the
 * whole old library or the whole new one. The test process lays out a library and a stale
 * temporary file, then runs its own executable again with a flag; main sees the flag and becomes
 * the child, which makes one change and dies at a named point. The parent then reads the wait
 * status, compares both files byte for byte and checks the next start on the directory.
 */
#include "killing_file_ops.h"
#include "manager_saves.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "verify.h"
#include "whole_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's first argument: it saves and is killed on the way.
const char Child_Flag[] = "--change-and-die";
// An earlier rewrite cut short left this temporary file behind.
const QByteArray Stale_Temp = "half of an earlier rewrite";

// Makes the change in the manager started on dir and dies at point.
int Run_Child(const QString &dir, const QString &point, User_Change change)
{
    Scripted_Prompter prompter;
    Manager_Window w(dir, prompter);
    Killing_File_Ops killing(point);
    w.Set_File_Ops(killing);
    // A failed load exits with 2 and a point never reached with 0. Both are normal exits, so the
    // parent's WIFSIGNALED check fails on them and prints the status.
    if (!w.Load_Library())
        return 2;
    Make_Change(w, prompter, change);
    // Not killed: the point was never reached.
    return 0;
}

// Runs this program as the child and returns its wait status.
int Run_And_Wait(const QString &dir, const QString &point, User_Change change)
{
    // Named locals, because argv only points into them and they must live until execv.
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray dir_arg = QFile::encodeName(dir);
    const QByteArray point_arg = point.toUtf8();
    const QByteArray change_arg = change == User_Change::Retitle ? "retitle" : "delete";
    // The order here is the one main reads: flag, directory, point, change. execv needs the
    // closing null.
    char *argv[] = {const_cast<char *>(self.constData()),       const_cast<char *>(Child_Flag),
                    const_cast<char *>(dir_arg.constData()),    const_cast<char *>(point_arg.constData()),
                    const_cast<char *>(change_arg.constData()), nullptr};
    // The forked copy goes straight to execv and runs no Qt code. If execv fails, _exit skips the
    // parent's exit handlers and stdio buffers, and 127 is no signal, so the test fails.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return status;
}

} // namespace

class Tst_Crash_Safety : public QObject
{
    Q_OBJECT

private slots:
    void killed_during_the_rewrite_data();
    void killed_during_the_rewrite();
};

void Tst_Crash_Safety::killed_during_the_rewrite_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("replaced");
    // What the temporary file holds afterwards; a null array when there is none.
    QTest::addColumn<QByteArray>("temp");

    const QList<std::pair<User_Change, const char *>> changes{{User_Change::Retitle, "save"},
                                                              {User_Change::Delete, "delete"}};
    for (const auto &[change, name] : changes) {
        const QByteArray after = Lib_After(change);
        const auto row = [name = name](const char *when) -> QTestData & { return QTest::addRow("%s, %s", name, when); };
        row("after the stale temporary file is removed") << int(change) << "after remove" << false << QByteArray();
        // An empty array that is not null: the file must exist with zero bytes, whereas
        // QByteArray() says that there is no file.
        row("after the temporary file is created") << int(change) << "after create" << false << QByteArray("");
        // Half is rounded down: a copy of 4097 bytes would leave 2048.
        row("halfway through the copy") << int(change) << "halfway through write" << false
                                        << after.first(after.size() / 2);
        row("after the copy is written") << int(change) << "after write" << false << after;
        row("after the flush") << int(change) << "after flush" << false << after;
        row("right before the rename") << int(change) << "before rename" << false << after;
        // The rename turns the temporary file into the library, so from here on the new bytes are
        // expected and no temporary file.
        row("right after the rename") << int(change) << "after rename" << true << QByteArray();
        row("after the directory flush") << int(change) << "after sync dir" << true << QByteArray();
    }
}

void Tst_Crash_Safety::killed_during_the_rewrite()
{
    QFETCH(int, change);
    QFETCH(QString, point);
    QFETCH(bool, replaced);
    QFETCH(QByteArray, temp);

    QTemporaryDir dir;
    const QString lib_path = QDir(dir.path()).filePath("Ly.lib");
    const QString temp_path = QDir(dir.path()).filePath("LyLib.$$$");
    // Each file is closed at the end of its turn, so its bytes are there before the child starts.
    for (const auto &[path, bytes] : {std::pair{lib_path, Lib_Before()}, std::pair{temp_path, Stale_Temp}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    const int status = Run_And_Wait(dir.path(), point, User_Change(change));
    QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("the child was not killed: wait status %1").arg(status)));
    QCOMPARE(WTERMSIG(status), SIGKILL);

    QCOMPARE(File_Bytes(lib_path), replaced ? Lib_After(User_Change(change)) : Lib_Before());
    QCOMPARE(QFile::exists(temp_path), !temp.isNull());
    if (!temp.isNull())
        QCOMPARE(File_Bytes(temp_path), temp);

    VERIFY_IN(Check_Next_Start(dir.path()));
}

int main(int argc, char **argv)
{
    // Tested before QTest parses the arguments, as it does not know the flag. The platform has to
    // be set before the application object is made.
    if (argc == 5 && qstrcmp(argv[1], Child_Flag) == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const User_Change change = qstrcmp(argv[4], "retitle") == 0 ? User_Change::Retitle : User_Change::Delete;
        return Run_Child(QFile::decodeName(argv[2]), QString::fromUtf8(argv[3]), change);
    }
    QApplication app(argc, argv);
    Tst_Crash_Safety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_safety.moc"
