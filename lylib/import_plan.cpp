#include "import_plan.h"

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
    QString m_Line; // "title (author)", as the dry run lists it
    size_t m_Key_Hash = 0; // of its Poem_Key, for the look-up among the poems before it
    bool m_In_Library = false; // the library holds its Poem_Key
    bool m_Other_Script = false; // the library holds its Folded_Poem_Key
};

Prepared_Poem Prepare_Poem(const Source_Poem &poem, const Import_Options &options, const QSet<Import_Key> &in_library)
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
    if (!ready.m_Reasons.isEmpty())
        return ready;
    ready.m_Line = fields.m_Title + QStringLiteral(" (") + fields.m_Author + u')';
    ready.m_Key_Hash = qHashMulti(0, fields.m_Cat, fields.m_Title, fields.m_Author, fields.m_Body);
    // Without a library to compare with there is nothing to look up or fold.
    if (!in_library.isEmpty()) {
        ready.m_In_Library = in_library.contains(Poem_Key(fields));
        ready.m_Other_Script = in_library.contains(Folded_Poem_Key(fields));
    }
    return ready;
}

// A poem of the source already looked up, by the fields of its Poem_Key
// and their hash.
struct Seen_Key
{
    size_t m_Hash;
    const Poem_Fields *m_Fields;

    friend bool operator==(const Seen_Key &a, const Seen_Key &b)
    {
        const Poem_Fields &x = *a.m_Fields;
        const Poem_Fields &y = *b.m_Fields;
        return a.m_Hash == b.m_Hash && x.m_Cat == y.m_Cat && x.m_Title == y.m_Title && x.m_Author == y.m_Author
            && x.m_Body == y.m_Body;
    }
};

size_t qHash(const Seen_Key &key, size_t seed) noexcept
{
    return key.m_Hash ^ seed;
}

// What becomes of one poem of the source.
enum class Verdict { Punctuation_Only, Without_Cat, Refused, Already_There, Other_Script, Added };

