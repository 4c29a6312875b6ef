#include "import_plan.h"

#include "change_tracking.h"
#include "gbk_text.h"
#include "lib_rewrite.h"
#include "line_cutter.h"
#include "open_problem.h"
#include "progress.h"
#include "visible_text.h"

#include <QHash>

namespace {

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString Where(const Source_Poem &poem)
{
    return QStringLiteral("poem %1 at %2 (%3 by %4)")
        .arg(QString::number(poem.Number), poem.Place, Quoted(poem.Fields.Title), Quoted(poem.Fields.Author));
}

// A control character other than the tab in a one-line field: the
// programs list these fields, and lylib prints them, where such a
// character would move the cursor, ring or retitle a terminal.
QString Control_Refusal(const Poem_Fields &f)
{
    const std::pair<QString, const QString *> fields[] = {{QStringLiteral("category"), &f.Cat},
                                                          {QStringLiteral("title"), &f.Title},
                                                          {QStringLiteral("author"), &f.Author}};
    for (const auto &[name, text] : fields) {
        const QChar c = First_Control(*text);
        if (!c.isNull())
            return QStringLiteral("the %1 holds the control character %2 (%3), which no %1 may hold")
                .arg(name, Code_Point(c.unicode()), Visible_Text(QString(c)));
    }
    return QString();
}

} // namespace

Import_Plan Plan_Import(QByteArrayView indexed, const Lib_Index &index, const QList<Source_Poem> &poems,
                        const QString &cat_override, Progress *progress)
{
    Import_Plan plan;
    // The insertions of the poems in existing categories, in source order,
    // then those of each new category, one group after another.
    QList<Lib_Insertion> insertions;
    QList<QList<Lib_Insertion>> new_cats;
    QHash<QString, qsizetype> group_of;
    QHash<QString, qsizetype> new_cat_of;
    for (const Source_Poem &poem : poems) {
        if (progress)
            progress->Step("checking poem", poem.Number, poems.size());
        Poem_Fields fields = poem.Fields;
        if (!cat_override.isEmpty())
            fields.Cat = cat_override;
        QStringList reasons = poem.Faults;
        QString text_refusal = Text_Refusal(fields);
        if (!text_refusal.isEmpty() && fields.Cat.isEmpty())
            text_refusal += QStringLiteral(" (the source gives the poem no category; --category gives one)");
        if (!text_refusal.isEmpty())
            reasons.append(text_refusal);
        else if (const QString control = Control_Refusal(fields); !control.isEmpty())
            reasons.append(control);
        for (const QString &reason : reasons)
            plan.Refusals.append(Where(poem) + QStringLiteral(": ") + reason);
        if (!reasons.isEmpty())
            continue;

        // Placed as the manager places a new poem.
        Manager_State state;
        state.Cur_Index = index.Last_Poem + 1;
        Collect_Edits(state, fields, index);
        Place_Edit(state, index);
        const Rewrite_Plan &one = state.Plan;
        const QString line = QStringLiteral("%1 (%2)").arg(fields.Title, fields.Author);
        const auto group = group_of.constFind(fields.Cat);
        if (group != group_of.cend()) {
            plan.Groups[*group].Poems.append(line);
        } else {
            group_of.insert(fields.Cat, plan.Groups.size());
            plan.Groups.append(Import_Group{fields.Cat, one.New_Cat, {line}});
        }
        if (!one.New_Cat) {
            insertions.append(Lib_Insertion{one.Insert_Pos, false, fields});
            continue;
        }
        // A new category's header goes in front of its first poem only.
        if (!new_cat_of.contains(fields.Cat)) {
            new_cat_of.insert(fields.Cat, new_cats.size());
            new_cats.append(QList<Lib_Insertion>());
        }
        QList<Lib_Insertion> &cat = new_cats[new_cat_of.value(fields.Cat)];
        cat.append(Lib_Insertion{one.Insert_Pos, cat.isEmpty(), fields});
    }
    for (const QList<Lib_Insertion> &cat : new_cats)
        insertions += cat;

    const Lib_Counts before = Count_Lib(indexed);
    plan.Poems_Before = before.Poems;
    if (!plan.Refusals.isEmpty())
        return plan;
    if (progress)
        progress->Step("composing the library", 0, 1);
    Compose_Lib(indexed, End_Mark, insertions, &plan.New_Bytes);
    // Refused before anything is written: no program would open the result.
    if (plan.New_Bytes.size() > Max_Lib_Bytes) {
        plan.Refusals.append(QStringLiteral("the library would hold %1 bytes, more than the %2 bytes the programs "
                                            "read, so none of them could open it")
                                 .arg(QString::number(plan.New_Bytes.size()), QString::number(Max_Lib_Bytes)));
        plan.New_Bytes.clear();
        return plan;
    }
    plan.Poems_After = Count_Lib(plan.New_Bytes).Poems;
    return plan;
}
