/*
 * Gathers what is known of one poet and shows it in a dialog. Poets_Beside reads the poets from
 * the file that belongs to a library, Facts_Of joins them with the library's index into a
 * Poet_Facts already in the wanted script, and Poet_Page only displays those facts. A missing
 * file, life or poem leads to an empty value on this path, which the dialog words as a sentence or
 * a greyed button.
 */
#include "poet_page.h"

#include "regular_file.h"
#include "script_fold.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>

Poet_Facts Facts_Of(const QString &author, const QList<Poet> &poets, const Lib_Index &index, Page_Script script,
                    const Script_Converter &converter)
{
    Poet_Facts facts;
    facts.m_Name = converter.Convert(author, script);
    const Poet *found = nullptr;
    // The exact name is sought through the whole list before any folded one, so a poet whose name
    // merely folds alike cannot win by standing earlier.
    for (const Poet &poet : poets) {
        if (poet.m_Name == author) {
            found = &poet;
            break;
        }
    }
    if (!found) {
        const QString folded = Fold_Text(author);
        for (const Poet &poet : poets) {
            if (Fold_Text(poet.m_Name) == folded) {
                found = &poet;
                break;
            }
        }
    }
    if (found)
        facts.m_Life = converter.Convert(found->m_Life, script);
    // Poems are matched by the exact author, even when the life was found by the folded name. The
    // numbers kept are positions in the index, in ascending order.
    for (int i = 0; i < index.Poem_Count(); ++i) {
        if (index.m_Effective_Author[i] == author)
            facts.m_Poems.append(i);
    }
    return facts;
}

QList<Poet> Poets_Beside(const QString &lib_path)
{
    // Larger than the data set's lives of every dynasty together.
    constexpr qint64 Max_Poets_Bytes = qint64(256) * 1024 * 1024;
    QByteArray bytes;
    Open_Problem problem;
    QList<Poet> poets;
    // A file that cannot be read gives an empty list without a message; the reason in problem is
    // not passed on.
    if (!Read_Regular_File(Poets_Path(lib_path), Max_Poets_Bytes, &bytes, &problem))
        return poets;
    QList<Poets_Problem> problems;
    // The message names the first problem only; value(0) gives a default entry should the list be
    // empty.
    if (!Read_Poets(bytes, &poets, &problems)) {
        // The sound lines still serve; lylib check names the others.
        const QString line = QStringLiteral("lyview: the poets file %1 is damaged at line %2; the poets of its sound "
                                            "lines are shown.\n")
                                 .arg(Poets_Path(lib_path))
                                 .arg(problems.value(0).m_Line);
        std::fputs(line.toLocal8Bit().constData(), stderr);
    }
    return poets;
}

Poet_Page::Poet_Page(const Poet_Facts &facts, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Poet_Page"));
    setWindowTitle(facts.m_Name);
    auto *layout = new QVBoxLayout(this);

    auto *name = new QLabel(facts.m_Name, this);
    name->setObjectName(QStringLiteral("Poet_Name"));
    QFont large = name->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    name->setFont(large);
    layout->addWidget(name);

    // The life is empty both for a poet not found and for one listed without a life, so one
    // sentence serves for both.
    auto *life = new QLabel(facts.m_Life.isEmpty() ? QStringLiteral("资料中没有这位诗人的生平。") : facts.m_Life, this);
    life->setObjectName(QStringLiteral("Poet_Life"));
    life->setWordWrap(true);
    // Without this QLabel guesses the format, and a life that looks like markup would be rendered
    // as such.
    life->setTextFormat(Qt::PlainText);
    life->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    life->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(life);
    // Lets the label follow the width of the scroll area, so a long life wraps and scrolls
    // downwards only as needed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    const QString count = facts.m_Poems.isEmpty() ? QStringLiteral("本库没有这位诗人的诗。")
                                                  : QStringLiteral("本库收其诗%1首。").arg(facts.m_Poems.size());
    auto *poem_count = new QLabel(count, this);
    poem_count->setObjectName(QStringLiteral("Poet_Count"));
    layout->addWidget(poem_count);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *poems = buttons->addButton(QStringLiteral("诗作"), QDialogButtonBox::AcceptRole);
    poems->setObjectName(QStringLiteral("Poet_Poems"));
    poems->setEnabled(!facts.m_Poems.isEmpty());
    QPushButton *close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Poet_Close"));
    // Marks that the dialog was closed to see the poems, which closing it otherwise leaves unset.
    connect(poems, &QPushButton::clicked, this, [this] { m_Poems_Asked = true; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 320);
}