// seen: the poems of the source before this one, which it joins when new.
Verdict Verdict_Of(const Prepared_Poem &ready, QSet<Seen_Key> *seen)
{
    if (ready.m_Punctuation_Only)
        return Verdict::Punctuation_Only;
    if (ready.m_Without_Cat)
        return Verdict::Without_Cat;
    if (!ready.m_Reasons.isEmpty())
        return Verdict::Refused;
    if (ready.m_In_Library)
        return Verdict::Already_There;
    // One lookup: the key is new when inserting it grows the set.
    const qsizetype known = seen->size();
    seen->insert(Seen_Key{ready.m_Key_Hash, &ready.m_Fields});
    if (seen->size() == known)
        return Verdict::Already_There;
    return ready.m_Other_Script ? Verdict::Other_Script : Verdict::Added;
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

// Counts and names what becomes of a poem that is not added, or what was
// changed in one that is. A poem without a category is said with the others
// of its kind, once.
void Say_Verdict(Verdict verdict, const Source_Poem &poem, const Prepared_Poem &ready, Import_Plan *plan)
{
    Import_Tally &tally = plan->m_Tally;
    switch (verdict) {
    case Verdict::Without_Cat: return;
    case Verdict::Punctuation_Only:
        ++tally.m_Punctuation_Only;
        plan->m_Details.append(Where(poem) + QStringLiteral(": skipped, its text is punctuation only"));
        return;
    case Verdict::Refused:
        for (const QString &reason : ready.m_Reasons)
            plan->m_Refusals.append(Where(poem) + QStringLiteral(": ") + reason);
        return;
    case Verdict::Already_There:
        ++tally.m_Already_There;
        plan->m_Details.append(Where(poem) + QStringLiteral(": skipped, the library holds it already"));
        return;
    case Verdict::Other_Script:
        ++tally.m_Other_Script;
        plan->m_Details.append(Where(poem) + QStringLiteral(": skipped, the library holds it in the other script"));
        return;
    case Verdict::Added: break;
    }
    if (ready.m_Own_Cat_Kept) {
        ++tally.m_Own_Cat_Kept;
        plan->m_Details.append(Where(poem)
                               + QStringLiteral(": kept its own category %1, not %2")
                                     .arg(Quoted(ready.m_Fields.m_Cat), Quoted(ready.m_Given)));
    }
    if (!ready.m_Repairs.isEmpty())
        Count_Repairs(ready.m_Repairs, Where(poem), plan);
}

QString Without_Cat_Refusal(const QList<const Source_Poem *> &without_cat)
{
    const QString more
        = without_cat.size() == 1 ? QString() : QStringLiteral(" and %1 more").arg(without_cat.size() - 1);
    return Where(*without_cat.front()) + more
        + QStringLiteral(": the source gives no category; name one with --category NAME, or sort the poems by "
                         "their form with --by-form");
}

// Judges the poems in the source's order, counting and naming in plan what
// becomes of each: the places in poems of those to add.
QList<qsizetype> Judge_Poems(const QList<Source_Poem> &poems, const QList<Prepared_Poem> &prepared, Import_Plan *plan,
                             Progress *progress)
{
    QSet<Seen_Key> seen;
    seen.reserve(poems.size());
    QList<const Source_Poem *> without_cat;
    QList<qsizetype> added;
    for (qsizetype n = 0; n < poems.size(); ++n) {
        if (progress)
            progress->Step("placing poem", n + 1, poems.size());
        const Verdict verdict = Verdict_Of(prepared[n], &seen);
        Say_Verdict(verdict, poems[n], prepared[n], plan);
        if (verdict == Verdict::Without_Cat)
            without_cat.append(&poems[n]);
        if (verdict == Verdict::Added)
            added.append(n);
    }
    if (!without_cat.isEmpty())
        plan->m_Refusals.append(Without_Cat_Refusal(without_cat));
    return added;
}

// Where the poems go, as the manager places a new poem: at the start of the
// first category of its name, or of a new category at the top of the
// library, whose header goes in front of its first poem only.
struct Placement
{
    QHash<QString, Lib_Pos> m_Cat_Pos; // the first category of each name
    QList<Lib_Insertion> m_Into_Cats; // into categories there already, in source order
    QList<QList<Lib_Insertion>> m_New_Cats; // each new category's, in the order they come
    QHash<QString, qsizetype> m_New_Cat_Of;
    QHash<QString, qsizetype> m_Group_Of;
    QList<Import_Group> m_Groups;
};

Placement Placement_In(const Lib_Index &index)
{
    Placement placement;
    for (int i = 0; i < index.Cat_Count(); ++i) {
        if (!placement.m_Cat_Pos.contains(index.m_Cat_Name[i]))
            placement.m_Cat_Pos.insert(index.m_Cat_Name[i], index.m_Cat_Pos[i]);
    }
    return placement;
}

// Places the poem, taking its fields and its line.
void Place(Prepared_Poem &ready, Placement *placement)
{
    const QString cat_name = ready.m_Fields.m_Cat;
    const auto cat = placement->m_Cat_Pos.constFind(cat_name);
    const bool new_cat = cat == placement->m_Cat_Pos.cend();
    const auto group = placement->m_Group_Of.constFind(cat_name);
    if (group != placement->m_Group_Of.cend()) {
        placement->m_Groups[*group].m_Poems.append(std::move(ready.m_Line));
    } else {
        placement->m_Group_Of.insert(cat_name, placement->m_Groups.size());
        placement->m_Groups.append(Import_Group{cat_name, new_cat, {std::move(ready.m_Line)}});
    }
    if (!new_cat) {
        placement->m_Into_Cats.append(Lib_Insertion{*cat, false, std::move(ready.m_Fields)});
        return;
    }
    const auto known = placement->m_New_Cat_Of.constFind(cat_name);
    if (known == placement->m_New_Cat_Of.cend()) {
        placement->m_New_Cat_Of.insert(cat_name, placement->m_New_Cats.size());
        placement->m_New_Cats.append({Lib_Insertion{0, true, std::move(ready.m_Fields)}});
        return;
    }
    placement->m_New_Cats[*known].append(Lib_Insertion{0, false, std::move(ready.m_Fields)});
}

// The insertions in the order they are composed: those into categories
// there already, then each new category's.
QList<Lib_Insertion> Insertions_Of(Placement placement)
{
    QList<Lib_Insertion> insertions = std::move(placement.m_Into_Cats);
    for (QList<Lib_Insertion> &cat : placement.m_New_Cats)
        insertions += std::move(cat);
    return insertions;
}

// The library with the insertions, or why it cannot be: the programs open a
// library of at most Max_Lib_Bytes.
void Compose_Into(QByteArrayView indexed, const QList<Lib_Insertion> &insertions, Import_Plan *plan)
{
    if (!Compose_Lib(indexed, std::nullopt, insertions, &plan->m_New_Bytes)) {
        plan->m_Refusals.append(QStringLiteral("the library could not be composed: a poem holds a character "
                                               "that GBK cannot represent"));
    } else if (plan->m_New_Bytes.size() > Max_Lib_Bytes) {
        plan->m_Refusals.append(QStringLiteral("the library would hold %1, so none of them could open it")
                                    .arg(Beyond_Limit_Text(plan->m_New_Bytes.size(), Limit_Words::Written)));
    }
    if (!plan->m_Refusals.isEmpty())
        plan->m_New_Bytes.clear();
}

} // namespace

size_t qHash(const Import_Key &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.m_Cat, key.m_Poem, key.m_Body);
}

Import_Key Folded_Poem_Key(const Poem_Fields &poem)
{
    return Import_Key{QString(QChar(0x1E)), Folded_Identity(Poem_Identity{poem.m_Title, poem.m_Author}),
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
    if (progress)
        progress->Step("checking the poems", 0, 1);
    QList<Prepared_Poem> prepared(poems.size());
    In_Parallel(poems.size(), [&](qsizetype n) { prepared[n] = Prepare_Poem(poems[n], options, in_library); });
    Import_Plan plan;
    plan.m_Poems_Before = index.Poem_Count();
    Placement placement = Placement_In(index);
    for (const qsizetype n : Judge_Poems(poems, prepared, &plan, progress))
        Place(prepared[n], &placement);
    plan.m_Groups = std::move(placement.m_Groups);
    if (!plan.m_Refusals.isEmpty())
        return plan;
    const QList<Lib_Insertion> insertions = Insertions_Of(std::move(placement));
    if (progress)
        progress->Step("composing the library", 0, 1);
    Compose_Into(indexed, insertions, &plan);
    // Each poem inserted adds its one title line.
    if (plan.m_Refusals.isEmpty())
        plan.m_Poems_After = plan.m_Poems_Before + int(insertions.size());
    return plan;
}
