#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// A library position: the byte offset of the start of a line, from 0.
using Lib_Pos = qint32;

// A line's kind is told by its first byte; GBK lead bytes are never ASCII,
// so the first byte is the first character whenever it is a marker.
enum class Line_Kind { Cat_Header, Title, Author, Note_Start, End, Text };

// Inline: every walk over the library asks it of each line.
inline Line_Kind Kind_Of(QByteArrayView line)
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

// Where a reader is in the library: between records, or inside one after
// its title line, among its poem lines or among its note lines.
enum class Record_Place { Outside, Before_Author, Poem_Lines, Note_Lines };
bool Starts_As_Marker(const QString &text);
// True when c is one of the marker characters that begin a line of another kind.
bool Starts_As_Marker(QChar c);
// The first line of text (lines apart by CR LF), from line first on, that
// begins with a marker: its number from 0, -1 when there is none. The marker
// goes to *marker.
int First_Marker_Line(const QString &text, int first, QChar *marker = nullptr);

// The text of a header, title or author line: without its first and last
// character (a one-character line gives the empty text).
QString Strip_Both(const QString &line);
// The text of a first note line: without its first character.
QString Strip_First(const QString &line);

// The lines of the library format, each ended by CR LF, for Gbk_Encode: a
// category's header line, and a poem's whole record. Body and note go in
// unchanged, line ends included, so each CR LF in them starts another line
// of the record.
QString Cat_Header_Lines(const QString &cat);
QString Poem_Record_Lines(const QString &title, const QString &author, const QString &body, const QString &note);
