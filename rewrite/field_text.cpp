/*
 * Converts line breaks both ways, going through bare LF on the way back.
 */
#include "field_text.h"

QString To_Box_Text(const QString &record_text)
{
    QString text = record_text;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString From_Box_Text(const QString &box_text)
{
    QString text = box_text;
    // CR LF goes first, or its CR would become a second line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text) {
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
