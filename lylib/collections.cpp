/*
 * Holds the table of known collections and answers lookups by file name. The table is built once,
 * and the lookups walk it in order, so an earlier row wins when two would match. A file that
 * matches no row gets a default Source_Shape.
 */
#include "collections.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The defaults cover the commonest row, so a row names only what differs. Arguments are
// positional: 曹操 must spell out the title and lines defaults to reach its author.
Source_Shape Shape(Cat_From cat, Title_From title = Title_From::Own, const QString &lines = u"paragraphs"_s,
                   const QString &author = QString(), Prologue_To prologue = Prologue_To::Nowhere)
{
    return Source_Shape{cat, title, lines, author, prologue};
}

// Row order matters: Collection_Of_File returns the first match, and callers of Collections see
// the rows in this order.
QList<Collection> Make_Collections()
{
    const QString content = u"content"_s;
    const Left_Out_Files intro{u"intro.json"_s, u"the collection's introduction"_s};
    // One row per collection: its name, folders, poem files, poet files,
    // what is left out, its shape and whether the shelf sorts it by form.
    return {
        {u"全唐诗"_s,
         {u"quantangshi"_s},
         {u"poet.tang.*.json"_s},
         {u"authors.tang.json"_s},
         {},
         Shape(Cat_From::Own),
         true},
        {u"全宋诗"_s,
         {u"quansongshi"_s, u"quantangshi"_s},
         {u"poet.song.*.json"_s},
         {u"authors.song.json"_s},
         {},
         Shape(Cat_From::Own),
         true},
        {u"全宋词"_s,
         {u"songci"_s},
         {u"ci.song.*.json"_s},
         {u"author.song.json"_s},
         {{u"宋词三百首.json"_s, u"a selection of the ci beside it"_s}},
         Shape(Cat_From::Tune, Title_From::Tune_And_First_Phrase, u"paragraphs"_s, QString(),
               Prologue_To::Before_Verse),
         false},
        {u"元曲"_s, {u"yuanqu"_s}, {u"yuanqu.json"_s}, {}, {}, Shape(Cat_From::Tune_After_Dot), false},
        {u"诗经"_s,
         {u"shijing"_s},
         {u"shijing.json"_s},
         {},
         {},
         Shape(Cat_From::Chapter_And_Section, Title_From::Own, content, u"佚名"_s),
         false},
        {u"楚辞"_s, {u"chuci"_s}, {u"chuci.json"_s}, {}, {}, Shape(Cat_From::Section, Title_From::Own, content), false},
        {u"花间集"_s,
         {u"wudaishici/huajianji"_s},
         {u"huajianji-*-juan.json"_s},
         {},
         {{u"huajianji-*-preface.json"_s, u"the collection's preface (序), not a poem"_s}},
         Shape(Cat_From::Tune),
         false},
        {u"南唐二主词"_s,
         {u"wudaishici/nantang"_s},
         {u"poetrys.json"_s},
         {u"authors.json"_s},
         {intro},
         Shape(Cat_From::Tune),
         false},
        {u"水墨唐诗"_s,
         {u"shuimotangshi"_s},
         {u"shuimotangshi.json"_s},
         {},
         {},
         Shape(Cat_From::Own, Title_From::Own, u"paragraphs"_s, QString(), Prologue_To::Note_Under_Heading),
         true},
        {u"纳兰性德"_s,
         {u"nalanxingde"_s},
         {u"纳兰性德诗集.json"_s},
         {},
         {},
         Shape(Cat_From::Own, Title_From::Own, u"para"_s, u"纳兰性德"_s),
         true},
        {u"曹操"_s,
         {u"caocaoshiji"_s},
         {u"caocao.json"_s},
         {},
         {},
         Shape(Cat_From::Own, Title_From::Own, u"paragraphs"_s, u"曹操"_s),
         true},
    };
}

} // namespace

const QList<Collection> &Collections()
{
    // Built on the first call and never changed afterwards, so the pointers Collection_Of_File
    // hands out stay valid while the program runs.
    static const QList<Collection> collections = Make_Collections();
    return collections;
}

const Collection *Collection_Of_File(const QString &path)
{
    // Only the last part of the path counts, not the folder: poet.song.0.json is 全宋诗 even inside
    // quantangshi. QDir::match ignores case.
    const QString name = QFileInfo(path).fileName();
    for (const Collection &c : Collections()) {
        if (QDir::match(c.m_Poem_Files, name))
            return &c;
        // Each row's left-out names are tried before the next row's poem files, so intro.json
        // gives 南唐二主词. Poet files are not tried: authors.tang.json gives nullptr.
        for (const Left_Out_Files &left : c.m_Left_Out) {
            // Read when named one by one: the one who names it wants it.
            if (QDir::match(left.m_Pattern, name))
                return &c;
        }
    }
    return nullptr;
}

Source_Shape Shape_Of_File(const QString &path)
{
    const Collection *c = Collection_Of_File(path);
    // An unknown name is no error here; a caller that must tell it apart has to ask
    // Collection_Of_File.
    return c ? c->m_Shape : Source_Shape();
}

QString Poem_File_Patterns()
{
    QStringList patterns;
    for (const Collection &c : Collections())
        patterns += c.m_Poem_Files;
    return patterns.join(QStringLiteral(", "));
}
