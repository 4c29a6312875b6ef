#include "about_dialog.h"
#include "edit_state.h"
#include "find_state.h"
#include "lib_fixture.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "search_dialog.h"
#include "search_driving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using Manager::Frm_LyXX;

namespace {

// Nine poems in four categories whose library order is not their sorted
// order, by five authors whose pinyin order is 杜甫, 李白, 李商隐, 王维,
// 张继; 张继 comes last and has one poem, the last one. Two poems share
// the title 无题.
const QStringList Anthology{
    "[七言绝句]",
    "<送元二使安西>", "(王维)", "渭城朝雨浥轻尘，", "客舍青青柳色新。", "/", "\\",
    "<早发白帝城>", "(李白)", "朝辞白帝彩云间，", "/", "\\",
    "<无题>", "(李商隐)", "相见时难别亦难，", "/", "\\",
    "[五言绝句]",
    "<静夜思>", "(李白)", "床前明月光，", "疑是地上霜。", "/", "\\",
    "<鹿柴>", "(王维)", "空山不见人，", "/", "\\",
    "[五言律诗]",
    "<春望>", "(杜甫)", "国破山河在，", "/", "\\",
    "<山居秋暝>", "(王维)", "明月松间照，", "/", "\\",
    "<无题>", "(李商隐)", "昨夜星辰昨夜风，", "/", "\\",
    "[乐府]",
    "<枫桥夜泊>", "(张继)", "月落乌啼霜满天，", "/", "\\",
};

const QStringList All_Titles{"送元二使安西", "早发白帝城", "无题", "静夜思", "鹿柴",
                             "春望", "山居秋暝", "无题", "枫桥夜泊"};

// The poem the main window shows before the dialog opens.
constexpr qint16 Shown_Poem = 4;

// Runs one step of a script as the user would: a step of Search_Step;
// "down", the arrow key in the list; or "unselected double-click", the
// list's double-click reaching the dialog while no entry is selected.
void Step(Frm_LyXX &d, const QString &step)
{
    const QString verb = step.section(u' ', 0, 0);
    const QString arg = step.section(u' ', 1);
    if (verb == u"down") {
        d.List1->setFocus();
        QTest::keyClick(d.List1, Qt::Key_Down);
    } else if (verb == u"unselected")
        d.List1_DblClick();
    else if (!Search_Step(d, d.List1, verb, arg))
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

// The manager's state around the dialog: its library, criteria and the
// poem in the fields.
struct Program : Scanned_Library
{
    explicit Program(const QStringList &lines = Anthology) : Scanned_Library(lines)
    {
        Edit.Cur_Index = Shown_Poem;
    }

    Find_State Find;
    Manager_State Edit;
};

// The manager's main window on the anthology, shown.
struct Window
{
    Window() : Fixture(Lib_Fixture::From_Lines(Anthology)), W(Fixture.Dir(), Prompter) {}

    bool Start()
    {
        if (!W.Form_Load())
            return false;
        W.show();
        return QTest::qWaitForWindowActive(&W);
    }

    // Opens the search dialog from "查找", runs the script in it and makes
    // sure that it has closed. True when the script closed it.
    bool Find_With(const QStringList &script)
    {
        bool closed = false;
        While_Open<Frm_LyXX>(W.Command1, [&](Frm_LyXX &d) {
            for (const QString &step : script)
                Step(d, step);
            closed = d.isHidden();
            d.reject();
        });
        return closed;
    }

    // Main window steps: "field=text" sets a field as typed, or a button.
    void Run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QString field = step.section(u'=', 0, 0);
            const QString text = step.section(u'=', 1);
            if (step == u"new")
                W.New_Com->click();
            else if (step == u"save")
                W.Save_Com->click();
            else if (step == u"delete")
                W.Del_Com->click();
            else if (field == u"title")
                W.Bt_Text->setText(text);
            else if (field == u"author")
                W.Zz_Com->setEditText(text);
            else if (field == u"body")
                W.Sz_Text->setPlainText(text);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    Lib_Fixture Fixture;
    Scripted_Prompter Prompter;
    LyEdit W;
};

} // namespace

class Tst_Manager_Search : public QObject
{
    Q_OBJECT

private slots:
    void first_opening();
    void window();
    void layout_data();
    void layout();
    void tab_order();
    void keys_close_nothing_data();
    void keys_close_nothing();
    void criteria_data();
    void criteria();
    void ok_button_data();
    void ok_button();
    void choosing_data();
    void choosing();
    void reopening_restores_data();
    void reopening_restores();
    void restored_positions_data();
    void restored_positions();
    void empty_library();
    void main_window_after_closing_data();
    void main_window_after_closing();
    void after_a_rewrite_data();
    void after_a_rewrite();
    void about_box_from_the_heart_button();
};

void Tst_Manager_Search::first_opening()
{
    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QCOMPARE(Items(d.Combo1), (QStringList{"", "杜甫", "李白", "李商隐", "王维", "张继"}));
    QCOMPARE(Items(d.Combo2), (QStringList{"", "七言绝句", "五言绝句", "五言律诗", "乐府"}));
    QCOMPARE(d.Combo1->currentIndex(), 0);
    QCOMPARE(d.Combo2->currentIndex(), 0);
    QVERIFY(d.Text1->text().isEmpty());
    QVERIFY(d.Text2->text().isEmpty());
    QCOMPARE(Titles(d.List1), All_Titles);
    QVERIFY(d.List1->selectedItems().isEmpty());
    QVERIFY(!d.Ok_Com->isEnabled());
    QVERIFY(d.No_Com->isEnabled());
    QCOMPARE(int(p.Find.Last_Hit), 8);
    QCOMPARE(int(p.Edit.Cur_Index), int(Shown_Poem));
}

void Tst_Manager_Search::window()
{
    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QCOMPARE(d.objectName(), QStringLiteral("frmLyXX"));
    QCOMPARE(d.windowTitle(), QStringLiteral("唐诗查询"));
    QCOMPARE(d.size(), QSize(358, 238));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(d.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32),
                                                         QSize(48, 48), QSize(64, 64), QSize(128, 128),
                                                         QSize(256, 256)}));
    QCOMPARE(d.List1->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!d.Combo1->isEditable());
    QVERIFY(!d.Combo2->isEditable());
    const QList<QPushButton *> buttons = d.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    for (QPushButton *button : buttons)
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
}

