#include "rewrite_round_trip.h"

#include "change_tracking.h"
#include "field_checks.h"
#include "field_text.h"
#include "fuzz_check.h"
#include "gbk_text.h"
#include "lib_reader.h"
#include "lib_rewrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Line
{
    Lib_Pos Start;
    Lib_Pos Next;
    QByteArray Text;
};

// The old library's lines as the reader cuts them.
QList<Line> Lines_Of(Line_File &file)
{
    QList<Line> lines;
    file.Seek(1);
    while (!file.At_End()) {
        const Lib_Pos start = file.Pos();
        const QByteArray text = file.Read_Line();
        lines.append({start, file.Pos(), text});
    }
    return lines;
}

// The lines [First, Last) that leaving out the poem at skip drops: its title
// line up to its end line, or to the end of the file when it has none. An
// end line that is the file's last line stays, as the line after the poem.
// The rewrite meets no line start from First + 1 up to Last.
struct Dropped
{
    int First = -1;
    int Last = -1;
    bool Meets(int i) const { return i <= First || i > Last; }
    bool Drops(int i) const { return i >= First && i < Last; }
};

Dropped Dropped_By(const QList<Line> &lines, Lib_Pos skip)
{
    for (int t = 0; t < lines.size(); ++t) {
        if (lines[t].Next != skip)
            continue;
        for (int e = t + 1; e < lines.size(); ++e) {
            if (Kind_Of(lines[e].Text) == Line_Kind::End)
                return {t, e + 1 < lines.size() ? e + 1 : e};
        }
        return {t, int(lines.size())};
    }
    return {};
}

// The edited poem's lines, with its header line when its category is new.
QByteArray Edited_Block(const Rewrite_Plan &plan)
{
    const Poem_Fields &p = plan.Poem;
    QString text = plan.New_Cat ? u'[' + p.Cat + QStringLiteral("]\r\n") : QString();
    text += u'<' + p.Title + QStringLiteral(">\r\n(") + p.Author + QStringLiteral(")\r\n") + p.Body
        + QStringLiteral("\r\n/") + p.Note + QStringLiteral("\r\n\\\r\n");
    QByteArray bytes;
    Gbk_Encode(text, &bytes);
    return bytes;
}

struct Expected
{
    QByteArray Bytes;
    // The position of the edited poem's author line in Bytes.
    Lib_Pos Poem_Pos = End_Mark;
    int Poems_Dropped = 0;
    int Cats_Dropped = 0;
    // Headers and title lines dropped from where the record reader shows
    // nothing: between the record's title line and its first author, note
    // or end line.
    int Unseen_Dropped = 0;
};

// What the rewrite must make: the old lines that it keeps, unchanged and
// each ended with CR LF, with the edited block in front of the line that
// starts at Insert_Pos, or after the last line when it meets no such line.
Expected Expected_Lib(const QList<Line> &lines, const Rewrite_Plan &plan)
{
    Expected x;
    const Dropped dropped = Dropped_By(lines, plan.Skip_Pos);
    const QByteArray block = plan.Insert_Pos == End_Mark ? QByteArray() : Edited_Block(plan);
    bool placed = block.isEmpty();
    bool unseen = false; // inside the dropped record, before its author line
    auto place = [&] {
        QByteArray first;
        Gbk_Encode(plan.New_Cat ? u'[' + plan.Poem.Cat + u']' : QString(), &first);
        QByteArray title;
        Gbk_Encode(u'<' + plan.Poem.Title + u'>', &title);
        x.Poem_Pos = Lib_Pos(x.Bytes.size() + 1 + (plan.New_Cat ? first.size() + 2 : 0) + title.size() + 2);
        x.Bytes += block;
        placed = true;
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (!placed && dropped.Meets(i) && lines[i].Start == plan.Insert_Pos)
            place();
        if (dropped.Drops(i)) {
            const Line_Kind kind = Kind_Of(lines[i].Text);
            x.Poems_Dropped += kind == Line_Kind::Title;
            x.Cats_Dropped += kind == Line_Kind::Cat_Header;
            x.Unseen_Dropped += unseen && (kind == Line_Kind::Title || kind == Line_Kind::Cat_Header);
            if (i == dropped.First)
                unseen = true;
            else if (kind == Line_Kind::Author || kind == Line_Kind::Note_Start || kind == Line_Kind::End)
                unseen = false;
            continue;
        }
        x.Bytes += lines[i].Text + "\r\n";
    }
    if (!placed)
        place();
    return x;
}

// The composed library, scanned from a program directory of its own.
struct Scanned
{
    QTemporaryDir Dir;
    Ly_Library Lib;

    explicit Scanned(const QByteArray &bytes)
    {
        QFile file(QDir(Dir.path()).filePath(QStringLiteral("Ly.lib")));
        Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        Check(Lib.Open_Lib(Dir.path()));
        Lib.Scan_Lib();
    }
};

