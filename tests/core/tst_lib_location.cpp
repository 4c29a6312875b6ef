/*
 * Checks which library file Choose_Lib picks, which paths it lists as tried, and what happens when
 * the installed sample has to be copied for the user. A Scene lays out the program, sample, user
 * and argument paths under a temporary directory; a test writes the files it needs, calls the
 * code, and then looks at both the result and the files on disk. A library beside the program wins
 * over the user's own, and the sample itself is opened when the copy cannot be made. The main
 * function tries for private mounts before any test runs, since the full disk case depends on
 * them.
 */
#include "lib_location.h"
#include "lib_reader.h"
#include "private_mounts.h"
#include "size_limit.h"
#include "whole_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The two libraries differ in category and poem text, so comparing bytes shows whether a file came
// from the sample or was there before.
const QByteArray Sample_Bytes = "[S]\r\n<T>\r\n(A)\r\nsample\r\n/\r\n\\\r\n";
const QByteArray Own_Bytes = "[O]\r\n<T>\r\n(A)\r\nown\r\n/\r\n\\\r\n";

// Where a library of the test lies, if anywhere.
enum class Lib_At { Nowhere, Program_Dir, User_Dir, Argument, Argument_Dir };
// File gives a path to poems.lib and Dir gives the directory above it; Scene creates neither.
enum class Argument { None, File, Dir };

// What stands in the way of the user's copy of the sample.
enum class Copy_Fault { File_Size_Limit, Full_Disk, Directory_In_The_Way };

// Why this process has no mounts of its own; empty when it has.
QString No_Mounts;

// Makes the parent directories first, since Scene creates little more than paths. A failed QVERIFY
// returns from this helper alone: the failure is recorded, but the calling test goes on.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(Write_File(path, bytes));
}

// A program directory, an install directory that is either the same or
// another, the installed sample, the user's directory and an argument.
struct Scene
{
    // Removed with everything in it when the Scene ends, so the paths in m_Places are of use only
    // while the Scene lives.
    QTemporaryDir m_Root;
    Lib_Places m_Places;

    QString At(const QString &name) const { return QDir(m_Root.path()).filePath(name); }

    // Installed means that the install directory is the program directory; a portable copy gets
    // elsewhere/bin, which is not created. Of all the places only the program directory is made
    // here, so a user's directory found later comes from the test or from the code under test.
    Scene(bool installed, Argument argument)
    {
        m_Places.m_Program_Dir = At(QStringLiteral("prefix/bin"));
        QDir().mkpath(m_Places.m_Program_Dir);
        m_Places.m_Install_Bin_Dir = installed ? m_Places.m_Program_Dir : At(QStringLiteral("elsewhere/bin"));
        m_Places.m_Sample = At(QStringLiteral("prefix/share/lyrevale/sample/Ly.lib"));
        m_Places.m_User_Dir = At(QStringLiteral("home/.local/share/lyrevale"));
        if (argument == Argument::File)
            m_Places.m_Argument = At(QStringLiteral("given/poems.lib"));
        else if (argument == Argument::Dir)
            m_Places.m_Argument = At(QStringLiteral("given"));
    }

    // Turns a place named in the table into a path. For Argument the name is ignored, because the
    // argument already names the file.
    QString Where(Lib_At at, const QString &name) const
    {
        switch (at) {
        case Lib_At::Nowhere: return QString();
        case Lib_At::Program_Dir: return QDir(m_Places.m_Program_Dir).filePath(name);
        case Lib_At::User_Dir: return QDir(m_Places.m_User_Dir).filePath(name);
        case Lib_At::Argument: return m_Places.m_Argument;
        case Lib_At::Argument_Dir: return QDir(m_Places.m_Argument).filePath(name);
        }
        return QString();
    }
};

} // namespace