void Tst_Manager_Search::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("song_font");
    QTest::addColumn<QString>("accessible");

    QTest::newRow("results") << "List1" << QRect(16, 8, 207, 130) << "" << true << "查询结果";
    QTest::newRow("author label") << "Label4" << QRect(248, 16, 49, 17) << "作者：" << false << "作者：";
    QTest::newRow("authors") << "Combo1" << QRect(248, 32, 81, 22) << "" << true << "作者：";
    QTest::newRow("category label") << "Label5" << QRect(248, 64, 41, 17) << "格律：" << false << "格律：";
    QTest::newRow("categories") << "Combo2" << QRect(248, 80, 81, 22) << "" << true << "格律：";
    QTest::newRow("ok") << "Ok_Com" << QRect(248, 136, 81, 33) << "确定" << false << "确定";
    QTest::newRow("title label") << "Label2" << QRect(16, 160, 41, 17) << "标题:" << true << "标题:";
    QTest::newRow("title box") << "Text1" << QRect(64, 160, 157, 20) << "" << true << "标题:";
    QTest::newRow("cancel") << "No_Com" << QRect(248, 184, 81, 33) << "取消" << false << "取消";
    QTest::newRow("text label") << "Label3" << QRect(16, 200, 41, 17) << "诗句:" << true << "诗句:";
    QTest::newRow("text box") << "Text2" << QRect(64, 200, 158, 18) << "" << true << "诗句:";
}

void Tst_Manager_Search::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(bool, song_font);
    QFETCH(QString, accessible);

    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    auto *control = d.findChild<QWidget *>(name);
    QVERIFY(control);
    Compare_Control(control, place, text, song_font, accessible);
}

void Tst_Manager_Search::tab_order()
{
    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QCOMPARE(Tab_Order(d.List1), (QStringList{"List1", "Combo1", "Combo2", "Text1", "Text2", "Ok_Com", "No_Com"}));
}

