/*
 * Checks how a library file is replaced on disk: the new bytes go to a temporary file, which is
 * flushed, closed and then renamed over the old one, after which the directory is flushed.
 * Failing_File_Ops makes one named step fail and records the calls, so the tests can check what is
 * cleaned up and which content survives; other tests run Posix_File_Ops on real files. The
 * remaining tests cover what must outlast a replacement, such as name, permissions, owner and
 * links, and the checks on whether a file is unchanged or writable.
 */
#include "failing_file_ops.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "lib_replace.h"
#include "whole_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both libraries come to 48 bytes, so a size check cannot tell them apart; the tests compare the
// content.
const QByteArray Old_Lib = Gbk_Lines({"[五言绝句]", "<静夜思>", "(李白)", "床前明月光", "/", "\\"});
const QByteArray New_Lib = Gbk_Lines({"[五言绝句]", "<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"});

QStringList Entries(const QString &dir)
{
    // Hidden and system entries are listed too, so a forgotten temporary file shows up whatever
    // its name.
    return QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

mode_t Mode_Of(const QString &path)
{
    struct stat st;
    // Gives 0 if stat fails, which matches none of the modes expected here. stat follows links, so
    // for a link this would be the mode of its target.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class Tst_Lib_Replace : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void leftover_temporary_file_is_replaced();
    void name_in_any_letter_case_data();
    void name_in_any_letter_case();
    void permissions_are_kept_data();
    void permissions_are_kept();
    void owner_is_kept();
    void symbolic_link_stays_a_link_data();
    void symbolic_link_stays_a_link();
    void still_indexed_data();
    void still_indexed();
    void writable_data();
    void writable();
};

void Tst_Lib_Replace::steps_data()
{
    QTest::addColumn<QString>("fail");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("replaced");

    // The full order of a replacement. Flush and close come before the rename, so the name Ly.lib
    // does not pass to a file whose content might not have reached the disk.
    const QStringList all{"remove", "create", "write", "flush", "close", "rename", "sync dir"};
    QTest::newRow("nothing fails") << "" << int(Replace_Step::None) << all << true;
    // Most saves find no leftover to remove, so a failure of this first step is passed over.
    QTest::newRow("no old temporary file to remove is no failure")
        << "remove" << int(Replace_Step::None) << all << true;
    // No temporary file came into being, so there is nothing to close or remove.
    QTest::newRow("create") << "create" << int(Replace_Step::Create) << QStringList{"remove", "create"} << false;
    // After a failed write the file is still closed and then removed; the old library has not been
    // touched.
    QTest::newRow("write, as on a full disk")
        << "write" << int(Replace_Step::Write) << QStringList{"remove", "create", "write", "close", "remove"} << false;
    QTest::newRow("flush") << "flush" << int(Replace_Step::Flush)
                           << QStringList{"remove", "create", "write", "flush", "close", "remove"} << false;
    // A failed close is not tried again: the list holds one close, followed directly by the
    // removal.
    QTest::newRow("close") << "close" << int(Replace_Step::Close)
                           << QStringList{"remove", "create", "write", "flush", "close", "remove"} << false;
    QTest::newRow("rename") << "rename" << int(Replace_Step::Rename)
                            << QStringList{"remove", "create", "write", "flush", "close", "rename", "remove"} << false;
    // The rename has already happened, so the new library stays although the step is reported as
    // failed. A caller must not take this result to mean that the old content is still there.
    QTest::newRow("directory flush, after the library was replaced")
        << "sync dir" << int(Replace_Step::Sync_Dir) << all << true;
}

void Tst_Lib_Replace::steps()
{
    QFETCH(QString, fail);
    QFETCH(int, step);
    QFETCH(QStringList, calls);
    QFETCH(bool, replaced);

    Lib_Fixture fixture(Old_Lib);
    Failing_File_Ops ops(fail);
    QCOMPARE(int(Replace_Lib(ops, fixture.Path(), New_Lib)), step);
    // Compares the whole sequence, so an extra, missing or reordered call fails even if the file
    // ends up right.
    QCOMPARE(ops.m_Calls, calls);
    QCOMPARE(fixture.Bytes(), replaced ? New_Lib : Old_Lib);
    // Holds for the failing rows too: no temporary file may stay behind.
    QCOMPARE(Entries(fixture.Dir()), QStringList{"Ly.lib"});
}

void Tst_Lib_Replace::leftover_temporary_file_is_replaced()
{
    Lib_Fixture fixture(Old_Lib);
    const QString temp = QDir(fixture.Dir()).filePath("LyLib.$$$");
    QFile leftover(temp);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write("half of an earlier rewrite");
    leftover.close();
    // Makes sure the leftover planted above has the very name Replace_Lib uses; otherwise the test
    // would pass without meeting it.
    QCOMPARE(Temp_Path(fixture.Path()), temp);

    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, fixture.Path(), New_Lib), Replace_Step::None);
    QCOMPARE(fixture.Bytes(), New_Lib);
    QCOMPARE(Entries(fixture.Dir()), QStringList{"Ly.lib"});
}

