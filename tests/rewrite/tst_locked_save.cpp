/*
 * Tests how saves of one library keep apart when several managers have it open. Each Lib_Lock acts
 * as one manager: Join tells whether others are there and Lock_Save takes the right to save.
 * Save_Lib takes that lock itself, checks the library against the bytes that were read, writes a
 * temporary file and renames it over the library. The file operations are handed in, so that a
 * test can use the real ones, run code before a named step or make one step fail. The tests then
 * compare outcomes, the library's bytes and the files left in the directory.
 */
#include "failing_file_ops.h"
#include "hooked_file_ops.h"
#include "lib_fixture.h"
#include "lib_lock.h"
#include "lib_replace.h"
#include "locked_save.h"
#include "private_mounts.h"
#include "special_files.h"
#include "whole_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Why this process has no mounts of its own; empty when it has.
QString No_Mounts;

const QByteArray Old_Lib = Gbk_Lines({"[五言绝句]", "<静夜思>", "(李白)", "床前明月光", "/", "\\"});
const QByteArray Ours = Gbk_Lines({"[五言绝句]", "<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"});
const QByteArray Theirs = Gbk_Lines({"[七言绝句]", "<枫桥夜泊>", "(张继)", "月落乌啼霜满天", "/", "\\"});
// What another manager's save has written of its temporary file so far.
const QByteArray Their_Temp = "half of another manager's save";

// System is asked for because QDir counts FIFOs, devices and broken links as such and would leave
// them out; Hidden finds dot files. A directory is not listed. Sorting by name lets the result be
// compared with a fixed list.
QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// Another manager's save, replacing the library through its own rename.
bool Save_Elsewhere(const QString &lib_path, const QByteArray &bytes)
{
    // The temporary file has a name of its own, so it cannot clash with LyLib.$$$, and stands in
    // the same directory, since rename does not work across file systems. Afterwards the library's
    // name leads to another file than before.
    const QString temp = lib_path + ".theirs";
    return Write_File(temp, bytes)
        && ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(lib_path).constData()) == 0;
}

} // namespace

class Tst_Locked_Save : public QObject
{
    Q_OBJECT

private slots:
    void nothing_is_made_beside_a_device_data();
    void nothing_is_made_beside_a_device();
    void a_second_manager_is_seen();
    void each_library_has_its_own_lock_and_temporary_file_data();
    void each_library_has_its_own_lock_and_temporary_file();
    void libraries_of_one_directory_lock_apart();
    void the_lock_outlives_the_rename();
    void one_save_at_a_time();
    void the_check_runs_again_under_the_lock();
    void a_second_save_at_each_step_data();
    void a_second_save_at_each_step();
    void outcomes_data();
    void outcomes();
    void a_lock_file_that_is_no_regular_file_data();
    void a_lock_file_that_is_no_regular_file();
};

// Both managers live in this one process, so presence has to belong to each Lib_Lock: a lock held
// by the process as a whole, like fcntl's F_SETLK, would not conflict with itself.
void Tst_Locked_Save::a_second_manager_is_seen()
{
    Lib_Fixture fixture(Old_Lib);
    Posix_File_Ops ops;
    Lib_Lock first;
    QCOMPARE(first.Join(ops, fixture.Path()), Others_Present::No);
    {
        // The block ends the second manager by its destructor, without Leave, which must give up
        // its presence but not the first one's.
        Lib_Lock second;
        QCOMPARE(second.Join(ops, fixture.Path()), Others_Present::Yes);
    }
    // The second one has ended; the first is still there.
    Lib_Lock third;
    QCOMPARE(third.Join(ops, fixture.Path()), Others_Present::Yes);
    first.Leave();
    third.Leave();
    Lib_Lock alone;
    QCOMPARE(alone.Join(ops, fixture.Path()), Others_Present::No);
    QCOMPARE(Entries(fixture.Dir()), Lib_Files);
}