class Tst_Lib_Location : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void unusable_user_dir_falls_back_to_the_sample();
    void missing_sample_names_every_path_tried();
    void installed_through_a_symbolic_link();
    void copy_never_replaces_a_library_made_meanwhile();
    void copy_leaves_no_temporary_file();
    void per_user_install_data();
    void per_user_install();
    void failed_copy_says_why_and_leaves_nothing_data();
    void failed_copy_says_why_and_leaves_nothing();
    void tried_message_lists_the_paths();
};

// The tried column follows the search. An argument ends it at 1, and so does a portable copy,
// which looks only beside the program. An installed program looks there first and then in the
// user's directory, which makes 2 when nothing lies beside it.
void Tst_Lib_Location::choice_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<Argument>("argument");
    QTest::addColumn<Lib_At>("existing"); // a library there before the start
    QTest::addColumn<QString>("name"); // its file name
    QTest::addColumn<Lib_At>("chosen"); // the library the program opens
    QTest::addColumn<int>("tried"); // how many paths were looked at
    QTest::addColumn<bool>("user_copy"); // the user's library now holds the sample

    const QString ly = QStringLiteral("Ly.lib");
    QTest::newRow("a portable copy uses the library beside it")
        << false << Argument::None << Lib_At::Program_Dir << ly << Lib_At::Program_Dir << 1 << false;
    // The chosen path need not exist: Ly.lib in the program directory is the answer even though no
    // file is there.
    QTest::newRow("a portable copy without a library looks nowhere else and makes no copy")
        << false << Argument::None << Lib_At::Nowhere << ly << Lib_At::Program_Dir << 1 << false;
    QTest::newRow("a portable copy ignores a user's library")
        << false << Argument::None << Lib_At::User_Dir << ly << Lib_At::Program_Dir << 1 << false;
    QTest::newRow("a portable copy finds its library in any letter case")
        << false << Argument::None << Lib_At::Program_Dir << QStringLiteral("LY.LIB") << Lib_At::Program_Dir << 1
        << false;
    QTest::newRow("an installed program with a library beside it uses that one")
        << true << Argument::None << Lib_At::Program_Dir << ly << Lib_At::Program_Dir << 1 << false;
    // The sample is the source of the copy and not a path tried, so the count stays at 2; a failed
    // copy makes it 3, as later tests show.
    QTest::newRow("an installed program's first start copies the sample for the user")
        << true << Argument::None << Lib_At::Nowhere << ly << Lib_At::User_Dir << 2 << true;
    QTest::newRow("an installed program keeps the user's library as it is")
        << true << Argument::None << Lib_At::User_Dir << ly << Lib_At::User_Dir << 2 << false;
    QTest::newRow("an installed program finds the user's library in any letter case")
        << true << Argument::None << Lib_At::User_Dir << QStringLiteral("ly.LIB") << Lib_At::User_Dir << 2 << false;
    QTest::newRow("a portable copy opens the library file named on the command line")
        << false << Argument::File << Lib_At::Argument << ly << Lib_At::Argument << 1 << false;
    QTest::newRow("an installed program given a library file makes no user's copy")
        << true << Argument::File << Lib_At::Argument << ly << Lib_At::Argument << 1 << false;
    // A missing file named on the command line is not replaced by another library, although the
    // sample is installed.
    QTest::newRow("a missing library file on the command line is the one tried")
        << true << Argument::File << Lib_At::Nowhere << ly << Lib_At::Argument << 1 << false;
    QTest::newRow("a directory on the command line gives the library in it")
        << true << Argument::Dir << Lib_At::Argument_Dir << QStringLiteral("LY.LIB") << Lib_At::Argument_Dir << 1
        << false;
}