void Tst_Manager_Search::keys_close_nothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("escape in the list") << int(Qt::Key_Escape) << "List1";
    QTest::newRow("escape in a text box") << int(Qt::Key_Escape) << "Text2";
    QTest::newRow("escape on 取消") << int(Qt::Key_Escape) << "No_Com";
    QTest::newRow("enter in the list") << int(Qt::Key_Return) << "List1";
    QTest::newRow("enter in a text box") << int(Qt::Key_Return) << "Text1";
    QTest::newRow("enter on 确定") << int(Qt::Key_Return) << "Ok_Com";
}

void Tst_Manager_Search::keys_close_nothing()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QVERIFY(Show_And_Run(d, {"click 2"}, Step));
    QVERIFY(d.Ok_Com->isEnabled());
    auto *target = d.findChild<QWidget *>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(d.isVisible());
    QCOMPARE(int(p.Edit.Cur_Index), int(Shown_Poem));
}

void Tst_Manager_Search::criteria_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("find_cat");
    QTest::addColumn<int>("find_author");
    QTest::addColumn<QString>("author_text");

    QTest::newRow("author") << QStringList{"author 王维"} << QStringList{"送元二使安西", "鹿柴", "山居秋暝"} << 0 << 4
                            << "王维";
    QTest::newRow("author, then the empty entry") << QStringList{"author 王维", "author "} << All_Titles << 0 << 0 << "";
    QTest::newRow("category") << QStringList{"cat 2"} << QStringList{"静夜思", "鹿柴"} << 2 << 0 << "";
    QTest::newRow("last category") << QStringList{"cat 4"} << QStringList{"枫桥夜泊"} << 4 << 0 << "";
    QTest::newRow("category, then the empty entry") << QStringList{"cat 3", "cat 0"} << All_Titles << 0 << 0 << "";
    QTest::newRow("category and author") << QStringList{"cat 3", "author 王维"} << QStringList{"山居秋暝"} << 3 << 4
                                         << "王维";
    QTest::newRow("equal titles are two entries") << QStringList{"title 无题"} << QStringList{"无题", "无题"} << 0 << 0
                                                  << "";
    QTest::newRow("text, each commit filters") << QStringList{"line 明"} << QStringList{"静夜思", "山居秋暝"} << 0 << 0
                                               << "";
    QTest::newRow("text, a second commit narrows") << QStringList{"line 明", "line 月松"} << QStringList{"山居秋暝"} << 0
                                                   << 0 << "";
    QTest::newRow("text, erasing widens again") << QStringList{"line 明", "line 月松", "erase line", "erase line"}
                                                << QStringList{"静夜思", "山居秋暝"} << 0 << 0 << "";
    QTest::newRow("title typed and erased") << QStringList{"title 山", "erase title"} << All_Titles << 0 << 0 << "";
    QTest::newRow("nothing matches") << QStringList{"author 杜甫", "line 明月"} << QStringList{} << 0 << 1 << "杜甫";
}

void Tst_Manager_Search::criteria()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, titles);
    QFETCH(int, find_cat);
    QFETCH(int, find_author);
    QFETCH(QString, author_text);

    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QVERIFY(Show_And_Run(d, script, Step));
    QCOMPARE(Titles(d.List1), titles);
    QCOMPARE(int(p.Find.Find_Cat), find_cat);
    QCOMPARE(int(p.Find.Find_Author), find_author);
    QCOMPARE(p.Find.Find_Author_Text, author_text);
    QCOMPARE(p.Find.Find_Title, d.Text1->text());
    QCOMPARE(p.Find.Find_Line, d.Text2->text());
    QVERIFY(!d.Ok_Com->isEnabled());
}