void Tst_Lib_Replace::name_in_any_letter_case_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Ly.lib") << "Ly.lib";
    QTest::newRow("Ly.Lib") << "Ly.Lib";
    QTest::newRow("LY.LIB") << "LY.LIB";
    QTest::newRow("ly.lib") << "ly.lib";
}

void Tst_Lib_Replace::name_in_any_letter_case()
{
    QFETCH(QString, name);
    Lib_Fixture fixture(Old_Lib, name);
    // The path has to carry the name as it is spelled on disk, since the rename targets exactly
    // that name.
    const QString path = Find_Lib_Path(fixture.Dir());
    QCOMPARE(QFileInfo(path).fileName(), name);

    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, path, New_Lib), Replace_Step::None);
    // The one library, replaced under its own name: no second one beside it.
    QCOMPARE(Entries(fixture.Dir()), QStringList{name});
    QCOMPARE(fixture.Bytes(), New_Lib);
}

void Tst_Lib_Replace::permissions_are_kept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("rw-r-----") << 0640;
    // Under a common umask of 022 a newly created file would get at most 0644, so this mode
    // survives only if it is set explicitly.
    QTest::newRow("rw-rw-rw-") << 0666;
    QTest::newRow("rwxr-xr-x") << 0755;
    QTest::newRow("rw-------") << 0600;
}

void Tst_Lib_Replace::permissions_are_kept()
{
    QFETCH(int, mode);
    Lib_Fixture fixture(Old_Lib);
    // Set on the old file alone. The replacement is a new file, so the mode has to be carried over
    // to it.
    QCOMPARE(::chmod(QFile::encodeName(fixture.Path()).constData(), mode_t(mode)), 0);
    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, fixture.Path(), New_Lib), Replace_Step::None);
    QCOMPARE(int(Mode_Of(fixture.Path())), mode);
}

void Tst_Lib_Replace::owner_is_kept()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another user takes root");
    Lib_Fixture fixture(Old_Lib);
    const QByteArray path = QFile::encodeName(fixture.Path());
    // User and group get different numbers, so mixing them up would be noticed.
    QCOMPARE(::chown(path.constData(), 4321, 4322), 0);
    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, fixture.Path(), New_Lib), Replace_Step::None);
    struct stat st;
    QCOMPARE(::stat(path.constData(), &st), 0);
    QCOMPARE(int(st.st_uid), 4321);
    QCOMPARE(int(st.st_gid), 4322);
}

void Tst_Lib_Replace::symbolic_link_stays_a_link_data()
{
    QTest::addColumn<QString>("fail");
    QTest::addColumn<QByteArray>("target_bytes");
    QTest::newRow("replaced") << "" << New_Lib;
    // With the rename failing, the target keeps its old bytes, and the checks on link, mode and
    // leftovers must hold all the same.
    QTest::newRow("rename fails") << "rename" << Old_Lib;
}

