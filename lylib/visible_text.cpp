/*
 * Finds control characters and shows them as escapes, with Is_Control as the test both functions
 * share; a line feed passes through Visible_Text but is reported by First_Control.
 */
#include "visible_text.h"

namespace {

bool Is_Control(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString Visible_Text(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (Is_Control(c.unicode()) && c != u'\n' && c != u'\t')
            out += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

QChar First_Control(const QString &text)
{
    for (const QChar c : text) {
        if (Is_Control(c.unicode()) && c != u'\t')
            return c;
    }
    return QChar();
}