void Tst_Locked_Save::each_library_has_its_own_lock_and_temporary_file_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("temp");
    QTest::newRow("the usual library keeps the names every manager knows") << "Ly.lib"
                                                                           << "Ly.lib.lock"
                                                                           << "LyLib.$$$";
    // The usual name is matched without regard to case, and the lock takes the fixed spelling, so
    // managers that open it under either spelling meet at one lock.
    QTest::newRow("the usual library in other letters is still the usual one") << "LY.LIB"
                                                                               << "Ly.lib.lock"
                                                                               << "LyLib.$$$";
    QTest::newRow("a library of the shelf is named by its own name")
        << QStringLiteral("全宋词.lib") << QStringLiteral("全宋词.lib.lock") << QStringLiteral("全宋词.lib.$$$");
    QTest::newRow("a library given by path is named by its own name") << "poems.lib"
                                                                      << "poems.lib.lock"
                                                                      << "poems.lib.$$$";
}

void Tst_Locked_Save::each_library_has_its_own_lock_and_temporary_file()
{
    QFETCH(QString, library);
    QFETCH(QString, lock);
    QFETCH(QString, temp);
    const QString dir = QStringLiteral("/shelf");
    QCOMPARE(Lock_Path(QDir(dir).filePath(library)), QDir(dir).filePath(lock));
    QCOMPARE(Temp_Path(QDir(dir).filePath(library)), QDir(dir).filePath(temp));
}

// Two libraries of one directory: a manager of one is no other manager of
// the other, and their saves wait for no one.
void Tst_Locked_Save::libraries_of_one_directory_lock_apart()
{
    Lib_Fixture fixture(Old_Lib);
    const QString other = QDir(fixture.Dir()).filePath(QStringLiteral("全宋词.lib"));
    QVERIFY(Write_File(other, Theirs));
    Posix_File_Ops ops;
    Lib_Lock usual;
    QCOMPARE(usual.Join(ops, fixture.Path()), Others_Present::No);
    Lib_Lock shelf;
    QCOMPARE(shelf.Join(ops, other), Others_Present::No);
    QCOMPARE(usual.Lock_Save(ops, fixture.Path()), Save_Lock::Taken);
    shelf.m_Save_Wait = 0ms;
    QCOMPARE(shelf.Lock_Save(ops, other), Save_Lock::Taken);
    QCOMPARE(Replace_Lib(ops, other, Ours), Replace_Step::None);
    QCOMPARE(File_Bytes(other), Ours);
    QCOMPARE(fixture.Bytes(), Old_Lib);
    QCOMPARE(Entries(fixture.Dir()),
             (QStringList{"Ly.lib", "Ly.lib.lock", QStringLiteral("全宋词.lib"), QStringLiteral("全宋词.lib.lock")}));
}

// The rename puts a new file under the library's name, so a lock on the library itself would stay
// with the old file and later managers would not meet it. A file beside it keeps its place, and
// second still finds first there.
void Tst_Locked_Save::the_lock_outlives_the_rename()
{
    Lib_Fixture fixture(Old_Lib);
    Posix_File_Ops ops;
    Lib_Lock first;
    QCOMPARE(first.Join(ops, fixture.Path()), Others_Present::No);
    QCOMPARE(Replace_Lib(ops, fixture.Path(), Ours), Replace_Step::None);
    Lib_Lock second;
    QCOMPARE(second.Join(ops, fixture.Path()), Others_Present::Yes);
    QCOMPARE(first.Lock_Save(ops, fixture.Path()), Save_Lock::Taken);
    second.m_Save_Wait = 50ms;
    QCOMPARE(second.Lock_Save(ops, fixture.Path()), Save_Lock::Busy);
}

