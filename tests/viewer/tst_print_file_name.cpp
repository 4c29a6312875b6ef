/*
 * Passes names to Print_File_Name and compares the PDF names it returns, covering separators,
 * leading dots, control characters, long titles and an empty name. Each result is also measured in
 * UTF-8 bytes against Print_Name_Bytes.
 */
#include "page_sheet.h"

#include <QTest>

class Tst_Print_File_Name : public QObject
{
    Q_OBJECT

private slots:
    void file_names_data();
    void file_names();
};

void Tst_Print_File_Name::file_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    QTest::newRow("a poem's name is its file's name")
        << QStringLiteral("静夜思（李白）") << QStringLiteral("静夜思（李白）.pdf");
    // The leading "../../" becomes six underscores, one for each character, while the dot inside
    // PWNED.x stays.
    QTest::newRow("a title that climbs out of the folder stays in it")
        << QStringLiteral("../../tmp/x/PWNED.x") << QStringLiteral("______tmp_x_PWNED.x.pdf");
    QTest::newRow("an absolute path is a name in the folder")
        << QStringLiteral("/etc/passwd") << QStringLiteral("_etc_passwd.pdf");
    QTest::newRow("backslashes are separators elsewhere") << QStringLiteral("a\\b") << QStringLiteral("a_b.pdf");
    QTest::newRow("a leading dot would hide the file") << QStringLiteral(".bashrc") << QStringLiteral("_bashrc.pdf");
    QTest::newRow("dots inside the name stay") << QStringLiteral("春.夜") << QStringLiteral("春.夜.pdf");
    QTest::newRow("control and format characters are replaced")
        << QStringLiteral("a\nb\tc\u202Ed\u0000e\u2028f") << QStringLiteral("a_b_c_d_e_f.pdf");
    QTest::newRow("a character beyond the BMP stays whole") << QStringLiteral("𠀀字") << QStringLiteral("𠀀字.pdf");
    // 长 takes three bytes in UTF-8, so a third of Print_Name_Bytes is the number of characters
    // that fit.
    QTest::newRow("a long title is cut within the file name's room")
        << QString(3000, u'长') << QString(Print_Name_Bytes / 3, u'长') + QStringLiteral(".pdf");
    // One byte for the a leaves room for (Print_Name_Bytes - 1) / 4 characters of four bytes; a
    // cut inside one would leave half a surrogate pair.
    QTest::newRow("the cut never splits a character beyond the BMP")
        << QStringLiteral("a") + QStringLiteral("𠀀").repeated(100)
        << QStringLiteral("a") + QStringLiteral("𠀀").repeated((Print_Name_Bytes - 1) / 4) + QStringLiteral(".pdf");
    QTest::newRow("a name of nothing is the dialog's own") << QString() << QStringLiteral("print.pdf");
}

void Tst_Print_File_Name::file_names()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(Print_File_Name(name), file);
    // The four bytes on top are the suffix ".pdf".
    QVERIFY(Print_File_Name(name).toUtf8().size() <= Print_Name_Bytes + 4);
}

QTEST_GUILESS_MAIN(Tst_Print_File_Name)
#include "tst_print_file_name.moc"
