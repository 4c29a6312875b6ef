#include "lib_format.h"

#include "gbk_text.h"

#include <QIODevice>

Line_Kind Kind_Of(QByteArrayView line)
{
    if (line.isEmpty())
        return Line_Kind::Text;
    switch (line.front()) {
    case '[': return Line_Kind::Cat_Header;
    case '<': return Line_Kind::Title;
    case '(': return Line_Kind::Author;
    case '/': return Line_Kind::Note_Start;
    case '\\': return Line_Kind::End;
    default: return Line_Kind::Text;
    }
}

bool Starts_As_Marker(const QString &text)
{
    return !text.isEmpty() && Starts_As_Marker(text.front());
}

bool Starts_As_Marker(QChar c)
{
    return c == u'[' || c == u'<' || c == u'(' || c == u'/' || c == u'\\';
}

QString Strip_Both(const QString &line)
{
    return line.size() < 2 ? QString() : line.mid(1, line.size() - 2);
}

QString Strip_First(const QString &line)
{
    return line.mid(1);
}

bool Write_Raw_Line(QIODevice &out, QByteArrayView bytes)
{
    return out.write(bytes.data(), bytes.size()) == bytes.size() && out.write("\r\n", 2) == 2;
}

bool Write_Text_Line(QIODevice &out, const QString &text)
{
    QByteArray bytes;
    return Gbk_Encode(text, &bytes) && Write_Raw_Line(out, bytes);
}

bool Write_Cat_Header(QIODevice &out, const QString &cat)
{
    return Write_Text_Line(out, u'[' + cat + u']');
}

bool Write_Poem(QIODevice &out, const QString &title, const QString &author, const QString &body, const QString &note)
{
    // Body and Note go out unchanged, line ends included, so each CR LF in
    // them starts another line of the record.
    return Write_Text_Line(out, u'<' + title + u'>') && Write_Text_Line(out, u'(' + author + u')')
        && Write_Text_Line(out, body) && Write_Text_Line(out, u'/' + note)
        && Write_Text_Line(out, QStringLiteral("\\"));
}
