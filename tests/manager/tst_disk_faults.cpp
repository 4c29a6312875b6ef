#include "controls.h"
#include "deferred_write_ops.h"
#include "expected_texts.h"
#include "fault_file_ops.h"
#include "lib_fixture.h"
#include "manager_saves.h"
#include "manager_window.h"
#include "private_mounts.h"
#include "scripted_prompter.h"
#include "size_limit.h"
#include "verify.h"
#include "whole_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <functional>

namespace {

const QString Edits_Kept = QStringLiteral("你的修改还在窗口里。");
const QString Write_Failed = QStringLiteral("写临时文件LyLib.$$$时出错（磁盘可能已满）。") + Unchanged;
const QString Flush_Failed = QStringLiteral("临时文件LyLib.$$$没能完整地写到磁盘上。") + Unchanged;
const QString Rename_Failed = QStringLiteral("不能用新写的库文件替换原来的库文件。") + Unchanged;
const QString Read_Only = QStringLiteral("库文件是只读的，不能写入。") + Unchanged;
const QString Not_Synced = QStringLiteral("新的库文件已经替换了原来的，但没能确认它已写到磁盘上。");

// The temporary file of dir cannot be created, for the system's reason.
QString Create_Failed(const QString &dir, const QString &reason)
{
    return QStringLiteral("不能创建临时文件%1（%2）。").arg(QDir(dir).filePath("LyLib.$$$"), reason) + Unchanged
        + Edits_Kept;
}

// Why this process has no mounts of its own; empty when it has.
QString No_Mounts;

#define REQUIRE_DISK(disk)                                                                                             \
    do {                                                                                                               \
        if (!No_Mounts.isEmpty())                                                                                      \
            QSKIP(qPrintable("no mount namespace of our own for a small file system: " + No_Mounts));                  \
        if (!(disk).Failure().isEmpty())                                                                               \
            QSKIP(qPrintable("no small file system here: " + (disk).Failure()));                                       \
    } while (false)

// A program directory with the library on the small disk.
QString Program_Dir(const Small_Disk &disk, const QByteArray &extra_temp = QByteArray())
{
    const QString dir = disk.Path(QStringLiteral("program"));
    if (!QDir().mkdir(dir) || !Write_File(QDir(dir).filePath("Ly.lib"), Lib_Before()))
        return QString();
    if (!extra_temp.isNull() && !Write_File(QDir(dir).filePath("LyLib.$$$"), extra_temp))
        return QString();
    return dir;
}

// The user tries again once the fault is gone.
void Retry(Manager_Window &w, Scripted_Prompter &prompter, User_Change change)
{
    if (change == User_Change::Retitle) {
        Control<QPushButton>(w, "Save_Com")->click();
    } else {
        prompter.m_Answers = {QMessageBox::Yes};
        Control<QPushButton>(w, "Del_Com")->click();
    }
}

// After a rewrite that failed before the rename: the library as it was,
// the one message, the change still in the fields; then, once the fault
// is gone, the same change saves.
// The directory holds the library and the lock file unless entries says
// otherwise.
void Check_Refused(Manager_Window &w, Scripted_Prompter &prompter, const QString &dir, User_Change change,
                   const QString &message, const std::function<bool()> &end_fault,
                   const QStringList &entries = Lib_Files)
{
    QCOMPARE(File_Bytes(QDir(dir).filePath("Ly.lib")), Lib_Before());
    QCOMPARE(Entries(dir), entries);
    QCOMPARE(Error_Texts(prompter), QStringList{message});
    VERIFY_IN(Check_Change_Kept(w, change));
    QVERIFY(!w.Quit_Requested());

    QVERIFY(end_fault());
    prompter.m_Shown.clear();
    Retry(w, prompter, change);
    QCOMPARE(Error_Texts(prompter), QStringList());
    QCOMPARE(File_Bytes(QDir(dir).filePath("Ly.lib")), Lib_After(change));
    QCOMPARE(Entries(dir), Lib_Files);
}

void Add_Change_Column()
{
    QTest::addColumn<int>("change");
}

const QList<std::pair<User_Change, const char *>> Changes{{User_Change::Retitle, "save"},
                                                          {User_Change::Delete, "delete"}};

} // namespace

