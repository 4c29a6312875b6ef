/*
 * Drives the viewer's and the manager's search dialogs around the moment the fold becomes ready.
 * The data-driven test holds the workers back, enters one criterion, checks the waiting state,
 * then releases the workers and checks the answer. The other test lets the viewer's fold finish
 * before its dialog opens, then reads the count right after the commit, with no retry.
 */
#include "controls.h"
#include "find_state.h"
#include "held_workers.h"
#include "manager_search_dialog.h"
#include "search_criteria.h"
#include "search_driving.h"
#include "shown_viewer.h"
#include "viewer_search_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

enum class Dialog_Kind { Viewer, Manager };

} // namespace

// QFETCH and addColumn need the enum as a metatype, and the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Dialog_Kind)

class Tst_Search_Fold : public QObject
{
    Q_OBJECT

private slots:
    void waits_for_the_fold_data();
    void waits_for_the_fold();
    void viewer_folds_once_indexed();
};

void Tst_Search_Fold::waits_for_the_fold_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("count");
    // The first pair fixes the element type, with the name as a const char pointer, so the second
    // can be a plain braced list.
    for (const auto &[kind, name] : {std::pair{Dialog_Kind::Viewer, "viewer"}, {Dialog_Kind::Manager, "manager"}}) {
        QTest::addRow("%s: a line typed before the fold comes", name)
            << kind << "line 明月" << QStringList{"静夜思", "山居秋暝"} << "2 首";
        // Two poems bear this title, and both must be listed.
        QTest::addRow("%s: a title typed before the fold comes", name)
            << kind << "title 无题" << QStringList{"无题", "无题"} << "2 首";
        QTest::addRow("%s: an author chosen before the fold comes", name)
            << kind << "author 李白" << QStringList{"早发白帝城", "静夜思"} << "2 首";
    }
}

// The dialog opens at once with every title from the index while the fold
// is being made; a criterion that needs the fold says the search waits,
// under a busy cursor, and is answered when the fold comes.
void Tst_Search_Fold::waits_for_the_fold()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, step);
    QFETCH(QStringList, titles);
    QFETCH(QString, count);

    Scanned_Library lib(Nine_Poems);
    // Held before the dialog is made, so that the fold cannot arrive ahead of the checks on the
    // waiting state.
    Held_Workers workers;
    std::unique_ptr<QDialog> d;
    if (kind == Dialog_Kind::Viewer)
        d = std::make_unique<Viewer_Search_Dialog>(lib.m_Library, Find_State());
    else
        d = std::make_unique<Manager_Search_Dialog>(lib.m_Library, Find_State());
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    const auto *list = Control<QListView>(*d, "List1");
    const auto *hits = Control<QLabel>(*d, "Hit_Count");
    QCOMPARE(Titles(list), Nine_Titles);
    QCOMPARE(hits->text(), QStringLiteral("9 首"));

    // Splits at the first space: "author 李白" gives the verb "author" and the argument "李白".
    const QString verb = step.section(u' ', 0, 0);
    const QString arg = step.section(u' ', 1);
    if (verb == u"author")
        Control<QComboBox>(*d, "Combo1")->setCurrentIndex(Control<QComboBox>(*d, "Combo1")->findText(arg));
    else
        Commit(Control<QLineEdit>(*d, verb == u"title" ? "Text1" : "Text2"), arg);
    // Compared without a retry: the waiting text, the cursor and the emptied list must be there as
    // soon as the criterion is entered.
    QCOMPARE(hits->text(), Fold_Wait_Text);
    QCOMPARE(d->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(Titles(list), QStringList());

    workers.Release();
    // The answer comes some time after the release, so the count is polled; the list and the
    // cursor must be right by the time it is.
    QTRY_COMPARE(hits->text(), count);
    QCOMPARE(Titles(list), titles);
    QCOMPARE(d->cursor().shape(), Qt::ArrowCursor);
}

// The viewer makes the fold as soon as its index is there, before any
// search: the first keystroke is answered at once.
void Tst_Search_Fold::viewer_folds_once_indexed()
{
    Held_Workers workers;
    Shown_Viewer v(Gbk_Lines(Nine_Poems));
    QVERIFY(v.Show());
    workers.Release();
    Fold_Workers().waitForDone();
    // Carried out of the lambda and compared after the dialog closes: a failing QCOMPARE returns
    // from the function it stands in, and would skip d.reject().
    QString count;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(v.m_Window, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        Commit(Control<QLineEdit>(d, "Text2"), QStringLiteral("明月"));
        count = Control<QLabel>(d, "Hit_Count")->text();
        d.reject();
    });
    QCOMPARE(count, QStringLiteral("2 首"));
}

QTEST_MAIN(Tst_Search_Fold)
#include "tst_search_fold.moc"
