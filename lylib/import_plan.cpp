#include "import_plan.h"

#include "change_tracking.h"
#include "field_checks.h"
#include "gbk_text.h"
#include "import_repairs.h"
#include "in_parallel.h"
#include "lib_rewrite.h"
#include "open_problem.h"
#include "progress.h"
#include "script_fold.h"
#include "verse_form.h"
#include "visible_text.h"

#include <QHash>

namespace {

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString Where(const Source_Poem &poem)
{
    return QStringLiteral("%1: poem %2 at %3 (%4 by %5)")
        .arg(poem.m_File, QString::number(poem.m_Number), poem.m_Place, Quoted(poem.m_Fields.m_Title),
             Quoted(poem.m_Fields.m_Author));
}

// A control character other than the tab in a one-line field: the
// programs list these fields, and lylib prints them, where such a
// character would move the cursor, ring or retitle a terminal.
QString Control_Refusal(const Poem_Fields &f)
{
    const std::pair<QString, const QString *> fields[] = {{QStringLiteral("category"), &f.m_Cat},
                                                          {QStringLiteral("title"), &f.m_Title},
                                                          {QStringLiteral("author"), &f.m_Author}};
    for (const auto &[name, text] : fields) {
        const QChar c = First_Control(*text);
        if (!c.isNull())
            return QStringLiteral("the %1 holds the control character %2 (%3), which no %1 may hold")
                .arg(name, Code_Point(c.unicode()), Visible_Text(QString(c)));
    }
    return QString();
}

// What is decided about one poem on its own, before it is placed.
struct Prepared_Poem
{
    bool m_Punctuation_Only = false; // no poem: skipped
    bool m_Without_Cat = false; // refused: no category from the source or the options
    Poem_Fields m_Fields; // repaired, with the category it goes to
    QString m_Given; // the category the options give
    bool m_Own_Cat_Kept = false; // the source's own category won over Given
    QList<Repair> m_Repairs;
    QStringList m_Reasons; // why it is refused
    Import_Key m_Key; // Poem_Key of Fields
    Import_Key m_Folded_Key; // Folded_Poem_Key of Fields
};

Prepared_Poem Prepare_Poem(const Source_Poem &poem, const Import_Options &options)
{
    Prepared_Poem ready;
    if (poem.m_Faults.isEmpty() && Is_Punctuation_Only(poem.m_Fields.m_Body)) {
        ready.m_Punctuation_Only = true;
        return ready;
    }
    Poem_Fields &fields = ready.m_Fields;
    fields = poem.m_Fields;
    // The source's own category wins over what the options would give.
    ready.m_Given = options.m_By_Form ? Form_Name(Form_Of(fields.m_Body)) : options.m_Category;
    if (fields.m_Cat.isEmpty())
        fields.m_Cat = ready.m_Given;
    ready.m_Own_Cat_Kept = !ready.m_Given.isEmpty() && ready.m_Given != fields.m_Cat;
    ready.m_Repairs = Repair_Fields(&fields, options.m_Stand_In);
    ready.m_Reasons = poem.m_Faults;
    if (fields.m_Cat.isEmpty() && ready.m_Reasons.isEmpty()) {
        ready.m_Without_Cat = true;
        return ready;
    }
    const QString text_refusal = Text_Refusal(fields);
    if (!text_refusal.isEmpty())
        ready.m_Reasons.append(text_refusal);
    else if (const QString control = Control_Refusal(fields); !control.isEmpty())
        ready.m_Reasons.append(control);
    if (ready.m_Reasons.isEmpty()) {
        ready.m_Key = Poem_Key(fields);
        ready.m_Folded_Key = Folded_Poem_Key(fields);
    }
    return ready;
}

// Counts the repairs of a poem that is added, and names them for --verbose.
void Count_Repairs(const QList<Repair> &repairs, const QString &where, Import_Plan *plan)
{
    Import_Tally &tally = plan->m_Tally;
    bool stood_in = false;
    for (const Repair &repair : repairs) {
        plan->m_Details.append(where + QStringLiteral(": ") + repair.m_What);
        switch (repair.m_Kind) {
        case Repair_Kind::Lost_Title: ++tally.m_Lost_Titles; break;
        case Repair_Kind::Full_Width_Line: ++tally.m_Full_Width_Lines; break;
        case Repair_Kind::Stand_In:
            ++tally.m_Stand_Ins;
            stood_in = true;
            break;
        case Repair_Kind::Dropped_Format: ++tally.m_Dropped_Format; break;
        }
    }
    tally.m_Stood_In_Poems += stood_in ? 1 : 0;
}

} // namespace

size_t qHash(const Import_Key &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.m_Cat, key.m_Poem, key.m_Body);
}

Import_Key Folded_Poem_Key(const Poem_Fields &poem)
{
    return Import_Key{QString(QChar(0x1E)), Poem_Identity{Fold_Text(poem.m_Title), Fold_Text(poem.m_Author)},
                      Fold_Text(poem.m_Body)};
}

Import_Key Poem_Key(const Poem_Fields &poem)
{
    return Import_Key{poem.m_Cat, Poem_Identity{poem.m_Title, poem.m_Author}, poem.m_Body};
}

QSet<Import_Key> Poem_Keys(const Ly_Library &lib)
{
    QSet<Import_Key> keys;
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        if (const std::optional<Poem_Record> r = lib.Read_Poem(i)) {
            const Poem_Fields fields{r->m_Cat, r->m_Title, r->m_Author, r->m_Body, QString()};
            keys.insert(Poem_Key(fields));
            keys.insert(Folded_Poem_Key(fields));
        }
    }
    return keys;
}