class Tst_Disk_Faults : public QObject
{
    Q_OBJECT

private slots:
    void full_disk_data();
    void full_disk();
    void stale_temporary_file_makes_room_data();
    void stale_temporary_file_makes_room();
    void file_size_limit_data();
    void file_size_limit();
    void read_only_data();
    void read_only();
    void no_file_can_be_made_data();
    void no_file_can_be_made();
    void every_call_failing_data();
    void every_call_failing();
};

void Tst_Disk_Faults::full_disk_data()
{
    Add_Change_Column();
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("delayed");
    QTest::addColumn<QString>("message");
    for (const auto &[change, name] : Changes) {
        QTest::addRow("%s, no room left for the copy", name) << int(change) << qint64(0) << false << Write_Failed;
        QTest::addRow("%s, room for part of the copy", name) << int(change) << qint64(4096) << false << Write_Failed;
        QTest::addRow("%s, the disk fills only on the final flush", name)
            << int(change) << qint64(4096) << true << Flush_Failed;
    }
}

void Tst_Disk_Faults::full_disk()
{
    QFETCH(int, change);
    QFETCH(qint64, free);
    QFETCH(bool, delayed);
    QFETCH(QString, message);

    Small_Disk disk(QStringLiteral("size=64k"));
    REQUIRE_DISK(disk);
    const QString dir = Program_Dir(disk);
    QVERIFY(!dir.isEmpty());
    QVERIFY(Lib_After(User_Change(change)).size() > free);
    QVERIFY(disk.Fill(free));

    Scripted_Prompter prompter;
    Manager_Window w(dir, prompter);
    Deferred_Write_Ops delayed_ops;
    if (delayed)
        w.Set_File_Ops(delayed_ops);
    QVERIFY(w.Load_Library());
    Make_Change(w, prompter, User_Change(change));
    // The part of the copy that was written has been given back.
    QCOMPARE(disk.Free_Bytes(), free);
    Check_Refused(w, prompter, dir, User_Change(change), message, [&] { return QFile::remove(disk.Path("filler")); });
}

void Tst_Disk_Faults::stale_temporary_file_makes_room_data()
{
    Add_Change_Column();
    for (const auto &[change, name] : Changes)
        QTest::newRow(name) << int(change);
}

void Tst_Disk_Faults::stale_temporary_file_makes_room()
{
    QFETCH(int, change);
    Small_Disk disk(QStringLiteral("size=64k"));
    REQUIRE_DISK(disk);
    // An earlier rewrite cut short left a whole copy behind.
    const QString dir = Program_Dir(disk, Lib_Before());
    QVERIFY(!dir.isEmpty());
    QVERIFY(disk.Fill(0));

    Scripted_Prompter prompter;
    Manager_Window w(dir, prompter);
    QVERIFY(w.Load_Library());
    Make_Change(w, prompter, User_Change(change));
    QCOMPARE(Error_Texts(prompter), QStringList());
    QCOMPARE(File_Bytes(QDir(dir).filePath("Ly.lib")), Lib_After(User_Change(change)));
    QCOMPARE(Entries(dir), Lib_Files);
}

void Tst_Disk_Faults::file_size_limit_data()
{
    Add_Change_Column();
    QTest::addColumn<bool>("ignore_signal");
    for (const auto &[change, name] : Changes) {
        QTest::addRow("%s, SIGXFSZ ignored", name) << int(change) << true;
        QTest::addRow("%s, SIGXFSZ at its default: the write stops at the limit by itself", name)
            << int(change) << false;
    }
}

