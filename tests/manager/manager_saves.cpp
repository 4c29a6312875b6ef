/*
 * Builds the library's bytes before and after a user's change, and makes that change by working
 * the controls of a Manager_Window. Both versions are put together from the same blocks of lines,
 * so a test can compare the file on disk byte for byte. The checks then read the window, the
 * prompts it showed and the directory, and the last one opens a new window on that directory and
 * saves once more.
 */
#include "manager_saves.h"
#include "controls.h"
#include "expected_texts.h"

#include "lib_fixture.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "shown_poem.h"
#include "whole_files.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString New_Title = QStringLiteral("新题");
const QStringList H5{"[五言绝句]"};
const QStringList P0{"<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/李白的名作", "\\"};
const QStringList H7{"[七言绝句]"};
const QStringList P2{"<早发白帝城>", "(李白)", "朝辞白帝彩云间", "/注一", "注二", "\\"};

QStringList Poem_1(const QString &title)
{
    return {"<" + title + ">", "(孟浩然)", "春眠不觉晓", "处处闻啼鸟", "/", "\\"};
}

// Enough poems after the named ones that the library is some 10 KB.
QStringList More_Poems()
{
    QStringList lines;
    for (int k = 0; k < 100; ++k)
        lines << QStringLiteral("<江雪%1>").arg(k) << "(柳宗元)"
              << "千山鸟飞绝"
              << "万径人踪灭"
              << "孤舟蓑笠翁"
              << "独钓寒江雪"
              << "/"
              << "\\";
    return lines;
}

} // namespace

QByteArray Lib_Before()
{
    return Gbk_Lines(H5 + P0 + Poem_1("春晓") + H7 + P2 + More_Poems());
}

// Poem 1 stands second in its category on purpose: a retitle therefore also moves it ahead of P0,
// while a delete leaves the order of the others alone.
QByteArray Lib_After(User_Change change)
{
    // A saved poem becomes the first of its category.
    if (change == User_Change::Retitle)
        return Gbk_Lines(H5 + Poem_1(New_Title) + P0 + H7 + P2 + More_Poems());
    return Gbk_Lines(H5 + P0 + H7 + P2 + More_Poems());
}

// The window must be showing poem 0, as the one click on Down_Com is what leads to poem 1.
void Make_Change(Manager_Window &w, Scripted_Prompter &prompter, User_Change change)
{
    Control<QPushButton>(w, "Down_Com")->click();
    if (change == User_Change::Retitle) {
        Control<QLineEdit>(w, "Bt_Text")->setText(New_Title);
        Control<QPushButton>(w, "Save_Com")->click();
    } else {
        // The answer has to be there before the click, because click() runs the connected slots
        // before it returns.
        prompter.m_Answers = {QMessageBox::Yes};
        Control<QPushButton>(w, "Del_Com")->click();
    }
}

void Check_Change_Kept(const Manager_Window &w, User_Change change)
{
    QCOMPARE(Shown_Poem_Of(w), 1);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(),
             change == User_Change::Retitle ? New_Title : QStringLiteral("春晓"));
}

QStringList Error_Texts(const Scripted_Prompter &prompter)
{
    QStringList texts;
    for (const Prompt &p : prompter.m_Shown) {
        // Other prompts, such as the question before a delete, are left out.
        if (p.m_Title == Error_Box_Title)
            texts << p.m_Text;
    }
    return texts;
}

QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// A failed QVERIFY or QCOMPARE leaves only this function, so a caller that goes on has to ask
// QTest whether the test has failed.
void Check_Next_Start(const QString &dir)
{
    const QString lib_path = QDir(dir).filePath("Ly.lib");
    const QByteArray before = File_Bytes(lib_path);
    Scripted_Prompter prompter;
    Manager_Window w(dir, prompter);
    QVERIFY(w.Load_Library());
    // The title is read, not assumed: after a saved retitle poem 0 is 新题, otherwise 静夜思.
    const QString title = Control<QLineEdit>(w, "Bt_Text")->text();
    QVERIFY(!title.isEmpty());

    Control<QLineEdit>(w, "Bt_Text")->setText(title + "再");
    Control<QPushButton>(w, "Save_Com")->click();
    QCOMPARE(Error_Texts(prompter), QStringList());
    QCOMPARE(Entries(dir), Lib_Files);
    // Poem 0 is the first of its category: it is rewritten where it stood.
    QByteArray expected = before;
    const QByteArray old_line = Gbk_Lines({"<" + title + ">"});
    // The first match is poem 0's own title line, and only that one is replaced.
    const qsizetype at = expected.indexOf(old_line);
    QVERIFY(at >= 0);
    expected.replace(at, old_line.size(), Gbk_Lines({"<" + title + "再>"}));
    QCOMPARE(File_Bytes(lib_path), expected);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), title + "再");
}