void Tst_Lib_Location::choice()
{
    QFETCH(bool, installed);
    QFETCH(Argument, argument);
    QFETCH(Lib_At, existing);
    QFETCH(QString, name);
    QFETCH(Lib_At, chosen);
    QFETCH(int, tried);
    QFETCH(bool, user_copy);

    Scene s(installed, argument);
    Write(s.m_Places.m_Sample, Sample_Bytes);
    // The program directory of a directory argument must exist to be one.
    if (argument == Argument::Dir)
        QDir().mkpath(s.m_Places.m_Argument);
    if (existing != Lib_At::Nowhere)
        Write(s.Where(existing, name), Own_Bytes);

    const Lib_Choice c = Choose_Lib(s.m_Places);
    // Where a library already lay in the chosen place, the path must carry its real spelling, such
    // as LY.LIB; otherwise the default name is expected.
    QCOMPARE(c.m_Path, s.Where(chosen, existing == chosen ? name : QStringLiteral("Ly.lib")));
    QCOMPARE(c.m_Tried.size(), tried);
    QCOMPARE(c.m_Tried.last(), c.m_Path);
    // Empty even in the rows where the chosen library does not exist: a library that is merely
    // missing is not reported here.
    QVERIFY(c.m_Problem.isEmpty());
    const QString user_lib = QDir(s.m_Places.m_User_Dir).filePath(QStringLiteral("Ly.lib"));
    // Without a copy there must be no user's library at all, unless the row itself put one there.
    if (user_copy)
        QCOMPARE(File_Bytes(user_lib), Sample_Bytes);
    else if (existing != Lib_At::User_Dir)
        QVERIFY(!QFileInfo::exists(user_lib));
    // A library that was there before keeps its bytes whether it was chosen or passed over.
    if (existing != Lib_At::Nowhere)
        QCOMPARE(File_Bytes(s.Where(existing, name)), Own_Bytes);
    QCOMPARE(File_Bytes(s.m_Places.m_Sample), Sample_Bytes);
}

void Tst_Lib_Location::unusable_user_dir_falls_back_to_the_sample()
{
    Scene s(true, Argument::None);
    Write(s.m_Places.m_Sample, Sample_Bytes);
    // A plain file where the user's directory should be: no directory can be
    // made there, not even by root.
    Write(s.At(QStringLiteral("home/.local/share")), "not a directory");
    const Lib_Choice c = Choose_Lib(s.m_Places);
    QCOMPARE(c.m_Path, s.m_Places.m_Sample);
    // The program directory, the user's directory and then the sample, which is opened in place of
    // the copy that could not be made.
    QCOMPARE(c.m_Tried.size(), 3);
    QVERIFY(!c.m_Problem.isEmpty());
}

void Tst_Lib_Location::missing_sample_names_every_path_tried()
{
    // No sample is written, so the copy has no source. The three paths must come in search order,
    // and no empty library may be left where the copy would have gone.
    Scene s(true, Argument::None);
    const Lib_Choice c = Choose_Lib(s.m_Places);
    const QStringList expected{QDir(s.m_Places.m_Program_Dir).filePath(QStringLiteral("Ly.lib")),
                               QDir(s.m_Places.m_User_Dir).filePath(QStringLiteral("Ly.lib")), s.m_Places.m_Sample};
    QCOMPARE(c.m_Tried, expected);
    QVERIFY(c.m_Problem.contains(s.m_Places.m_Sample));
    QVERIFY(!QFileInfo::exists(expected[1]));
}

void Tst_Lib_Location::installed_through_a_symbolic_link()
{
    Scene s(true, Argument::None);
    const QString link = s.At(QStringLiteral("link"));
    QVERIFY(QFile::link(s.m_Places.m_Program_Dir, link));
    Lib_Places through = s.m_Places;
    through.m_Program_Dir = link;
    // The link's path differs as text from the install directory but leads to the same place, so
    // comparing the two strings would wrongly give a portable copy.
    QVERIFY(Is_Installed(through));
    through.m_Install_Bin_Dir = s.At(QStringLiteral("elsewhere/bin"));
    QVERIFY(!Is_Installed(through));
    // An empty install directory counts as not installed, whatever the program directory is.
    through.m_Install_Bin_Dir = QString();
    QVERIFY(!Is_Installed(through));
}