Import_Plan Plan_Import(QByteArrayView indexed, const Lib_Index &index, const QSet<Import_Key> &in_library,
                        const QList<Source_Poem> &poems, const Import_Options &options, Progress *progress)
{
    Import_Plan plan;
    Import_Tally &tally = plan.m_Tally;
    QSet<Import_Key> seen = in_library;
    // The insertions of the poems in existing categories, in source order,
    // then those of each new category, one group after another.
    QList<Lib_Insertion> insertions;
    QList<QList<Lib_Insertion>> new_cats;
    QHash<QString, qsizetype> group_of;
    QHash<QString, qsizetype> new_cat_of;
    QList<const Source_Poem *> without_cat;
    if (progress)
        progress->Step("checking the poems", 0, 1);
    QList<Prepared_Poem> prepared(poems.size());
    In_Parallel(poems.size(), [&](qsizetype n) { prepared[n] = Prepare_Poem(poems[n], options); });
    for (qsizetype n = 0; n < poems.size(); ++n) {
        const Source_Poem &poem = poems[n];
        Prepared_Poem &ready = prepared[n];
        const Poem_Fields &fields = ready.m_Fields;
        if (progress)
            progress->Step("placing poem", n + 1, poems.size());
        if (ready.m_Punctuation_Only) {
            ++tally.m_Punctuation_Only;
            plan.m_Details.append(Where(poem) + QStringLiteral(": skipped, its text is punctuation only"));
            continue;
        }
        if (ready.m_Without_Cat) {
            // Said once for all of them, below.
            without_cat.append(&poem);
            continue;
        }
        for (const QString &reason : ready.m_Reasons)
            plan.m_Refusals.append(Where(poem) + QStringLiteral(": ") + reason);
        if (!ready.m_Reasons.isEmpty())
            continue;
        // One lookup: the key is new when inserting it grows the set.
        const qsizetype known = seen.size();
        seen.insert(ready.m_Key);
        if (seen.size() == known) {
            ++tally.m_Already_There;
            plan.m_Details.append(Where(poem) + QStringLiteral(": skipped, the library holds it already"));
            continue;
        }
        if (in_library.contains(ready.m_Folded_Key)) {
            ++tally.m_Other_Script;
            plan.m_Details.append(Where(poem) + QStringLiteral(": skipped, the library holds it in the other script"));
            continue;
        }
        if (ready.m_Own_Cat_Kept) {
            ++tally.m_Own_Cat_Kept;
            plan.m_Details.append(Where(poem)
                                  + QStringLiteral(": kept its own category %1, not %2")
                                        .arg(Quoted(fields.m_Cat), Quoted(ready.m_Given)));
        }
        if (!ready.m_Repairs.isEmpty())
            Count_Repairs(ready.m_Repairs, Where(poem), &plan);

        // Placed as the manager places a new poem.
        Manager_State state;
        state.m_Cur_Index.reset();
        Collect_Edits(state, fields, index);
        Place_Edit(state, index);
        const Rewrite_Plan &one = state.m_Plan;
        const QString line = fields.m_Title + QStringLiteral(" (") + fields.m_Author + u')';
        const auto group = group_of.constFind(fields.m_Cat);
        if (group != group_of.cend()) {
            plan.m_Groups[*group].m_Poems.append(line);
        } else {
            group_of.insert(fields.m_Cat, plan.m_Groups.size());
            plan.m_Groups.append(Import_Group{fields.m_Cat, one.m_New_Cat, {line}});
        }
        if (!one.m_New_Cat) {
            insertions.append(Lib_Insertion{one.m_Insert_Pos, false, fields});
            continue;
        }
        // A new category's header goes in front of its first poem only.
        if (!new_cat_of.contains(fields.m_Cat)) {
            new_cat_of.insert(fields.m_Cat, new_cats.size());
            new_cats.append(QList<Lib_Insertion>());
        }
        QList<Lib_Insertion> &cat = new_cats[new_cat_of.value(fields.m_Cat)];
        cat.append(Lib_Insertion{one.m_Insert_Pos, cat.isEmpty(), fields});
    }
    if (!without_cat.isEmpty()) {
        const QString more
            = without_cat.size() == 1 ? QString() : QStringLiteral(" and %1 more").arg(without_cat.size() - 1);
        plan.m_Refusals.append(Where(*without_cat.front()) + more
                               + QStringLiteral(": the source gives no category; name one with --category NAME, "
                                                "or sort the poems by their form with --by-form"));
    }
    for (const QList<Lib_Insertion> &cat : new_cats)
        insertions += cat;

    plan.m_Poems_Before = index.Poem_Count();
    if (!plan.m_Refusals.isEmpty())
        return plan;
    if (progress)
        progress->Step("composing the library", 0, 1);
    Compose_Lib(indexed, std::nullopt, insertions, &plan.m_New_Bytes);
    // Refused before anything is written: no program would open the result.
    if (plan.m_New_Bytes.size() > Max_Lib_Bytes) {
        plan.m_Refusals.append(QStringLiteral("the library would hold %1 bytes, more than the %2 bytes the programs "
                                              "read, so none of them could open it")
                                   .arg(QString::number(plan.m_New_Bytes.size()), QString::number(Max_Lib_Bytes)));
        plan.m_New_Bytes.clear();
        return plan;
    }
    // Each poem inserted adds its one title line.
    plan.m_Poems_After = index.Poem_Count() + int(insertions.size());
    return plan;
}