void Tst_Disk_Faults::file_size_limit()
{
    QFETCH(int, change);
    QFETCH(bool, ignore_signal);
    Lib_Fixture fixture(Lib_Before());
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    QVERIFY(Lib_After(User_Change(change)).size() > 4096);

    Size_Limit limit(4096, ignore_signal);
    QVERIFY(limit.Active());
    Make_Change(w, prompter, User_Change(change));
    Check_Refused(w, prompter, fixture.Dir(), User_Change(change), Write_Failed, [&] { return limit.Lift(); });
}

void Tst_Disk_Faults::read_only_data()
{
    Add_Change_Column();
    QTest::addColumn<bool>("whole_disk");
    for (const auto &[change, name] : Changes) {
        QTest::addRow("%s, the program directory's file system is read-only", name) << int(change) << true;
        QTest::addRow("%s, the library alone is read-only", name) << int(change) << false;
    }
}

void Tst_Disk_Faults::read_only()
{
    QFETCH(int, change);
    QFETCH(bool, whole_disk);

    Small_Disk disk(QStringLiteral("size=1m"));
    REQUIRE_DISK(disk);
    const QString dir = Program_Dir(disk);
    QVERIFY(!dir.isEmpty());
    const QString lib = QDir(dir).filePath("Ly.lib");
    QVERIFY(whole_disk ? disk.Set_Read_Only(true) : Bind_Read_Only(lib));
    // The faults are real: root writes through no permission bit, but not here.
    QVERIFY(!QFile(lib).open(QIODevice::Append));

    Scripted_Prompter prompter;
    Manager_Window w(dir, prompter);
    QVERIFY(w.Load_Library());
    Make_Change(w, prompter, User_Change(change));
    // On a read-only disk not even the lock file could be made at start;
    // the save once the disk is writable again makes it.
    Check_Refused(
        w, prompter, dir, User_Change(change), Read_Only,
        [&] { return whole_disk ? disk.Set_Read_Only(false) : Unmount(lib); },
        whole_disk ? QStringList{"Ly.lib"} : Lib_Files);
}

void Tst_Disk_Faults::no_file_can_be_made_data()
{
    Add_Change_Column();
    QTest::addColumn<bool>("lock_made_at_start");
    for (const auto &[change, name] : Changes) {
        QTest::addRow("%s, the inodes used up after the start: the temporary file is named", name)
            << int(change) << true;
        QTest::addRow("%s, the inodes used up before the start: the lock file is named", name) << int(change) << false;
    }
}

void Tst_Disk_Faults::no_file_can_be_made()
{
    QFETCH(int, change);
    QFETCH(bool, lock_made_at_start);
    Small_Disk disk(QStringLiteral("size=1m,nr_inodes=16"));
    REQUIRE_DISK(disk);
    const QString dir = Program_Dir(disk);
    QVERIFY(!dir.isEmpty());
    if (!lock_made_at_start)
        QVERIFY(disk.Use_All_Inodes());

    Scripted_Prompter prompter;
    Manager_Window w(dir, prompter);
    QVERIFY(w.Load_Library());
    if (lock_made_at_start)
        QVERIFY(disk.Use_All_Inodes());
    Make_Change(w, prompter, User_Change(change));
    QCOMPARE(File_Bytes(QDir(dir).filePath("Ly.lib")), Lib_Before());
    const QString no_room = qt_error_string(ENOSPC);
    if (lock_made_at_start) {
        QCOMPARE(Entries(dir), Lib_Files);
        QCOMPARE(Error_Texts(prompter), QStringList{Create_Failed(dir, no_room)});
    } else {
        QCOMPARE(Entries(dir), QStringList{"Ly.lib"});
        const QString lock_failed
            = QStringLiteral("不能锁定锁文件%1（%2），这次没有写入。").arg(QDir(dir).filePath("Ly.lib.lock"), no_room)
            + Unchanged + Edits_Kept;
        QCOMPARE(Error_Texts(prompter), QStringList{lock_failed});
    }
    // The program goes on, on the poem, with the change in the fields: the
    // user may make room and save again.
    QVERIFY(!w.Quit_Requested());
    Check_Change_Kept(w, User_Change(change));
}

