/*
 * Converts a record's lines to the script shown and chooses the glyph forms and note that go with
 * it. Script_Of_Lines classes the lines as one record, and Lines_In_Script takes such a class to
 * choose its way of converting. Forms_For examines lines already in the shown script. No state is
 * kept between calls.
 */
#include "page_script.h"

#include "script_names.h"

Record_Script Script_Of_Lines(const QStringList &lines, const Script_Converter &converter)
{
    return Script_Of_Record(lines, converter.Characters());
}

QStringList Lines_In_Script(const QStringList &lines, Page_Script script, Record_Script record,
                            const Script_Converter &converter)
{
    if (script == Page_Script::Stored || (script == Page_Script::Traditional && record == Record_Script::Traditional))
        return lines;
    // After the return above, only 繁體 of a record neither wholly simplified nor traditional goes
    // character by character.
    const bool by_words = script == Page_Script::Simplified || record == Record_Script::Simplified;
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out.append(by_words ? converter.Convert(line, script)
                            : Simplified_Only_To_Traditional(line, converter.Characters()));
    return out;
}

Han_Forms Forms_For(const QStringList &shown, Page_Script script, const Script_Converter &converter)
{
    switch (script) {
    case Page_Script::Simplified: return Han_Forms::Simplified;
    case Page_Script::Traditional: return Han_Forms::Traditional;
    case Page_Script::Stored: break;
    }
    // Only 原文 gets here; the first line that would change settles it, and no lines at all means
    // simplified forms.
    for (const QString &line : shown) {
        // By words, as the page converts: 乾 of 乾坤 is no traditional form.
        if (converter.Convert(line, Page_Script::Simplified) != line)
            return Han_Forms::Traditional;
    }
    return Han_Forms::Simplified;
}

QString Script_Note(Page_Script script, bool as_stored)
{
    if (script == Page_Script::Stored)
        return QString();
    const QString name = Script_Name(script);
    return as_stored ? QStringLiteral(" · %1（与原文相同）").arg(name) : QStringLiteral(" · %1").arg(name);
}
