#include "page_script.h"

QStringList Lines_In_Script(const QStringList &lines, Page_Script script, const Script_Converter &converter)
{
    if (script == Page_Script::Stored)
        return lines;
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out.append(converter.Convert(line, script));
    return out;
}

Han_Forms Forms_For(const QStringList &shown, Page_Script script, const Script_Converter &converter)
{
    switch (script) {
    case Page_Script::Simplified: return Han_Forms::Simplified;
    case Page_Script::Traditional: return Han_Forms::Traditional;
    case Page_Script::Stored: break;
    }
    for (const QString &line : shown) {
        // By words, as the page converts: 乾 of 乾坤 is no traditional form.
        if (converter.Convert(line, Page_Script::Simplified) != line)
            return Han_Forms::Traditional;
    }
    return Han_Forms::Simplified;
}
