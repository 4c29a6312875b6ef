#include "lib_location.h"
#include "lib_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Sample_Bytes = "[S]\r\n<T>\r\n(A)\r\nsample\r\n/\r\n\\\r\n";
const QByteArray Own_Bytes = "[O]\r\n<T>\r\n(A)\r\nown\r\n/\r\n\\\r\n";

// Where a library of the test lies, if anywhere.
enum class Lib_At { Nowhere, Program_Dir, User_Dir, Argument, Argument_Dir };
enum class Argument { None, File, Dir };

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program directory, an install directory that is either the same or
// another, the installed sample, the user's directory and an argument.
struct Scene
{
    QTemporaryDir Root;
    Lib_Places Places;

    QString At(const QString &name) const { return QDir(Root.path()).filePath(name); }

    Scene(bool installed, Argument argument)
    {
        Places.Program_Dir = At(QStringLiteral("prefix/bin"));
        QDir().mkpath(Places.Program_Dir);
        Places.Install_Bin_Dir = installed ? Places.Program_Dir : At(QStringLiteral("elsewhere/bin"));
        Places.Sample = At(QStringLiteral("prefix/share/lyrevale/Ly.lib"));
        Places.User_Dir = At(QStringLiteral("home/.local/share/lyrevale"));
        if (argument == Argument::File)
            Places.Argument = At(QStringLiteral("given/poems.lib"));
        else if (argument == Argument::Dir)
            Places.Argument = At(QStringLiteral("given"));
    }

    QString Where(Lib_At at, const QString &name) const
    {
        switch (at) {
        case Lib_At::Nowhere: return QString();
        case Lib_At::Program_Dir: return QDir(Places.Program_Dir).filePath(name);
        case Lib_At::User_Dir: return QDir(Places.User_Dir).filePath(name);
        case Lib_At::Argument: return Places.Argument;
        case Lib_At::Argument_Dir: return QDir(Places.Argument).filePath(name);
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
    void tried_message_lists_the_paths();
};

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
    QTest::newRow("a portable copy without a library looks nowhere else and makes no copy")
        << false << Argument::None << Lib_At::Nowhere << ly << Lib_At::Program_Dir << 1 << false;
    QTest::newRow("a portable copy ignores a user's library")
        << false << Argument::None << Lib_At::User_Dir << ly << Lib_At::Program_Dir << 1 << false;
    QTest::newRow("a portable copy finds its library in any letter case")
        << false << Argument::None << Lib_At::Program_Dir << QStringLiteral("LY.LIB") << Lib_At::Program_Dir << 1
        << false;
    QTest::newRow("an installed program with a library beside it uses that one")
        << true << Argument::None << Lib_At::Program_Dir << ly << Lib_At::Program_Dir << 1 << false;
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
    Write(s.Places.Sample, Sample_Bytes);
    // The program directory of a directory argument must exist to be one.
    if (argument == Argument::Dir)
        QDir().mkpath(s.Places.Argument);
    if (existing != Lib_At::Nowhere)
        Write(s.Where(existing, name), Own_Bytes);

    const Lib_Choice c = Choose_Lib(s.Places);
    QCOMPARE(c.Path, s.Where(chosen, existing == chosen ? name : QStringLiteral("Ly.lib")));
    QCOMPARE(c.Tried.size(), tried);
    QCOMPARE(c.Tried.last(), c.Path);
    QVERIFY(c.Problem.isEmpty());
    const QString user_lib = QDir(s.Places.User_Dir).filePath(QStringLiteral("Ly.lib"));
    if (user_copy)
        QCOMPARE(Read(user_lib), Sample_Bytes);
    else if (existing != Lib_At::User_Dir)
        QVERIFY(!QFileInfo::exists(user_lib));
    if (existing != Lib_At::Nowhere)
        QCOMPARE(Read(s.Where(existing, name)), Own_Bytes);
    QCOMPARE(Read(s.Places.Sample), Sample_Bytes);
}

void Tst_Lib_Location::unusable_user_dir_falls_back_to_the_sample()
{
    Scene s(true, Argument::None);
    Write(s.Places.Sample, Sample_Bytes);
    // A plain file where the user's directory should be: no directory can be
    // made there, not even by root.
    Write(s.At(QStringLiteral("home/.local/share")), "not a directory");
    const Lib_Choice c = Choose_Lib(s.Places);
    QCOMPARE(c.Path, s.Places.Sample);
    QCOMPARE(c.Tried.size(), 3);
    QVERIFY(!c.Problem.isEmpty());
}

void Tst_Lib_Location::missing_sample_names_every_path_tried()
{
    Scene s(true, Argument::None);
    const Lib_Choice c = Choose_Lib(s.Places);
    const QStringList expected{QDir(s.Places.Program_Dir).filePath(QStringLiteral("Ly.lib")),
                               QDir(s.Places.User_Dir).filePath(QStringLiteral("Ly.lib")), s.Places.Sample};
    QCOMPARE(c.Tried, expected);
    QVERIFY(c.Problem.contains(s.Places.Sample));
    QVERIFY(!QFileInfo::exists(expected[1]));
}

void Tst_Lib_Location::installed_through_a_symbolic_link()
{
    Scene s(true, Argument::None);
    const QString link = s.At(QStringLiteral("link"));
    QVERIFY(QFile::link(s.Places.Program_Dir, link));
    Lib_Places through = s.Places;
    through.Program_Dir = link;
    QVERIFY(Is_Installed(through));
    through.Install_Bin_Dir = s.At(QStringLiteral("elsewhere/bin"));
    QVERIFY(!Is_Installed(through));
    through.Install_Bin_Dir = QString();
    QVERIFY(!Is_Installed(through));
}

void Tst_Lib_Location::copy_never_replaces_a_library_made_meanwhile()
{
    Scene s(true, Argument::None);
    Write(s.Places.Sample, Sample_Bytes);
    const QString target = QDir(s.Places.User_Dir).filePath(QStringLiteral("Ly.lib"));
    Write(target, Own_Bytes);
    QString problem;
    QVERIFY(Copy_Sample(s.Places.Sample, target, &problem));
    QCOMPARE(Read(target), Own_Bytes);
    QCOMPARE(QDir(s.Places.User_Dir).entryList(QDir::Files), QStringList{QStringLiteral("Ly.lib")});
}

void Tst_Lib_Location::copy_leaves_no_temporary_file()
{
    Scene s(true, Argument::None);
    Write(s.Places.Sample, Sample_Bytes);
    QFile::setPermissions(s.Places.Sample, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString target = QDir(s.Places.User_Dir).filePath(QStringLiteral("Ly.lib"));
    QString problem;
    QVERIFY(Copy_Sample(s.Places.Sample, target, &problem));
    QCOMPARE(QDir(s.Places.User_Dir).entryList(QDir::Files), QStringList{QStringLiteral("Ly.lib")});
    // The user may write the copy though the sample is read-only.
    QVERIFY(QFileInfo(target).permission(QFile::WriteOwner));
}

void Tst_Lib_Location::tried_message_lists_the_paths()
{
    Lib_Choice c;
    c.Tried = QStringList{QStringLiteral("/a/Ly.lib"), QStringLiteral("/b/Ly.lib")};
    const QString text = Tried_Message(c);
    QVERIFY(text.contains(QStringLiteral("/a/Ly.lib")));
    QVERIFY(text.contains(QStringLiteral("/b/Ly.lib")));
    QVERIFY(text.indexOf(QStringLiteral("/a/")) < text.indexOf(QStringLiteral("/b/")));
}

QTEST_GUILESS_MAIN(Tst_Lib_Location)
#include "tst_lib_location.moc"