void Tst_Locked_Save::one_save_at_a_time()
{
    Lib_Fixture fixture(Old_Lib);
    Posix_File_Ops ops;
    Lib_Lock holder;
    Lib_Lock waiter;
    waiter.m_Save_Wait = 50ms;
    QCOMPARE(holder.Lock_Save(ops, fixture.Path()), Save_Lock::Taken);
    // The holder is writing its temporary file.
    const QString temp = QDir(fixture.Dir()).filePath("LyLib.$$$");
    QVERIFY(Write_File(temp, Their_Temp));

    // The bytes read earlier, whether the poem could be encoded, and the new text: what Save_Lib
    // needs to check before it writes.
    const Lib_Save_Result busy = Save_Lib(ops, waiter, fixture.Path(), Old_Lib, true, Ours);
    QCOMPARE(int(busy.m_Outcome), int(Lib_Save_Outcome::Busy));
    QCOMPARE(busy.m_Path, QDir(fixture.Dir()).filePath("Ly.lib.lock"));
    // The waiter touched neither the library nor the holder's file.
    QCOMPARE(fixture.Bytes(), Old_Lib);
    QCOMPARE(File_Bytes(temp), Their_Temp);
    QVERIFY(Save_Message(busy).contains(QStringLiteral("正在保存")));

    // The holder's own rename would have taken the temporary file away before it unlocked, so the
    // test removes it by hand.
    QVERIFY(QFile::remove(temp));
    holder.Unlock_Save(ops);
    const Lib_Save_Result saved = Save_Lib(ops, waiter, fixture.Path(), Old_Lib, true, Ours);
    QCOMPARE(int(saved.m_Outcome), int(Lib_Save_Outcome::Saved));
    QCOMPARE(fixture.Bytes(), Ours);
    // A save lets go of the lock when it is done.
    QCOMPARE(holder.Lock_Save(ops, fixture.Path()), Save_Lock::Taken);
}

// The other manager's save comes in while ours waits for the lock: ours,
// checking again once it holds the lock, finds the library changed and
// writes nothing.
void Tst_Locked_Save::the_check_runs_again_under_the_lock()
{
    Lib_Fixture fixture(Old_Lib);
    Hooked_File_Ops ops;
    bool saved_elsewhere = false;
    // Runs just before the lock is taken, the last moment at which another save can come in. The
    // flag keeps it to one such save, and the check of it below shows that the hook was reached.
    ops.m_Before = [&](const QString &step) {
        if (step == u"lock" && !saved_elsewhere)
            saved_elsewhere = Save_Elsewhere(fixture.Path(), Theirs);
    };
    Lib_Lock lock;
    const Lib_Save_Result result = Save_Lib(ops, lock, fixture.Path(), Old_Lib, true, Ours);
    QVERIFY(saved_elsewhere);
    QCOMPARE(int(result.m_Outcome), int(Lib_Save_Outcome::Changed));
    QCOMPARE(fixture.Bytes(), Theirs);
    QCOMPARE(Entries(fixture.Dir()), Lib_Files);
}

void Tst_Locked_Save::a_second_save_at_each_step_data()
{
    QTest::addColumn<QString>("step");
    // The step "lock" is not among them: before it, the first manager holds nothing that could
    // keep the second one out.
    for (const char *step : {"remove", "create", "write", "flush", "close", "rename", "sync dir", "unlock"})
        QTest::addRow("while the first save is before its %s", step) << step;
}

// A second manager saves while the first one is at a step of its save:
// it waits, is told, and touches nothing; the first save gets through
// whole; the second one's retry finds the library changed.
void Tst_Locked_Save::a_second_save_at_each_step()
{
    QFETCH(QString, step);
    Lib_Fixture fixture(Old_Lib);
    Hooked_File_Ops ops;
    Lib_Lock first;
    Lib_Lock second;
    second.m_Save_Wait = 20ms;
    Lib_Save_Result second_result;
    QStringList left_by_the_first;
    ops.m_Before = [&](const QString &now) {
        if (now != step || !left_by_the_first.isEmpty())
            return;
        // Filled before the nested save, which works through the same ops and so calls this hook
        // again: the list is no longer empty and those calls return at once. It cannot stay empty,
        // as the library itself is in the directory.
        left_by_the_first = Entries(fixture.Dir());
        second_result = Save_Lib(ops, second, fixture.Path(), Old_Lib, true, Theirs);
        // In a lambda, QCOMPARE leaves only the lambda; the failure is recorded all the same.
        QCOMPARE(Entries(fixture.Dir()), left_by_the_first);
    };
    const Lib_Save_Result first_result = Save_Lib(ops, first, fixture.Path(), Old_Lib, true, Ours);
    QVERIFY(!left_by_the_first.isEmpty());
    // Busy at every step, also at those listed after the rename, where the library already holds
    // Ours and a look at its bytes would say Changed.
    QCOMPARE(int(second_result.m_Outcome), int(Lib_Save_Outcome::Busy));
    QCOMPARE(int(first_result.m_Outcome), int(Lib_Save_Outcome::Saved));
    QCOMPARE(fixture.Bytes(), Ours);
    QCOMPARE(Entries(fixture.Dir()), Lib_Files);

    ops.m_Before = [](const QString &) {};
    const Lib_Save_Result retry = Save_Lib(ops, second, fixture.Path(), Old_Lib, true, Theirs);
    QCOMPARE(int(retry.m_Outcome), int(Lib_Save_Outcome::Changed));
    QCOMPARE(fixture.Bytes(), Ours);
}