void Tst_Manager_Search::ok_button_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("nothing clicked") << QStringList{} << false;
    QTest::newRow("an entry clicked") << QStringList{"click 3"} << true;
    QTest::newRow("another entry clicked") << QStringList{"click 3", "click 5"} << true;
    QTest::newRow("an entry reached with the arrow key") << QStringList{"down"} << true;
    QTest::newRow("Ctrl+click takes the selection off") << QStringList{"click 3", "ctrl 3"} << false;
    QTest::newRow("an author chosen") << QStringList{"click 3", "author 李白"} << false;
    QTest::newRow("a category chosen") << QStringList{"click 3", "cat 3"} << false;
    QTest::newRow("a title typed") << QStringList{"click 0", "title 无"} << false;
    QTest::newRow("a character erased") << QStringList{"line 明", "click 0", "erase line"} << false;
    QTest::newRow("a text nothing matches") << QStringList{"click 0", "line 无此句"} << false;
    QTest::newRow("clicked again after a refill") << QStringList{"click 3", "cat 3", "click 1"} << true;
}

void Tst_Manager_Search::ok_button()
{
    QFETCH(QStringList, script);
    QFETCH(bool, enabled);

    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QVERIFY(Show_And_Run(d, script, Step));
    QCOMPARE(d.Ok_Com->isEnabled(), enabled);
    QCOMPARE(d.List1->selectedItems().size(), enabled ? 1 : 0);
    QVERIFY(d.No_Com->isEnabled());
}

void Tst_Manager_Search::choosing_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("cur_index");
    QTest::addColumn<bool>("closed");

    QTest::newRow("确定 on a hit") << QStringList{"author 王维", "click 2", "press 确定"} << 6 << true;
    QTest::newRow("确定 on the last poem") << QStringList{"click 8", "press 确定"} << 8 << true;
    QTest::newRow("double-click") << QStringList{"cat 2", "double 0"} << 3 << true;
    QTest::newRow("the first of two equal titles") << QStringList{"title 无题", "click 0", "press 确定"} << 2 << true;
    QTest::newRow("the second of two equal titles") << QStringList{"title 无题", "double 1"} << 7 << true;
    QTest::newRow("取消 after a click") << QStringList{"cat 2", "click 1", "press 取消"} << int(Shown_Poem) << true;
    QTest::newRow("close box after a click") << QStringList{"click 1", "close"} << int(Shown_Poem) << true;
    QTest::newRow("disabled 确定 does nothing") << QStringList{"press 确定"} << int(Shown_Poem) << false;
    QTest::newRow("double-click without a selected entry")
        << QStringList{"click 1", "ctrl 1", "unselected double-click"} << int(Shown_Poem) << false;
    QTest::newRow("double-click reaching an empty list")
        << QStringList{"line 无此句", "unselected double-click"} << int(Shown_Poem) << false;
}

void Tst_Manager_Search::choosing()
{
    QFETCH(QStringList, script);
    QFETCH(int, cur_index);
    QFETCH(bool, closed);

    Program p;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QVERIFY(Show_And_Run(d, script, Step));
    QCOMPARE(int(p.Edit.Cur_Index), cur_index);
    QCOMPARE(d.isHidden(), closed);
}

void Tst_Manager_Search::reopening_restores_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("取消") << "press 取消";
    QTest::newRow("close box") << "close";
    QTest::newRow("确定") << "press 确定";
    QTest::newRow("double-click") << "double 0";
}

void Tst_Manager_Search::reopening_restores()
{
    QFETCH(QString, closing);
    Program p;
    {
        Frm_LyXX d(p.Library, p.Find, p.Edit);
        const QStringList script{"cat 3", "author 王维", "title 山", "line 明月", "click 0", closing};
        QVERIFY(Show_And_Run(d, script, Step));
        QVERIFY(d.isHidden());
    }
    Frm_LyXX again(p.Library, p.Find, p.Edit);
    QCOMPARE(again.Combo2->currentIndex(), 3);
    QCOMPARE(again.Combo1->currentText(), QStringLiteral("王维"));
    QCOMPARE(again.Text1->text(), QStringLiteral("山"));
    QCOMPARE(again.Text2->text(), QStringLiteral("明月"));
    QCOMPARE(Titles(again.List1), QStringList{"山居秋暝"});
    QVERIFY(again.List1->selectedItems().isEmpty());
    QVERIFY(!again.Ok_Com->isEnabled());
    QCOMPARE(int(p.Find.Find_Author), 4);
    QCOMPARE(p.Find.Find_Author_Text, QStringLiteral("王维"));
}