// Composes plan from old and checks the result against the expectation;
// the counts too when the poem written is one record (fields the manager
// accepts). Returns the scanned result for the caller's own checks, or
// nothing when the plan's poem cannot be encoded.
std::unique_ptr<Scanned> Compose_And_Check(Ly_Library &lib, const QByteArray &old, const Rewrite_Plan &plan,
                                           bool one_record, Expected *expected)
{
    QByteArray composed;
    const Poem_Fields &p = plan.Poem;
    const QString written = (plan.New_Cat ? p.Cat : QString()) + p.Title + p.Author + p.Body + p.Note;
    const bool encodable = plan.Insert_Pos == End_Mark || First_Unencodable(written).isEmpty();
    Check(Compose_Lib(old, plan, &composed) == encodable);
    if (!encodable)
        return nullptr;
    *expected = Expected_Lib(Lines_Of(lib.Index.Lib_File), plan);
    Check(composed == expected->Bytes);
    Check(composed.isEmpty() || composed.endsWith("\r\n"));

    auto result = std::make_unique<Scanned>(composed);
    if (!one_record)
        return result;
    const Lib_Index &before = lib.Index;
    const Lib_Index &after = result->Lib.Index;
    const bool inserted = plan.Insert_Pos != End_Mark;
    Check(after.Last_Poem == before.Last_Poem - expected->Poems_Dropped + inserted);
    Check(after.Last_Cat == before.Last_Cat - expected->Cats_Dropped + (inserted && plan.New_Cat));
    return result;
}

void Check_Delete(Ly_Library &lib, const QByteArray &old, int poem)
{
    Rewrite_Plan plan;
    plan.Skip_Pos = lib.Index.Poem_Pos[poem];
    Expected expected;
    Check(Compose_And_Check(lib, old, plan, true, &expected) != nullptr);
    Check(expected.Poems_Dropped >= 1);
}

// The fields of poem source (the piece in each when there is none), with the
// piece put into one of them, as the manager's boxes hand them over.
Poem_Fields Edited_Fields(Ly_Library &lib, int source, const QString &piece, uint8_t how)
{
    Poem_Fields f{piece, piece, piece, piece, piece};
    if (lib.Read_Poem(source, Poem_Form::Manager)) {
        const Poem_Record &r = lib.Record;
        f = Poem_Fields{r.Cat, r.Title, r.Author, r.Body, r.Note};
    }
    switch (how % 6) {
    case 0: f.Title += piece; break;
    case 1: f.Author = piece + f.Author; break;
    case 2: f.Body += piece; break;
    case 3: f.Note = piece; break;
    case 4: f.Cat += piece; break; // most often a new category
    default: f.Cat = lib.Index.Last_Cat >= 0 ? lib.Index.Cat_Name[piece.size() % (lib.Index.Last_Cat + 1)] : piece;
    }
    f.Body = From_Box_Text(f.Body);
    f.Note = From_Box_Text(f.Note);
    return f;
}

void Check_Save(Ly_Library &lib, const QByteArray &old, const Poem_Fields &fields, int cur)
{
    const Lib_Index &x = lib.Index;
    Manager_State state;
    state.Cur_Index = cur;
    Collect_Edits(state, fields, x);
    Place_Edit(state, x);
    QByteArray composed;
    Compose_Lib(old, state.Plan, &composed);
    const bool accepted = Field_Refusal(state, x, old, composed).isEmpty();
    Expected expected;
    const auto result = Compose_And_Check(lib, old, state.Plan, accepted, &expected);
    if (!result || !accepted)
        return;

    // A save that the manager lets the user make drops no header and no
    // title line that the user did not see in the record's fields.
    Check(expected.Unseen_Dropped == 0);

    // The poem reads back as it was saved.
    Ly_Library &saved = result->Lib;
    const Lib_Index &y = saved.Index;
    int found = -1;
    for (int i = 0; i <= y.Last_Poem; ++i) {
        if (y.Poem_Pos[i] == expected.Poem_Pos)
            found = i;
    }
    Check(found >= 0);
    if (found < 0)
        return;
    Check(saved.Read_Poem(found, Poem_Form::Manager));
    const Poem_Record &r = saved.Record;
    const Poem_Fields &e = state.Edit_Record;
    Check(r.Title == e.Title);
    Check(r.Author == e.Author);
    Check(r.Body == e.Body);
    Check(r.Note == e.Note);
    Check(r.Cat == e.Cat);
}

} // namespace

void Check_Rewrites(Ly_Library &lib, const QByteArray &old, const uint8_t *data, size_t size)
{
    // Choices from the input's last bytes; the search takes its first ones.
    auto byte = [&](size_t i) { return i < size ? data[size - 1 - i] : uint8_t(0); };
    const Lib_Index &x = lib.Index;
    if (x.Last_Poem >= 0)
        Check_Delete(lib, old, byte(0) % (x.Last_Poem + 1));

    // A new poem starts as a copy of another.
    const int source = x.Last_Poem >= 0 ? byte(2) % (x.Last_Poem + 1) : -1;
    const int cur = byte(1) % 4 == 0 ? x.Last_Poem + 1 : source;
    const size_t at = size ? byte(3) % size : 0;
    const QString piece = Gbk_Decode(
        QByteArrayView(reinterpret_cast<const char *>(data) + at, qsizetype(qMin<size_t>(size - at, byte(4) % 12))));
    Check_Save(lib, old, Edited_Fields(lib, source, piece, byte(5)), cur);
}