void Tst_Locked_Save::outcomes_data()
{
    QTest::addColumn<QString>("world");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<int>("outcome");
    // Where the message says the cause: the path it names and the error.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");

    QTest::newRow("all well") << "" << true << int(Lib_Save_Outcome::Saved) << "LyLib.$$$" << 0;
    QTest::newRow("the library changed since it was read")
        << "changed" << true << int(Lib_Save_Outcome::Changed) << "Ly.lib" << 0;
    QTest::newRow("a FIFO in the library's place")
        << "fifo" << true << int(Lib_Save_Outcome::Not_Regular) << "Ly.lib" << 0;
    // The path reported is the link's target, not the link in the library's place.
    QTest::newRow("a link to /dev/null in the library's place: the device is not replaced")
        << "/dev/null" << true << int(Lib_Save_Outcome::Not_Regular) << "/dev/null" << 0;
    // The refusal comes from the flag handed to Save_Lib; the characters in Ours are all in GBK.
    QTest::newRow("a poem with a character GBK lacks")
        << "" << false << int(Lib_Save_Outcome::Unencodable) << "Ly.lib" << 0;
    QTest::newRow("no temporary file can be created: its path and the reason")
        << "no create" << true << int(Lib_Save_Outcome::Create_Failed) << "LyLib.$$$" << ENOSPC;
}

void Tst_Locked_Save::outcomes()
{
    QFETCH(QString, world);
    QFETCH(bool, encodable);
    QFETCH(int, outcome);
    QFETCH(QString, path);
    QFETCH(int, error);

    Lib_Fixture fixture(Old_Lib);
    const QString lib = fixture.Path();
    if (world == u"changed")
        QVERIFY(Save_Elsewhere(lib, Theirs));
    if (world == u"fifo")
        QVERIFY(QFile::remove(lib) && ::mkfifo(QFile::encodeName(lib).constData(), 0644) == 0);
    if (world.startsWith(u"/dev/"))
        QVERIFY(QFile::remove(lib) && QFile::link(world, lib));
    Failing_File_Ops ops(world == u"no create" ? QStringLiteral("create") : QString());
    Lib_Lock lock;
    const Lib_Save_Result result = Save_Lib(ops, lock, lib, Old_Lib, encodable, Ours);
    QCOMPARE(int(result.m_Outcome), outcome);
    // A name such as LyLib.$$$ is taken inside the fixture's directory; /dev/null is absolute and
    // is compared as it is.
    QCOMPARE(result.m_Path, path.startsWith(u'/') ? path : QDir(fixture.Dir()).filePath(path));
    QCOMPARE(result.m_Error, error);
    if (error != 0)
        QVERIFY(Save_Message(result).contains(qt_error_string(error)));
    QCOMPARE(Save_Message(result).isEmpty(), outcome == int(Lib_Save_Outcome::Saved));
    if (outcome == int(Lib_Save_Outcome::Saved)) {
        QCOMPARE(fixture.Bytes(), Ours);
        return;
    }
    // Refused: what stood at the library's name is as it was.
    QVERIFY(!ops.m_Calls.contains("rename"));
    // A FIFO is left unread: opening it for reading would wait for a writer. For a link the target
    // is compared, which shows that the link itself was not replaced.
    if (world.startsWith(u"/dev/"))
        QCOMPARE(QFileInfo(lib).symLinkTarget(), world);
    else if (world != u"fifo")
        QCOMPARE(fixture.Bytes(), world == u"changed" ? Theirs : Old_Lib);
    QVERIFY(!QFile::exists(QDir(fixture.Dir()).filePath("LyLib.$$$")));
}

void Tst_Locked_Save::a_lock_file_that_is_no_regular_file_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO, which an open would wait on") << "fifo";
    // The link points to a name that does not exist, so an open that followed it and created the
    // file would leave "elsewhere" behind; the test's last line looks for it.
    QTest::newRow("a link, which is not followed") << "link";
    QTest::newRow("a directory") << "directory";
}