void Tst_Lib_Location::copy_never_replaces_a_library_made_meanwhile()
{
    Scene s(true, Argument::None);
    Write(s.m_Places.m_Sample, Sample_Bytes);
    const QString target = QDir(s.m_Places.m_User_Dir).filePath(QStringLiteral("Ly.lib"));
    Write(target, Own_Bytes);
    QString problem;
    // Called directly, because Choose_Lib would take the library already there and never reach the
    // copy. The file written above stands for one made between the search and the copy: the call
    // still succeeds, yet leaves that file's bytes alone.
    QVERIFY(Copy_Sample(s.m_Places.m_Sample, target, &problem));
    QCOMPARE(File_Bytes(target), Own_Bytes);
    QCOMPARE(QDir(s.m_Places.m_User_Dir).entryList(QDir::Files), QStringList{QStringLiteral("Ly.lib")});
}

void Tst_Lib_Location::copy_leaves_no_temporary_file()
{
    Scene s(true, Argument::None);
    Write(s.m_Places.m_Sample, Sample_Bytes);
    // With no write permission on the sample, a copy that carried the permissions over would give
    // the user a library that cannot be changed.
    QFile::setPermissions(s.m_Places.m_Sample, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString target = QDir(s.m_Places.m_User_Dir).filePath(QStringLiteral("Ly.lib"));
    QString problem;
    // The user's directory does not exist yet, so Copy_Sample has to make it as well.
    QVERIFY(Copy_Sample(s.m_Places.m_Sample, target, &problem));
    QCOMPARE(QDir(s.m_Places.m_User_Dir).entryList(QDir::Files), QStringList{QStringLiteral("Ly.lib")});
    // The user may write the copy though the sample is read-only.
    QVERIFY(QFileInfo(target).permission(QFile::WriteOwner));
}

void Tst_Lib_Location::per_user_install_data()
{
    QTest::addColumn<bool>("earlier"); // a library where earlier builds installed the sample
    QTest::newRow("the first start makes the user's library beside the sample's directory") << false;
    QTest::newRow("a library left where earlier builds put the sample is the user's, kept as it is") << true;
}

// Installed with the prefix ~/.local, whose share/ is the user's data
// directory: the sample and the user's library share share/lyrevale/.
void Tst_Lib_Location::per_user_install()
{
    QFETCH(bool, earlier);
    Scene s(true, Argument::None);
    // The user's library is now prefix/share/lyrevale/Ly.lib, while the sample stays in sample/
    // below it: the same file name, but two paths, so neither overwrites the other.
    s.m_Places.m_User_Dir = s.At(QStringLiteral("prefix/share/lyrevale"));
    Write(s.m_Places.m_Sample, Sample_Bytes);
    const QString user_lib = QDir(s.m_Places.m_User_Dir).filePath(QStringLiteral("Ly.lib"));
    if (earlier)
        Write(user_lib, Own_Bytes);

    const Lib_Choice c = Choose_Lib(s.m_Places);
    QCOMPARE(c.m_Path, user_lib);
    QVERIFY(c.m_Problem.isEmpty());
    QCOMPARE(File_Bytes(user_lib), earlier ? Own_Bytes : Sample_Bytes);
    QCOMPARE(File_Bytes(s.m_Places.m_Sample), Sample_Bytes);
}

void Tst_Lib_Location::failed_copy_says_why_and_leaves_nothing_data()
{
    QTest::addColumn<Copy_Fault>("fault");
    // This text must occur in m_Problem, so each row also checks that the right cause is told and
    // not merely that the copy failed.
    QTest::addColumn<QString>("said");
    QTest::newRow("a file size limit, with SIGXFSZ at its default, fails the write instead of ending the program")
        << Copy_Fault::File_Size_Limit << "file size limit";
    QTest::newRow("a full disk is told as one") << Copy_Fault::Full_Disk << "no space left on the device";
    QTest::newRow("a directory in the way of the rename names the temporary file")
        << Copy_Fault::Directory_In_The_Way << "cannot rename ";
}

void Tst_Lib_Location::failed_copy_says_why_and_leaves_nothing()
{
    QFETCH(Copy_Fault, fault);
    QFETCH(QString, said);

    Scene s(true, Argument::None);
    Write(s.m_Places.m_Sample, Sample_Bytes);
    // Made for each row but needed by the full disk alone, so the other rows still run where no
    // file system can be mounted.
    Small_Disk disk(QStringLiteral("size=64k"));
    if (fault == Copy_Fault::Full_Disk) {
        if (!No_Mounts.isEmpty() || !disk.Failure().isEmpty())
            QSKIP(qPrintable("no small file system here: " + No_Mounts + disk.Failure()));
        s.m_Places.m_User_Dir = disk.Path(QStringLiteral("lyrevale"));
        QVERIFY(QDir().mkpath(s.m_Places.m_User_Dir));
        // Filled only after the directory is made: with no room left, making it might fail first,
        // and the row would no longer test the writing of the copy.
        QVERIFY(disk.Fill(0));
    }
    // Worked out after the full disk case has moved m_User_Dir, or it would point to the old
    // place.
    const QString user_lib = QDir(s.m_Places.m_User_Dir).filePath(QStringLiteral("Ly.lib"));
    // A directory named Ly.lib must not pass for a library. The search goes on to the copy, whose
    // last step, the rename onto that name, then fails.
    if (fault == Copy_Fault::Directory_In_The_Way)
        QVERIFY(QDir().mkpath(user_lib));

    Lib_Choice c;
    {
        // Half of the sample's 29 bytes is 14, so the copy cannot be written whole. The limit is
        // made for each fault and lifted where another one is meant; the block keeps the object
        // round the call to Choose_Lib alone.
        Size_Limit limit(Sample_Bytes.size() / 2, false);
        if (fault == Copy_Fault::File_Size_Limit)
            QVERIFY(limit.Active());
        else
            QVERIFY(limit.Lift());
        c = Choose_Lib(s.m_Places);
    }
    // The program reads the sample, and standard error is told why.
    QCOMPARE(c.m_Path, s.m_Places.m_Sample);
    QVERIFY2(c.m_Problem.contains(said), qPrintable(c.m_Problem));
    // Directories are listed too, since the one that blocked the rename must still be there; for
    // the other faults the list has to be empty, with no half-written file.
    const QStringList left = QDir(s.m_Places.m_User_Dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(left, fault == Copy_Fault::Directory_In_The_Way ? QStringList{QStringLiteral("Ly.lib")} : QStringList());
    // The name in the message is the target's path followed by a dot and more, which shows that
    // the temporary file lies beside the target, under a name built from it.
    if (fault == Copy_Fault::Directory_In_The_Way)
        QVERIFY2(c.m_Problem.startsWith(QStringLiteral("cannot rename ") + user_lib + QStringLiteral(".")),
                 qPrintable(c.m_Problem));
    QCOMPARE(File_Bytes(s.m_Places.m_Sample), Sample_Bytes);
}

void Tst_Lib_Location::tried_message_lists_the_paths()
{
    Lib_Choice c;
    c.m_Tried = QStringList{QStringLiteral("/a/Ly.lib"), QStringLiteral("/b/Ly.lib")};
    const QString text = Tried_Message(c);
    QVERIFY(text.contains(QStringLiteral("/a/Ly.lib")));
    QVERIFY(text.contains(QStringLiteral("/b/Ly.lib")));
    // The message keeps the order of m_Tried, so the user reads the paths in the order they were
    // searched.
    QVERIFY(text.indexOf(QStringLiteral("/a/")) < text.indexOf(QStringLiteral("/b/")));
}

// Written out because QTEST_GUILESS_MAIN would create the application object first and leave no
// place for the call before it.
int main(int argc, char **argv)
{
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QCoreApplication app(argc, argv);
    Tst_Lib_Location test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lib_location.moc"
