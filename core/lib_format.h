#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class QIODevice;

// A library position: the 1-based byte offset of the start of a line.
using Lib_Pos = qint32;

// Greater than any position in a library: marks the end of the last
// category, a poem not yet in the file and a rewrite that inserts nothing.
constexpr Lib_Pos End_Mark = 1234567890;

// A line's kind is told by its first byte; GBK lead bytes are never ASCII,
// so the first byte is the first character whenever it is a marker.
enum class Line_Kind { Cat_Header, Title, Author, Note_Start, End, Text };

Line_Kind Kind_Of(QByteArrayView line);

// Where a reader is in the library: between records, or inside one after
// its title line, among its poem lines or among its note lines.
enum class Record_Place { Outside, Before_Author, Poem_Lines, Note_Lines };
bool Starts_As_Marker(const QString &text);
// True when c is one of the marker characters that begin a line of another kind.
bool Starts_As_Marker(QChar c);

// The text of a header, title or author line: without its first and last
// character (a one-character line gives the empty text).
QString Strip_Both(const QString &line);
// The text of a first note line: without its first character.
QString Strip_First(const QString &line);

// Writers of the library format. Each line goes out as GBK followed by
// CR LF. They return false when a write fails or when a text holds a
// character that GBK cannot represent (nothing is written for that line).
bool Write_Raw_Line(QIODevice &out, QByteArrayView bytes);
bool Write_Text_Line(QIODevice &out, const QString &text);
bool Write_Cat_Header(QIODevice &out, const QString &cat);
bool Write_Poem(QIODevice &out, const QString &title, const QString &author, const QString &body, const QString &note);