void Tst_Lib_Replace::symbolic_link_stays_a_link()
{
    QFETCH(QString, fail);
    QFETCH(QByteArray, target_bytes);

    // The program directory holds a link to the library kept elsewhere.
    QTemporaryDir program_dir;
    // A second directory, so a temporary file put next to the link instead of next to the target
    // would be found.
    QTemporaryDir data_dir;
    const QString target = QDir(data_dir.path()).filePath("poems.lib");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Old_Lib);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = QDir(program_dir.path()).filePath("Ly.lib");
    QVERIFY(QFile::link(target, link));
    // The search returns the link itself; following it is left to Lib_Target.
    QCOMPARE(Find_Lib_Path(program_dir.path()), link);
    // A save resolves the link once; no step follows a link again.
    QCOMPARE(Lib_Target(link), target);
    // The temporary file belongs beside the target: a rename cannot cross file systems, and the
    // link may lead to another one.
    QCOMPARE(Temp_Path(Lib_Target(link)), QDir(data_dir.path()).filePath("poems.lib.$$$"));
    QVERIFY(Lib_Regular(target));
    // A link does not count as a regular file even when it leads to one, so the path has to be
    // resolved first.
    QVERIFY(!Lib_Regular(link));

    Failing_File_Ops ops(fail);
    // The returned step is not looked at; the bytes of the target below show whether the
    // replacement took place.
    Replace_Lib(ops, Lib_Target(link), New_Lib);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(File_Bytes(target), target_bytes);
    QCOMPARE(int(Mode_Of(target)), 0640);
    QCOMPARE(Entries(data_dir.path()), QStringList{"poems.lib"});
    QCOMPARE(Entries(program_dir.path()), QStringList{"Ly.lib"});
}

void Tst_Lib_Replace::still_indexed_data()
{
    QTest::addColumn<QByteArray>("on_disk");
    QTest::addColumn<bool>("same");
    QByteArray one_byte = Old_Lib;
    // Changes one byte and keeps the length, so a comparison by size alone would wrongly call the
    // file unchanged.
    one_byte[3] = char(one_byte[3] + 1);
    QTest::newRow("unchanged") << Old_Lib << true;
    QTest::newRow("one byte changed, same size") << one_byte << false;
    QTest::newRow("a line added") << Old_Lib + "\\\r\n" << false;
    QTest::newRow("emptied") << QByteArray() << false;
}

void Tst_Lib_Replace::still_indexed()
{
    QFETCH(QByteArray, on_disk);
    QFETCH(bool, same);
    Lib_Fixture fixture(on_disk);
    QCOMPARE(Still_Indexed(fixture.Path(), Old_Lib), same);
    // A file that is gone counts as changed.
    QVERIFY(!Still_Indexed(QDir(fixture.Dir()).filePath("missing.lib"), Old_Lib));
}

void Tst_Lib_Replace::writable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("marked"); // marked read-only for everyone
    QTest::newRow("rw-r--r--") << 0644 << true << false;
    // Expected to be not writable even when the tests run as root, whom the permission bits alone
    // would not stop.
    QTest::newRow("r--r--r--, as the installed sample, which alone stops no root") << 0444 << false << true;
    // For the owner the owner bits decide, and 0464 gives no write bit there, so the group's bit
    // does not help; root may write regardless. As one write bit is set, the file is not marked
    // read-only.
    QTest::newRow("r--rw-r--: writable by the group") << 0464 << (::geteuid() == 0) << false;
}

void Tst_Lib_Replace::writable()
{
    QFETCH(int, mode);
    QFETCH(bool, writable);
    QFETCH(bool, marked);
    Lib_Fixture fixture(Old_Lib);
    QCOMPARE(::chmod(QFile::encodeName(fixture.Path()).constData(), mode_t(mode)), 0);
    QCOMPARE(Lib_Writable(fixture.Path()), writable);
    QCOMPARE(Lib_Marked_Read_Only(fixture.Path()), marked);
    // A missing file is neither writable nor marked read-only, so one answer cannot be derived by
    // negating the other.
    QVERIFY(!Lib_Writable(QDir(fixture.Dir()).filePath("missing.lib")));
    QVERIFY(!Lib_Marked_Read_Only(QDir(fixture.Dir()).filePath("missing.lib")));
}

QTEST_GUILESS_MAIN(Tst_Lib_Replace)
#include "tst_lib_replace.moc"
