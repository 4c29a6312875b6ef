/*
 * Writes a library as GBK bytes from a seeded random generator, and reads such bytes back into the
 * facts that tests compare with. Generated_Library draws all author and category names first, then
 * writes each category's header and poems. All draws share one generator, so adding, dropping or
 * moving one changes the bytes that follow.
 */
#include "capacity_library.h"

#include "gbk_text.h"

#include <QList>
#include <QSet>

#include <random>

namespace {

// Characters of GB2312's first level: two bytes, each in 0xA1..0xFE.
class Text_Maker
{
public:
    explicit Text_Maker(unsigned seed) : m_Random(seed) {}

    QByteArray Chars(int count)
    {
        QByteArray out;
        // The last lead byte, 0xD7, has characters only up to trail byte 0xF9, so stopping there
        // for every lead byte avoids unassigned codes. Both bytes lie above ASCII, so drawn text
        // never contains a marker or a line end.
        for (int i = 0; i < count; ++i) {
            out.append(char(Pick(0xB0, 0xD7)));
            out.append(char(Pick(0xA1, 0xF9)));
        }
        return out;
    }

    // A line of verse: two halves of five or seven characters.
    QByteArray Verse()
    {
        const int n = Pick(0, 1) ? 7 : 5;
        return Chars(n) + "\xa3\xac" + Chars(n) + "\xa1\xa3"; // "，" and "。"
    }

    // Both ends can be drawn, and low must not exceed high; a shape's body range has to respect
    // that.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }

private:
    std::mt19937 m_Random;
};

void Line(QByteArray &out, const QByteArray &line)
{
    out += line;
    out += "\r\n";
}

} // namespace

QByteArray Generated_Library(const Library_Shape &shape, unsigned seed)
{
    Text_Maker text(seed);
    // Names are told apart by a set: a list's look-up would make thousands
    // of authors slow to draw.
    QList<QByteArray> authors;
    QSet<QByteArray> author_set;
    while (authors.size() < shape.m_Authors) {
        const QByteArray name = text.Chars(text.Pick(2, 3));
        if (!author_set.contains(name)) {
            author_set.insert(name);
            authors.append(name);
        }
    }
    QList<QByteArray> cats;
    while (cats.size() < shape.m_Cats) {
        const QByteArray name = text.Chars(4);
        if (!cats.contains(name))
            cats.append(name);
    }

    QByteArray out;
    // Runs on across categories, so the first m_Authors poems take the authors in turn. For every
    // author to appear, m_Poems must be at least m_Authors.
    int poem = 0;
    for (int cat = 0; cat < shape.m_Cats; ++cat) {
        Line(out, "[" + cats[cat] + "]");
        // The remainder goes to the first categories, one poem each: 501 poems in 50 categories
        // give 11 to the first and 10 to each of the other 49.
        const int poems = shape.m_Poems / shape.m_Cats + (cat < shape.m_Poems % shape.m_Cats ? 1 : 0);
        for (int p = 0; p < poems; ++p, ++poem) {
            // Every author appears at least once; the rest at random.
            const QByteArray &author
                = poem < shape.m_Authors ? authors[poem] : authors[text.Pick(0, shape.m_Authors - 1)];
            Line(out, "<" + text.Chars(text.Pick(2, 8)) + ">");
            Line(out, "(" + author + ")");
            const int body = text.Pick(shape.m_Min_Body_Lines, shape.m_Max_Body_Lines);
            for (int l = 0; l < body; ++l)
                Line(out, text.Verse());
            // The first note line shares its line with the "/": a note of 3 writes "/" with text
            // and then two lines, a note of 0 a bare "/".
            const int note = text.Pick(0, shape.m_Max_Note_Lines);
            Line(out, "/" + (note > 0 ? text.Chars(text.Pick(5, 30)) : QByteArray()));
            for (int l = 1; l < note; ++l)
                Line(out, text.Chars(text.Pick(5, 30)));
            Line(out, "\\");
        }
    }
    return out;
}

QByteArray Capacity_Library(unsigned seed)
{
    // The members left out keep Library_Shape's defaults, so changing those changes this library
    // too.
    return Generated_Library(Library_Shape{501, 151, 50}, seed);
}

Library_Shape Tang_Sized_Shape()
{
    return Library_Shape{60000, 4000, 8, 2, 12, 3};
}

Library_Facts Facts_Of(const QByteArray &bytes)
{
    Library_Facts facts;
    QSet<QString> seen;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Each line, the last included, must end in CR LF, as Line() writes it. For "[ab]" at 0
        // the pair is found at 4, so end is 6, where the next line starts.
        const qsizetype end = bytes.indexOf("\r\n", at) + 2;
        const QByteArray line = bytes.mid(at, end - 2 - at);
        // Drops the bracket at either end; only the title and author branches use the result.
        const QString text = Gbk_Decode(line.mid(1, line.size() - 2));
        if (line.startsWith('[')) {
            facts.m_Last_Header_End = end;
        } else if (line.startsWith('<')) {
            facts.m_Titles.append(text);
            facts.m_Record_Start.append(at);
        } else if (line.startsWith('(')) {
            facts.m_Authors.append(text);
            if (!seen.contains(text)) {
                seen.insert(text);
                facts.m_Distinct_Authors.append(text);
            }
        } else if (line == "\\") {
            facts.m_Record_End.append(end);
        }
        at = end;
    }
    return facts;
}
