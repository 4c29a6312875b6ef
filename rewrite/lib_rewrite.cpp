#include "lib_rewrite.h"

#include "gbk_text.h"

#include <QBuffer>
#include <QSet>

#include <cstring>

namespace {

// Lines of a library held in memory, cut exactly as the reader cuts them:
// a line ends at LF, a CR right before it belongs to the line end, and a
// last line without a line end is a line.
class Line_Cursor
{
public:
    explicit Line_Cursor(QByteArrayView bytes) : Bytes(bytes) {}

    Lib_Pos Pos() const { return Lib_Pos(At + 1); }
    bool At_End() const { return At >= Bytes.size(); }
    QByteArrayView Read_Line()
    {
        const qsizetype lf = Bytes.indexOf('\n', At);
        const qsizetype end = lf < 0 ? Bytes.size() : lf;
        // A CR with no LF after it, at the end of the bytes, is text.
        const qsizetype text_end = (lf >= 0 && end > At && Bytes[end - 1] == '\r') ? end - 1 : end;
        const QByteArrayView line = Bytes.sliced(At, text_end - At);
        At = lf < 0 ? Bytes.size() : lf + 1;
        return line;
    }

private:
    QByteArrayView Bytes;
    qsizetype At = 0;
};

// The lines of the edited poem, with its header line when its category is new.
bool Edited_Lines(const Rewrite_Plan &plan, QByteArray *out)
{
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    const Poem_Fields &p = plan.Poem;
    if (plan.New_Cat && !Write_Cat_Header(buffer, p.Cat))
        return false;
    return Write_Poem(buffer, p.Title, p.Author, p.Body, p.Note);
}

} // namespace

bool Compose_Lib(QByteArrayView old, const Rewrite_Plan &plan, QByteArray *out)
{
    QByteArray edited;
    if (plan.Insert_Pos != End_Mark && !Edited_Lines(plan, &edited))
        return false;
    // Each kept line grows by its CR LF at the most, so the new library
    // fits in twice the old one; it is written in place and cut to size.
    out->resize(2 * old.size() + edited.size() + 2);
    char *const begin = out->data();
    char *end = begin;
    const auto put = [&end](QByteArrayView bytes) {
        std::memcpy(end, bytes.data(), size_t(bytes.size()));
        end += bytes.size();
    };

    bool inserted = plan.Insert_Pos == End_Mark;
    Line_Cursor lines(old);
    while (!lines.At_End()) {
        if (!inserted && lines.Pos() == plan.Insert_Pos) {
            put(edited);
            inserted = true;
        }
        QByteArrayView line = lines.Read_Line();
        if (lines.Pos() == plan.Skip_Pos) {
            // The line just read is the title line of the poem to leave
            // out: drop it and its lines up to its end line. The line after
            // the end line is kept; at the end of the file that is the end
            // line itself. A poem without an end line runs to the end.
            bool ended = false;
            while (!ended && !lines.At_End()) {
                line = lines.Read_Line();
                ended = Kind_Of(line) == Line_Kind::End;
            }
            if (!ended)
                break;
            if (!lines.At_End())
                line = lines.Read_Line();
        }
        put(line);
        put("\r\n");
    }
    // Past the last line: a category whose header is the last line, or an
    // empty library. The edited poem is never lost.
    if (!inserted)
        put(edited);
    out->resize(end - begin);
    return true;
}

Lib_Counts Count_Lib(QByteArrayView bytes)
{
    Lib_Counts counts;
    QSet<QString> authors;
    Line_Cursor lines(bytes);
    while (!lines.At_End()) {
        const QByteArrayView line = lines.Read_Line();
        switch (Kind_Of(line)) {
        case Line_Kind::Cat_Header: ++counts.Cats; break;
        case Line_Kind::Title: ++counts.Poems; break;
        case Line_Kind::Author: authors.insert(Strip_Both(Gbk_Decode(line))); break;
        default: break;
        }
    }
    counts.Authors = int(authors.size());
    return counts;
}