void Tst_Locked_Save::a_lock_file_that_is_no_regular_file()
{
    QFETCH(QString, kind);
    Lib_Fixture fixture(Old_Lib);
    const QString lock_path = QDir(fixture.Dir()).filePath("Ly.lib.lock");
    const QByteArray native = QFile::encodeName(lock_path);
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    else if (kind == u"link")
        QVERIFY(QFile::link(QDir(fixture.Dir()).filePath("elsewhere"), lock_path));
    else
        QVERIFY(QDir().mkdir(lock_path));

    Posix_File_Ops ops;
    Lib_Lock lock;
    // Join cannot tell who is there and says so, while a save refuses: without the lock it must
    // not write.
    QCOMPARE(lock.Join(ops, fixture.Path()), Others_Present::Unknown);
    const Lib_Save_Result result = Save_Lib(ops, lock, fixture.Path(), Old_Lib, true, Ours);
    QCOMPARE(int(result.m_Outcome), int(Lib_Save_Outcome::Lock_Failed));
    QCOMPARE(result.m_Path, lock_path);
    QVERIFY(result.m_Error != 0);
    QVERIFY(Save_Message(result).contains(lock_path));
    QCOMPARE(fixture.Bytes(), Old_Lib);
    QVERIFY(!QFile::exists(QDir(fixture.Dir()).filePath("elsewhere")));
}

void Tst_Locked_Save::nothing_is_made_beside_a_device_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("outcome");
    QTest::newRow("a save through a link to a device") << "save" << int(Lib_Save_Outcome::Not_Regular);
    // The caller saw no library when it started, so whatever stands there now counts as a change;
    // through a link to a device it must not be created either.
    QTest::newRow("a save that would create the library, where a link to a device stands")
        << "create" << int(Lib_Save_Outcome::Changed);
    QTest::newRow("a manager that starts on a link to a device") << "join" << -1;
}

// A library that is a link to a device (as to /dev/null) gets no lock
// file and no temporary file beside the device: the device's directory,
// here a file system of the test's own, holds nothing new.
void Tst_Locked_Save::nothing_is_made_beside_a_device()
{
    QFETCH(QString, step);
    QFETCH(int, outcome);
    if (!No_Mounts.isEmpty())
        QSKIP(qPrintable("no mount namespace of our own: " + No_Mounts));
    Small_Disk devices(QStringLiteral("size=64k"), Device_Nodes::Allowed);
    if (!devices.Failure().isEmpty())
        QSKIP(qPrintable("no file system of our own: " + devices.Failure()));
    const QString null = devices.Path(QStringLiteral("null"));
    const QString why_not = Make_Char_Device(null, 1, 3);
    // Making a device node takes a privilege the test may lack, even on its own file system, so
    // the test is skipped and does not fail.
    if (!why_not.isEmpty())
        QSKIP(qPrintable("no device node can be made here: " + why_not));
    Lib_Fixture fixture(Old_Lib);
    const QString lib = fixture.Path();
    QVERIFY(QFile::remove(lib) && QFile::link(null, lib));

    Posix_File_Ops ops;
    Lib_Lock lock;
    if (step == u"join") {
        QCOMPARE(lock.Join(ops, lib), Others_Present::Unknown);
    } else {
        const bool create = step == u"create";
        // In the create case nothing was read before, so the known bytes are empty and
        // Lib_Was::Missing says that this means no file and not an empty one.
        const Lib_Save_Result result = Save_Lib(ops, lock, lib, create ? QByteArray() : Old_Lib, true, Ours,
                                                create ? Lib_Was::Missing : Lib_Was::Read);
        QCOMPARE(int(result.m_Outcome), outcome);
    }
    QCOMPARE(Entries(devices.Path(QString())), QStringList{"null"});
    // The link must still stand: a rename over the library's name would have put a plain file
    // there.
    QCOMPARE(QFileInfo(lib).symLinkTarget(), null);
}

// Written out by hand, as Qt's main macros make the application object before any test function
// could enter mounts of its own. Failing to get them is kept in No_Mounts and skips one test; the
// others run.
int main(int argc, char **argv)
{
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QCoreApplication app(argc, argv);
    Tst_Locked_Save test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_locked_save.moc"
