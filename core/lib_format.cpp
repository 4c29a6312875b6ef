/*
 * Checks text for the markers that Kind_Of tells lines by, builds header and record lines around
 * those markers, and strips them off again.
 */
#include "lib_format.h"

bool Starts_As_Marker(const QString &text)
{
    return !text.isEmpty() && Starts_As_Marker(text.front());
}

bool Starts_As_Marker(QChar c)
{
    return c == u'[' || c == u'<' || c == u'(' || c == u'/' || c == u'\\';
}

int First_Marker_Line(const QString &text, int first, QChar *marker)
{
    // Line by line, without copying the lines: the import checks many texts.
    qsizetype start = 0;
    for (int i = 0;; ++i) {
        // Lines before first are still walked, since the number returned counts from the start of
        // text. The size test guards text[start] when text is empty or ends in CR LF. For
        // "ab\r\n[c", start goes from 0 to 4 and the answer is 1.
        if (i >= first && start < text.size() && Starts_As_Marker(text[start])) {
            if (marker)
                *marker = text[start];
            return i;
        }
        const qsizetype end = text.indexOf(u"\r\n", start);
        if (end < 0)
            return -1;
        start = end + 2;
    }
}

QString Strip_Both(const QString &line)
{
    return line.size() < 2 ? QString() : line.mid(1, line.size() - 2);
}

QString Strip_First(const QString &line)
{
    return line.mid(1);
}

QString Cat_Header_Lines(const QString &cat)
{
    return u'[' + cat + QStringLiteral("]\r\n");
}

QString Poem_Record_Lines(const QString &title, const QString &author, const QString &body, const QString &note)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    // Markers add 6 characters and line ends 10, so the appends fit.
    text.reserve(title.size() + author.size() + body.size() + note.size() + 20);
    text.append(u'<').append(title).append(u'>').append(crlf);
    text.append(u'(').append(author).append(u')').append(crlf);
    text.append(body).append(crlf);
    text.append(u'/').append(note).append(crlf);
    text.append(u'\\').append(crlf);
    return text;
}