void Tst_Disk_Faults::every_call_failing_data()
{
    Add_Change_Column();
    QTest::addColumn<int>("fault");
    for (const auto &[change, name] : Changes) {
        QTest::addRow("%s, the disk fills", name) << int(change) << int(Fault::Disk_Full);
        QTest::addRow("%s, the device is lost", name) << int(change) << int(Fault::Device_Lost);
    }
}

// The N-th file operation of the rewrite fails, and so on for good, for
// N = 1, 2, ... until the rewrite gets through without meeting the fault.
void Tst_Disk_Faults::every_call_failing()
{
    QFETCH(int, change);
    QFETCH(int, fault);

    // What the user is told when this call fails first. A temporary file
    // that cannot be removed is no failure by itself, but the creation
    // after it fails too.
    const QString reason = qt_error_string(Fault(fault) == Fault::Disk_Full ? ENOSPC : EIO);
    for (int n = 1;; ++n) {
        QVERIFY2(n <= 20, "the rewrite never gets through");
        Lib_Fixture fixture(Lib_Before());
        Scripted_Prompter prompter;
        Fault_File_Ops ops(n, Fault(fault));
        Manager_Window w(fixture.Dir(), prompter);
        w.Set_File_Ops(ops);
        QVERIFY(w.Load_Library());
        Make_Change(w, prompter, User_Change(change));
        const QString create_failed = Create_Failed(fixture.Dir(), reason);
        const QHash<QString, QString> told{
            {"remove", create_failed}, {"create", create_failed}, {"write", Write_Failed}, {"flush", Flush_Failed},
            {"close", Flush_Failed},   {"rename", Rename_Failed}, {"sync dir", Not_Synced}};
        if (!ops.Struck()) {
            QCOMPARE(Error_Texts(prompter), QStringList());
            QCOMPARE(fixture.Bytes(), Lib_After(User_Change(change)));
            QCOMPARE(Entries(fixture.Dir()), Lib_Files);
            // Each of the calls of this rewrite has failed in a run before.
            QCOMPARE(ops.m_Calls.size(), n - 1);
            return;
        }
        const QString failed = ops.Failed_Call();
        const QString where = QStringLiteral("call %1 (%2) failed").arg(n).arg(failed);
        QVERIFY2(told.contains(failed), qPrintable(where));
        QVERIFY2(Error_Texts(prompter) == QStringList{told[failed]}, qPrintable(where));
        const bool replaced = failed == u"sync dir";
        QVERIFY2(fixture.Bytes() == (replaced ? Lib_After(User_Change(change)) : Lib_Before()), qPrintable(where));
        // Only a lost device keeps a temporary file written before the
        // rename; the next rewrite removes it.
        const bool temp_kept = Fault(fault) == Fault::Device_Lost && ops.m_Calls.contains("write") && !replaced;
        const QStringList entries = temp_kept ? QStringList{"Ly.lib", "Ly.lib.lock", "LyLib.$$$"} : Lib_Files;
        QVERIFY2(Entries(fixture.Dir()) == entries, qPrintable(where));
        QVERIFY2(!w.Quit_Requested(), qPrintable(where));
        if (!replaced)
            VERIFY_IN(Check_Change_Kept(w, User_Change(change)));
        // The user ends this manager, leaving the edits that could not be
        // saved, and starts it again.
        prompter.m_Answers = {QMessageBox::No};
        w.close();
        QVERIFY2(w.isHidden(), qPrintable(where));
        VERIFY_IN(Check_Next_Start(fixture.Dir()));
        if (QTest::currentTestFailed())
            return;
    }
}

int main(int argc, char **argv)
{
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QApplication app(argc, argv);
    Tst_Disk_Faults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_disk_faults.moc"
