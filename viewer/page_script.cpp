/*
 * Makes the copy of a poem that is shown in a chosen script, and picks the Han forms to draw it
 * in. Forms_For expects the poem as Poem_In_Script returned it; for the stored script it finds the
 * answer by a trial conversion to simplified.
 */
#include "page_script.h"

namespace {

QStringList Lines_In_Script(const QStringList &lines, Page_Script script, const Script_Converter &converter)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out.append(converter.Convert(line, script));
    return out;
}

} // namespace

Poem_Record Poem_In_Script(const Poem_Record &poem, Page_Script script, const Script_Converter &converter)
{
    if (script == Page_Script::Stored)
        return poem;
    // A full copy first, so that a field not converted below keeps its stored value.
    Poem_Record shown = poem;
    shown.m_Title = converter.Convert(poem.m_Title, script);
    shown.m_Author = converter.Convert(poem.m_Author, script);
    shown.m_Body = converter.Convert(poem.m_Body, script);
    shown.m_Note = converter.Convert(poem.m_Note, script);
    shown.m_Cat = converter.Convert(poem.m_Cat, script);
    shown.m_Body_Lines = Lines_In_Script(poem.m_Body_Lines, script, converter);
    shown.m_Note_Lines = Lines_In_Script(poem.m_Note_Lines, script, converter);
    return shown;
}

Han_Forms Forms_For(const Poem_Record &shown, Page_Script script, const Script_Converter &converter)
{
    switch (script) {
    case Page_Script::Simplified: return Han_Forms::Simplified;
    case Page_Script::Traditional: return Han_Forms::Traditional;
    case Page_Script::Stored: break;
    }
    // The fields that are looked at are the title, the author and the lines; m_Cat has no say in
    // the forms.
    const QStringList fields = QStringList{shown.m_Title, shown.m_Author} + shown.m_Body_Lines + shown.m_Note_Lines;
    // The first field that changes settles it; when the converter gives back every field as it
    // was, the forms are simplified.
    for (const QString &field : fields) {
        // By words, as the page converts: 乾 of 乾坤 is no traditional form.
        if (converter.Convert(field, Page_Script::Simplified) != field)
            return Han_Forms::Traditional;
    }
    return Han_Forms::Simplified;
}
