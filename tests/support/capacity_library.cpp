#include "capacity_library.h"

#include "lib_format.h"

#include <QList>

#include <random>

namespace {

// Characters of GB2312's first level: two bytes, each in 0xA1..0xFE.
class Text_Maker
{
public:
    explicit Text_Maker(unsigned seed) : Random(seed) {}

    QByteArray Chars(int count)
    {
        QByteArray out;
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

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

private:
    std::mt19937 Random;
};

void Line(QByteArray &out, const QByteArray &line)
{
    out += line;
    out += "\r\n";
}

} // namespace

QByteArray Capacity_Library(unsigned seed)
{
    Text_Maker text(seed);
    QList<QByteArray> authors;
    while (authors.size() < Max_Authors) {
        const QByteArray name = text.Chars(text.Pick(2, 3));
        if (!authors.contains(name))
            authors.append(name);
    }
    QList<QByteArray> cats;
    while (cats.size() < Max_Cats) {
        const QByteArray name = text.Chars(4);
        if (!cats.contains(name))
            cats.append(name);
    }

    QByteArray out;
    int poem = 0;
    for (int cat = 0; cat < Max_Cats; ++cat) {
        Line(out, "[" + cats[cat] + "]");
        const int poems = Max_Poems / Max_Cats + (cat < Max_Poems % Max_Cats ? 1 : 0);
        for (int p = 0; p < poems; ++p, ++poem) {
            // Every author appears at least once; the rest at random.
            const QByteArray &author = poem < Max_Authors ? authors[poem] : authors[text.Pick(0, Max_Authors - 1)];
            Line(out, "<" + text.Chars(text.Pick(2, 8)) + ">");
            Line(out, "(" + author + ")");
            const int body = text.Pick(4, 60);
            for (int l = 0; l < body; ++l)
                Line(out, text.Verse());
            const int note = text.Pick(0, 20);
            Line(out, "/" + (note > 0 ? text.Chars(text.Pick(5, 30)) : QByteArray()));
            for (int l = 1; l < note; ++l)
                Line(out, text.Chars(text.Pick(5, 30)));
            Line(out, "\\");
        }
    }
    return out;
}