// What opening makes of stored criteria: the author text always comes
// from the entry at the stored position, and a position past the end of
// its list falls back to the empty entry.
void Tst_Manager_Search::restored_positions_data()
{
    QTest::addColumn<int>("author");
    QTest::addColumn<QString>("author_text");
    QTest::addColumn<int>("cat");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shown_author");
    QTest::addColumn<QString>("shown_author_text");
    QTest::addColumn<int>("shown_cat");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("the text of the entry at the position, not the one stored")
        << 2 << "王维" << 0 << "" << 2 << "李白" << 0 << QStringList{"早发白帝城", "静夜思"};
    QTest::newRow("the last author") << 5 << "张继" << 0 << "" << 5 << "张继" << 0 << QStringList{"枫桥夜泊"};
    QTest::newRow("author one past the end") << 6 << "张继" << 0 << "" << 0 << "" << 0 << All_Titles;
    QTest::newRow("author far past the end") << 150 << "张继" << 0 << "" << 0 << "" << 0 << All_Titles;
    QTest::newRow("category one past the end") << 0 << "" << 5 << "" << 0 << "" << 0 << All_Titles;
    QTest::newRow("both past the end, the title kept")
        << 9 << "张继" << 7 << "无题" << 0 << "" << 0 << QStringList{"无题", "无题"};
}

void Tst_Manager_Search::restored_positions()
{
    QFETCH(int, author);
    QFETCH(QString, author_text);
    QFETCH(int, cat);
    QFETCH(QString, title);
    QFETCH(int, shown_author);
    QFETCH(QString, shown_author_text);
    QFETCH(int, shown_cat);
    QFETCH(QStringList, titles);

    Program p;
    p.Find.Find_Author = qint16(author);
    p.Find.Find_Author_Text = author_text;
    p.Find.Find_Cat = qint16(cat);
    p.Find.Find_Title = title;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    QCOMPARE(d.Combo1->currentIndex(), shown_author);
    QCOMPARE(d.Combo2->currentIndex(), shown_cat);
    QCOMPARE(int(p.Find.Find_Author), shown_author);
    QCOMPARE(p.Find.Find_Author_Text, shown_author_text);
    QCOMPARE(int(p.Find.Find_Cat), shown_cat);
    QCOMPARE(Titles(d.List1), titles);
    QVERIFY(!d.Ok_Com->isEnabled());
}

void Tst_Manager_Search::empty_library()
{
    Program p(QStringList{"[七言]"});
    p.Find.Find_Author = 3;
    p.Find.Find_Cat = 4;
    Frm_LyXX d(p.Library, p.Find, p.Edit);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(Items(d.Combo1), QStringList{""});
    QCOMPARE(Items(d.Combo2), (QStringList{"", "七言"}));
    QCOMPARE(int(p.Find.Find_Author), 0);
    QCOMPARE(int(p.Find.Find_Cat), 0);
    QCOMPARE(d.List1->count(), 0);
    Step(d, "unselected double-click");
    Step(d, "press 确定");
    QVERIFY(d.isVisible());
    Step(d, "press 取消");
    QVERIFY(d.isHidden());
    QCOMPARE(int(p.Edit.Cur_Index), int(Shown_Poem));
}

void Tst_Manager_Search::main_window_after_closing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("cur_index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    QTest::newRow("确定 shows the chosen poem")
        << QStringList{} << QStringList{"author 杜甫", "click 0", "press 确定"} << 5 << "春望" << "国破山河在，";
    QTest::newRow("double-click shows the chosen poem")
        << QStringList{} << QStringList{"cat 4", "double 0"} << 8 << "枫桥夜泊" << "月落乌啼霜满天，";
    QTest::newRow("the first 无题 opens its own poem")
        << QStringList{} << QStringList{"title 无题", "click 0", "press 确定"} << 2 << "无题" << "相见时难别亦难，";
    QTest::newRow("the second 无题 opens its own poem")
        << QStringList{} << QStringList{"title 无题", "click 1", "press 确定"} << 7 << "无题" << "昨夜星辰昨夜风，";
    QTest::newRow("取消 after editing shows the stored poem again")
        << QStringList{"title=改过的题", "author=无名氏", "body=改过的诗句"} << QStringList{"click 3", "press 取消"} << 0
        << "送元二使安西" << "渭城朝雨浥轻尘，\n客舍青青柳色新。";
    QTest::newRow("close box after editing shows the stored poem again")
        << QStringList{"title=改过的题"} << QStringList{"close"} << 0 << "送元二使安西"
        << "渭城朝雨浥轻尘，\n客舍青青柳色新。";
    QTest::newRow("a choice drops unsaved edits without asking")
        << QStringList{"body=改过的诗句"} << QStringList{"author 张继", "click 0", "press 确定"} << 8 << "枫桥夜泊"
        << "月落乌啼霜满天，";
    QTest::newRow("new, then 取消: the last poem")
        << QStringList{"new", "title=新诗"} << QStringList{"press 取消"} << 8 << "枫桥夜泊" << "月落乌啼霜满天，";
}

