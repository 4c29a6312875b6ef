#include "rewrite_round_trip.h"

#include "change_tracking.h"
#include "field_checks.h"
#include "field_text.h"
#include "fuzz_check.h"
#include "gbk_text.h"
#include "lib_reader.h"
#include "lib_rewrite.h"
#include "line_cutter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

struct Line
{
    Lib_Pos m_Start;
    Lib_Pos m_Next;
    QByteArray m_Text;
};

// The old library's lines as the reader cuts them.
QList<Line> Lines_Of(QByteArrayView bytes)
{
    QList<Line> lines;
    Line_Cursor file(bytes);
    while (!file.At_End()) {
        const Lib_Pos start = file.Pos();
        const QByteArray text = file.Read_Line().toByteArray();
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
    int m_First = -1;
    int m_Last = -1;
    bool Meets(int i) const { return i <= m_First || i > m_Last; }
    bool Drops(int i) const { return i >= m_First && i < m_Last; }
};

Dropped Dropped_By(const QList<Line> &lines, std::optional<Lib_Pos> skip)
{
    for (int t = 0; t < lines.size(); ++t) {
        if (!skip || lines[t].m_Next != *skip)
            continue;
        for (int e = t + 1; e < lines.size(); ++e) {
            if (Kind_Of(lines[e].m_Text) == Line_Kind::End)
                return {t, e + 1 < lines.size() ? e + 1 : e};
        }
        return {t, int(lines.size())};
    }
    return {};
}

// The edited poem's lines, with its header line when its category is new.
QByteArray Edited_Block(const Rewrite_Plan &plan)
{
    const Poem_Fields &p = plan.m_Poem;
    QString text = plan.m_New_Cat ? u'[' + p.m_Cat + QStringLiteral("]\r\n") : QString();
    text += u'<' + p.m_Title + QStringLiteral(">\r\n(") + p.m_Author + QStringLiteral(")\r\n") + p.m_Body
        + QStringLiteral("\r\n/") + p.m_Note + QStringLiteral("\r\n\\\r\n");
    QByteArray bytes;
    Gbk_Encode(text, &bytes);
    return bytes;
}

struct Expected
{
    QByteArray m_Bytes;
    // The position of the edited poem's author line in Bytes.
    std::optional<Lib_Pos> m_Poem_Pos;
    int m_Poems_Dropped = 0;
    int m_Cats_Dropped = 0;
    // Headers and title lines dropped from where the record reader shows
    // nothing: between the record's title line and its first author, note
    // or end line.
    int m_Unseen_Dropped = 0;
};

// What the rewrite must make: the old lines that it keeps, unchanged and
// each ended with CR LF, with the edited block in front of the line that
// starts at Insert_Pos, or after the last line when it meets no such line.
Expected Expected_Lib(const QList<Line> &lines, const Rewrite_Plan &plan)
{
    Expected x;
    const Dropped dropped = Dropped_By(lines, plan.m_Skip_Pos);
    const QByteArray block = plan.m_Insert_Pos ? Edited_Block(plan) : QByteArray();
    bool placed = block.isEmpty();
    bool unseen = false; // inside the dropped record, before its author line
    auto place = [&] {
        QByteArray first;
        Gbk_Encode(plan.m_New_Cat ? u'[' + plan.m_Poem.m_Cat + u']' : QString(), &first);
        QByteArray title;
        Gbk_Encode(u'<' + plan.m_Poem.m_Title + u'>', &title);
        x.m_Poem_Pos = Lib_Pos(x.m_Bytes.size() + (plan.m_New_Cat ? first.size() + 2 : 0) + title.size() + 2);
        x.m_Bytes += block;
        placed = true;
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (!placed && dropped.Meets(i) && plan.m_Insert_Pos && lines[i].m_Start == *plan.m_Insert_Pos)
            place();
        if (dropped.Drops(i)) {
            const Line_Kind kind = Kind_Of(lines[i].m_Text);
            x.m_Poems_Dropped += kind == Line_Kind::Title;
            x.m_Cats_Dropped += kind == Line_Kind::Cat_Header;
            x.m_Unseen_Dropped += unseen && (kind == Line_Kind::Title || kind == Line_Kind::Cat_Header);
            if (i == dropped.m_First)
                unseen = true;
            else if (kind == Line_Kind::Author || kind == Line_Kind::Note_Start || kind == Line_Kind::End)
                unseen = false;
            continue;
        }
        x.m_Bytes += lines[i].m_Text + "\r\n";
    }
    if (!placed)
        place();
    return x;
}

// The composed library, scanned from a program directory of its own.
struct Scanned
{
    QTemporaryDir m_Dir;
    Ly_Library m_Lib;

    explicit Scanned(const QByteArray &bytes)
    {
        QFile file(QDir(m_Dir.path()).filePath(QStringLiteral("Ly.lib")));
        Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        Check(m_Lib.Open_Lib(m_Dir.path()));
        m_Lib.Scan_Lib();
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
    const Poem_Fields &p = plan.m_Poem;
    const QString written = (plan.m_New_Cat ? p.m_Cat : QString()) + p.m_Title + p.m_Author + p.m_Body + p.m_Note;
    const bool encodable = !plan.m_Insert_Pos || First_Unencodable(written).isEmpty();
    Check(Compose_Lib(old, plan, &composed) == encodable);
    if (!encodable)
        return nullptr;
    *expected = Expected_Lib(Lines_Of(lib.Bytes()), plan);
    Check(composed == expected->m_Bytes);
    Check(composed.isEmpty() || composed.endsWith("\r\n"));

    auto result = std::make_unique<Scanned>(composed);
    if (!one_record)
        return result;
    const Lib_Index &before = lib.Index();
    const Lib_Index &after = result->m_Lib.Index();
    const bool inserted = plan.m_Insert_Pos.has_value();
    Check(after.Poem_Count() == before.Poem_Count() - expected->m_Poems_Dropped + inserted);
    Check(after.Cat_Count() == before.Cat_Count() - expected->m_Cats_Dropped + (inserted && plan.m_New_Cat));
    return result;
}

void Check_Delete(Ly_Library &lib, const QByteArray &old, int poem)
{
    Rewrite_Plan plan;
    plan.m_Skip_Pos = lib.Index().m_Poem_Pos[poem];
    Expected expected;
    Check(Compose_And_Check(lib, old, plan, true, &expected) != nullptr);
    Check(expected.m_Poems_Dropped >= 1);
}

// The fields of poem source (the piece in each when there is none), with the
// piece put into one of them, as the manager's boxes hand them over.
Poem_Fields Edited_Fields(Ly_Library &lib, int source, const QString &piece, uint8_t how)
{
    Poem_Fields f{piece, piece, piece, piece, piece};
    if (const std::optional<Poem_Record> r = lib.Read_Poem(source))
        f = Poem_Fields{r->m_Cat, r->m_Title, r->m_Author, r->m_Body, r->m_Note};
    switch (how % 6) {
    case 0: f.m_Title += piece; break;
    case 1: f.m_Author = piece + f.m_Author; break;
    case 2: f.m_Body += piece; break;
    case 3: f.m_Note = piece; break;
    case 4: f.m_Cat += piece; break; // most often a new category
    default:
        f.m_Cat = lib.Index().Cat_Count() > 0 ? lib.Index().m_Cat_Name[piece.size() % lib.Index().Cat_Count()] : piece;
    }
    f.m_Body = From_Box_Text(f.m_Body);
    f.m_Note = From_Box_Text(f.m_Note);
    return f;
}

void Check_Save(Ly_Library &lib, const QByteArray &old, const Poem_Fields &fields, int cur)
{
    const Lib_Index &x = lib.Index();
    Manager_State state;
    state.m_Cur_Index = cur;
    Collect_Edits(state, fields, x);
    Place_Edit(state, x);
    QByteArray composed;
    Compose_Lib(old, state.m_Plan, &composed);
    const bool accepted = Field_Refusal(state, x, old, composed).isEmpty();
    Expected expected;
    const auto result = Compose_And_Check(lib, old, state.m_Plan, accepted, &expected);
    if (!result || !accepted)
        return;

    // A save that the manager lets the user make drops no header and no
    // title line that the user did not see in the record's fields.
    Check(expected.m_Unseen_Dropped == 0);

    // The poem reads back as it was saved.
    Ly_Library &saved = result->m_Lib;
    const Lib_Index &y = saved.Index();
    int found = -1;
    for (int i = 0; i < y.Poem_Count(); ++i) {
        if (y.m_Poem_Pos[i] == expected.m_Poem_Pos)
            found = i;
    }
    Check(found >= 0);
    if (found < 0)
        return;
    const std::optional<Poem_Record> record = saved.Read_Poem(found);
    Check(record.has_value());
    const Poem_Record &r = *record;
    const Poem_Fields &e = state.m_Edit_Record;
    Check(r.m_Title == e.m_Title);
    Check(r.m_Author == e.m_Author);
    Check(r.m_Body == e.m_Body);
    Check(r.m_Note == e.m_Note);
    Check(r.m_Cat == e.m_Cat);
}

} // namespace

void Check_Rewrites(Ly_Library &lib, const QByteArray &old, const uint8_t *data, size_t size)
{
    // Choices from the input's last bytes; the search takes its first ones.
    auto byte = [&](size_t i) { return i < size ? data[size - 1 - i] : uint8_t(0); };
    const Lib_Index &x = lib.Index();
    if (x.Poem_Count() > 0)
        Check_Delete(lib, old, byte(0) % x.Poem_Count());

    // A new poem starts as a copy of another.
    const int source = x.Poem_Count() > 0 ? byte(2) % x.Poem_Count() : -1;
    const int cur = byte(1) % 4 == 0 ? x.Poem_Count() : source;
    const size_t at = size ? byte(3) % size : 0;
    const QString piece = Gbk_Decode(
        QByteArrayView(reinterpret_cast<const char *>(data) + at, qsizetype(qMin<size_t>(size - at, byte(4) % 12))));
    Check_Save(lib, old, Edited_Fields(lib, source, piece, byte(5)), cur);
}
