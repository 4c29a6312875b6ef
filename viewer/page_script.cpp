#include "page_script.h"

namespace {

template <typename Convert>
Poem_Record Each_Field(const Poem_Record &poem, Convert convert)
{
    Poem_Record shown = poem;
    shown.m_Title = convert(poem.m_Title);
    shown.m_Author = convert(poem.m_Author);
    shown.m_Body = convert(poem.m_Body);
    shown.m_Note = convert(poem.m_Note);
    shown.m_Cat = convert(poem.m_Cat);
    for (QString &line : shown.m_Body_Lines)
        line = convert(line);
    for (QString &line : shown.m_Note_Lines)
        line = convert(line);
    return shown;
}

} // namespace

Poem_Record Poem_In_Script(const Poem_Record &poem, Page_Script script, const Script_Converter &converter,
                           const Script_Characters &characters)
{
    const auto by_words = [&converter, script](const QString &text) { return converter.Convert(text, script); };
    if (script == Page_Script::Stored)
        return poem;
    if (script == Page_Script::Simplified)
        return Each_Field(poem, by_words);
    const QStringList texts = QStringList{poem.m_Title, poem.m_Author, poem.m_Cat, poem.m_Body, poem.m_Note}
        + poem.m_Body_Lines + poem.m_Note_Lines;
    switch (Script_Of_Record(texts, characters)) {
    case Record_Script::Traditional: return poem;
    case Record_Script::Simplified: return Each_Field(poem, by_words);
    case Record_Script::Mixed: break;
    }
    return Each_Field(poem,
                      [&characters](const QString &text) { return Simplified_Only_To_Traditional(text, characters); });
}

Han_Forms Forms_For(const Poem_Record &shown, Page_Script script, const Script_Converter &converter)
{
    switch (script) {
    case Page_Script::Simplified: return Han_Forms::Simplified;
    case Page_Script::Traditional: return Han_Forms::Traditional;
    case Page_Script::Stored: break;
    }
    const QStringList fields = QStringList{shown.m_Title, shown.m_Author} + shown.m_Body_Lines + shown.m_Note_Lines;
    for (const QString &field : fields) {
        // By words, as the page converts: 乾 of 乾坤 is no traditional form.
        if (converter.Convert(field, Page_Script::Simplified) != field)
            return Han_Forms::Traditional;
    }
    return Han_Forms::Simplified;
}

QString Script_Note(Page_Script script, bool as_stored)
{
    if (script == Page_Script::Stored)
        return QString();
    const QString name = script == Page_Script::Simplified ? QStringLiteral("简体") : QStringLiteral("繁體");
    return as_stored ? QStringLiteral(" · %1（与原文相同）").arg(name) : QStringLiteral(" · %1").arg(name);
}