void Tst_Manager_Search::main_window_after_closing()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, script);
    QFETCH(int, cur_index);
    QFETCH(QString, title);
    QFETCH(QString, body);

    Window m;
    QVERIFY(m.Start());
    const QByteArray library = m.Fixture.Bytes();
    m.Run(before);
    QVERIFY(m.Find_With(script));
    QCOMPARE(int(m.W.Edit.Cur_Index), cur_index);
    QCOMPARE(m.W.Bt_Text->text(), title);
    QCOMPARE(m.W.Sz_Text->toPlainText(), body);
    QVERIFY(m.Prompter.Shown.isEmpty());
    QCOMPARE(m.Fixture.Bytes(), library);
    // The fields hold the stored poem again: moving on asks nothing.
    m.W.Up_Com->click();
    QVERIFY(m.Prompter.Shown.isEmpty());
}

// The stored positions meet the lists of the rewritten library unchanged.
void Tst_Manager_Search::after_a_rewrite_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("between");
    QTest::addColumn<int>("find_author");
    QTest::addColumn<QString>("author_text");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("the last author's only poem deleted: past the end, the empty entry")
        << QStringList{"author 张继", "click 0", "press 确定"} << QStringList{"delete"} << 0 << ""
        << All_Titles.mid(0, 8);
    QTest::newRow("an author added before it: the position names the one before")
        << QStringList{"author 李商隐", "press 取消"} << QStringList{"author=白居易", "save"} << 3 << "李白"
        << QStringList{"早发白帝城", "静夜思"};
}

void Tst_Manager_Search::after_a_rewrite()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, between);
    QFETCH(int, find_author);
    QFETCH(QString, author_text);
    QFETCH(QStringList, titles);

    Window m;
    QVERIFY(m.Start());
    QVERIFY(m.Find_With(first));
    m.Prompter.Answers = {QMessageBox::Yes};
    m.Run(between);
    const QByteArray rewritten = m.Fixture.Bytes();
    QVERIFY(rewritten != Gbk_Lines(Anthology));

    QStringList shown;
    QString combo_text;
    While_Open<Frm_LyXX>(m.W.Command1, [&](Frm_LyXX &d) {
        shown = Titles(d.List1);
        combo_text = d.Combo1->currentText();
        d.reject();
    });
    QCOMPARE(combo_text, author_text);
    QCOMPARE(shown, titles);
    QCOMPARE(int(m.W.Find.Find_Author), find_author);
    QCOMPARE(m.W.Find.Find_Author_Text, author_text);
}

void Tst_Manager_Search::about_box_from_the_heart_button()
{
    Window m;
    QVERIFY(m.Start());
    QString title;
    bool modal = false;
    While_Open<Frm_About>(m.W.Command5, [&](Frm_About &about) {
        title = about.windowTitle();
        modal = about.isModal() && about.parentWidget() == &m.W;
        QTest::keyClick(about.cmdOK, Qt::Key_Escape);
    });
    QCOMPARE(title, QStringLiteral("关于Lyrevale"));
    QVERIFY(modal);
    QVERIFY(!QApplication::activeModalWidget());
    // The main window goes on as it was.
    m.W.Down_Com->click();
    QCOMPARE(m.W.Bt_Text->text(), QStringLiteral("早发白帝城"));
}

QTEST_MAIN(Tst_Manager_Search)
#include "tst_manager_search.moc"
