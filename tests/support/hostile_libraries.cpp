/*
 * Turns a name into the bytes of one unusual library. The cases are written out directly, made
 * from the two poems of Two with line ends or one line changed, or counted out by Many. A name
 * that matches none gives an empty array, as "empty file" does.
 */
#include "hostile_libraries.h"

#include "lib_fixture.h"

#include <QStringList>

namespace {

const QStringList Two{"[五言]", "<静夜思>", "(李白)",   "床前明月光", "疑是地上霜", "/注一", "注二",
                      "\\",     "<春晓>",   "(孟浩然)", "春眠不觉晓", "/",          "\\"};

// The search includes from's CR LF, so to must bring its own line end. A from that is not in Two
// leaves the bytes unchanged.
QByteArray Two_With(const char *from, QByteArrayView to)
{
    QByteArray bytes = Gbk_Lines(Two);
    bytes.replace(Gbk_Lines({QString::fromUtf8(from)}), to.toByteArray());
    return bytes;
}

// cats categories of poems T0, T1, ... by the authors A0 .. A(authors - 1).
QByteArray Many(int cats, int poems_per_cat, int authors)
{
    // Poem numbers run on across categories, so titles stay unique, while authors repeat in turn:
    // with 502 poems and 10 authors, T501 is by A1.
    QStringList lines;
    int poem = 0;
    for (int c = 0; c < cats; ++c) {
        lines << QStringLiteral("[C%1]").arg(c);
        for (int p = 0; p < poems_per_cat; ++p, ++poem)
            lines << QStringLiteral("<T%1>").arg(poem) << QStringLiteral("(A%1)").arg(poem % authors) << "text"
                  << "/"
                  << "\\";
    }
    return Gbk_Lines(lines);
}

} // namespace

QByteArray Hostile_Library(const QString &name)
{
    if (name == u"empty file")
        return QByteArray();
    if (name == u"only CR LF")
        return QByteArray("\r\n\r\n\r\n");
    if (name == u"LF-only lines")
        return Gbk_Lines(Two).replace("\r\n", "\n");
    // Gbk_Lines ends each piece with CR LF; chopping those two bytes off the first piece keeps
    // both halves in one line.
    if (name == u"lone CR inside a line")
        return Two_With("床前明月光", Gbk_Lines({"床前"}).chopped(2) + "\r" + Gbk_Lines({"明月光"}));
    // The NUL is made with an explicit length, since a string literal "\0" would be read as empty.
    if (name == u"NUL bytes")
        return Two_With("床前明月光", Gbk_Lines({"床前"}).chopped(2) + QByteArray(1, '\0') + Gbk_Lines({"明月光"}));
    if (name == u"invalid GBK bytes")
        // 0xFF is no GBK byte; 0x81 at the line's end is a lead byte without its trail byte.
        return Two_With("床前明月光",
                        Gbk_Lines({"床前"}).chopped(2) + "\xff" + Gbk_Lines({"明月光"}).chopped(2) + "\x81\r\n");
    // There is no line end anywhere in these 10,485,760 bytes.
    if (name == u"10 MB single line")
        return QByteArray(10 * 1024 * 1024, 'x');
    // Cut short twice: no "\" line closes the poem, and the note line loses its CR LF.
    if (name == u"no end line at the end")
        return Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "/注一"}).chopped(2);
    // The opening markers stand alone, with neither text nor closing bracket after them.
    if (name == u"one-character lines")
        return Gbk_Lines({"[", "<", "(", "床前明月光", "/", "\\"});
    if (name == u"52 categories")
        return Many(52, 1, 52);
    if (name == u"152 authors")
        return Many(1, 152, 152);
    if (name == u"502 poems")
        return Many(1, 502, 10);
    if (name == u"poem before the first header")
        return Gbk_Lines(
            {"<静夜思>", "(李白)", "床前明月光", "/", "\\", "[五言]", "<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"});
    if (name == u"marker characters at line starts")
        // An author line and a title line where poem and note lines belong.
        return Gbk_Lines(
            {"[五言]", "<静夜思>", "(李白)", "床前明月光", "(杜甫)", "疑是地上霜", "/注一", "<注二>", "\\"});
    return QByteArray();
}
