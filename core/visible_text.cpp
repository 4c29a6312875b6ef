/*
 * Walks UTF-16 text and replaces what a terminal would act on or hide, leaving the rest as it is.
 * Both public functions share Is_Control but exempt different characters from it.
 */
#include "visible_text.h"

#include "gbk_text.h"

namespace {

bool Is_Control(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// True for a character a terminal shows as nothing, or that reorders the
// characters around it.
bool Shows_Nothing(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    // Only a surrogate without its partner gets here, since the caller joins pairs first.
    case QChar::Other_Surrogate: return true;
    default: return false;
    }
}

} // namespace

QString Visible_Text(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        // ESC, 0x1B, becomes the four characters \x1b.
        if (Is_Control(c.unicode()) && c != u'\n' && c != u'\t')
            out += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QChar(u'0'));
        else if (Shows_Nothing(code))
            out += u'<' + Code_Point(code) + u'>';
        else if (pair)
            out += QStringView(text).sliced(i, 2);
        else
            out += c;
        // Steps over the low half, which would otherwise be named as a lone surrogate.
        i += pair ? 1 : 0;
    }
    return out;
}

QChar First_Control(const QString &text)
{
    for (const QChar c : text) {
        // A line feed counts here, though Visible_Text lets it through.
        if (Is_Control(c.unicode()) && c != u'\t')
            return c;
    }
    return QChar();
}
