#pragma once

#include "lib_reader.h"
#include "script_converter.h"
#include "song_font.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// How much of a poem the page holds. The page's text view never finishes
// laying out a page some twenty million pixels tall, and a line costs it
// about 1 KB; far longer than any poem, these keep the page of a record as
// large as a library can be quick.
constexpr qsizetype Page_Chars = 100000;
constexpr qsizetype Page_Lines = 5000;

// What a paragraph of the page is; its kind gives its colour and alignment.
enum class Paragraph_Kind {
    Title,
    Author,
    // The blank line before the poem, centred as the poem is.
    Poem_Gap,
    Verse,
    // The blank line before the note, from the left as the note is.
    Note_Gap,
    Note,
    // The line that says a poem too long for the page goes on beyond it.
    Notice,
    // The line under the poem that names its form and how it keeps the
    // rules, while the page shows the tones.
    Pattern,
};

// A mark on one character of a paragraph, such as its tone: small text
// under the character of a row, beside it in a column. The readers that
// draw no marks show the paragraph's text as it is; the copy leaves them out.
struct Character_Mark
{
    // Where the character stands in the paragraph's text.
    qsizetype m_At = 0;
    QString m_Mark;
    // What the character's tooltip says of it; nothing when empty.
    QString m_Tip;
    // Invalid: the paragraph's colour.
    QColor m_Colour;
};

// One paragraph of the page, for either direction, the print and the copy.
struct Page_Paragraph
{
    Paragraph_Kind m_Kind = Paragraph_Kind::Note_Gap;
    // The line as the page shows it; a CR of the stored line is a line
    // break within it (QChar::LineSeparator), as the manager's text box
    // shows one.
    QString m_Text;
    QList<Character_Mark> m_Marks;
};

// Whether a paragraph of page has marks.
bool Has_Marks(const QList<Page_Paragraph> &page);

// Title, author and poem are centred, the note from the left.
Qt::Alignment Alignment_Of(Paragraph_Kind kind);
// Title in blue, author in red, the poem grey-green, the note green
// (Page_Colour); invalid for a blank line, the page's own.
QColor Colour_Of(Paragraph_Kind kind);

// The record in its stored script, for "复制全诗" of a page cut short: it is
// converted to the script only when it is copied.
struct Uncut_Poem
{
    Poem_Record m_Poem;
    Page_Script m_Script = Page_Script::Stored;
    Record_Script m_Record = Record_Script::Traditional;
    const Script_Converter *m_Converter = nullptr;
};

// A poem as the page shows it.
struct Poem_Page
{
    // The title, the author, a gap, the poem's lines, a gap and the note's
    // lines (one empty note paragraph when the record has none); when the
    // poem goes on beyond the page, the notice ends it.
    QList<Page_Paragraph> m_Paragraphs;
    // The poem's title and author, as Poem_Name names them: the name of its
    // printed sheet.
    QString m_Name;
    // The forms the Song face draws the page's Han characters in.
    Han_Forms m_Forms = Han_Forms::Simplified;
    // Whether the script left every line as stored.
    bool m_As_Stored = true;
    // Set when the page holds only the beginning of the poem.
    std::optional<Uncut_Poem> m_Uncut;
};

// The page of the record as read, in script: each stand-in mark of its
// title, author line and poem lines shows its original (With_Originals), and
// only what the page holds, at most Page_Chars characters and Page_Lines
// lines, is converted to script.
Poem_Page Page_Of(const Poem_Record &poem, Page_Script script, const Script_Converter &converter);

// The poem as plain text, as "复制全诗" copies it: the title, the author,
// the poem's lines and the note's, one line each, between line feeds. An
// empty last line of the note (a note line without text) adds nothing.
QString Whole_Poem(const Poem_Page &page);
