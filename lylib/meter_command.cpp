/*
 * Reports the level and oblique tones of a library's poems: line by line for the poems of one
 * title, or as figures for the whole library. Run_Meter sets the order: request, readings, poems,
 * script converter, report. Both reports rest on Read_Meter, whose result Poem_Report turns into
 * text and Count_Poem into figures. Load_Readings and Read_Poems tell the user of their own
 * failures, so Run_Meter then only returns the status.
 */
#include "anthology.h"
#include "command_input.h"
#include "commands.h"
#include "meter_rules.h"
#include "open_problem.h"
#include "progress.h"
#include "script_converter.h"
#include "script_fold.h"
#include "stand_in.h"

#include <QCommandLineParser>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <optional>

namespace {

// The poem as the page shows it: each stand-in mark replaced by the
// original its note names, whose tones are then read; every mark stays
// where marks and notes do not pair (core's With_Originals).
Anthology_Poem With_Originals(Anthology_Poem poem)
{
    const QList<char32_t> originals = Stand_In_Originals(poem.m_Note_Lines);
    // Marks and originals are matched by position alone, so with unequal numbers a mark could get
    // the original of another; the poem then goes back untouched.
    if (Count_Record_Marks(poem.m_Title, poem.m_Author, poem.m_Poem_Lines, poem.m_Note_Lines) != originals.size())
        return poem;
    // One position is shared by all the calls, so title, author and lines must be taken in this
    // order. With one mark in the title and two in the lines, the title takes originals[0] and the
    // lines take originals[1] and originals[2].
    qsizetype next = 0;
    poem.m_Title = Show_Originals(poem.m_Title, originals, next);
    poem.m_Author = Show_Originals(poem.m_Author, originals, next);
    for (QString &line : poem.m_Poem_Lines)
        line = Show_Originals(line, originals, next);
    return poem;
}

// The text Read_Meter is given: the verse lines only, so that characters of the title, author and
// notes count in no figure.
QString Poem_Body(const Anthology_Poem &poem)
{
    return poem.m_Poem_Lines.join(u'\n');
}

// One poem: its marks line by line, where a character of both tones has
// its tone fixed by the pattern which one fits, then its rhymes and what it does.
QString Poem_Report(const Anthology_Poem &poem, const Meter_Reading &m)
{
    QString out = poem.m_Title + u'\u3000' + poem.m_Author + u'\n';
    // Gathered over the whole poem, each character once in the order it first appears, while fits
    // starts afresh with each line.
    QStringList unread;
    for (const Verse_Line &line : m.m_Lines) {
        QString text;
        QStringList fits;
        for (const Meter_Char &c : line) {
            text += c.m_Text;
            if (c.m_Fits != Tone_Mark::None)
                fits.append(c.m_Text
                            + (c.m_Fits == Tone_Mark::Level ? QStringLiteral("读平") : QStringLiteral("读仄")));
            if (c.m_Mark == Tone_Mark::None && !unread.contains(c.m_Text))
                unread.append(c.m_Text);
        }
        out += text + u'\u3000' + Line_Marks(line);
        if (!fits.isEmpty())
            out += u'\u3000' + fits.join(u'，');
        out += u'\n';
    }
    // Rhymes and unread characters get a line only when there are some; the name from Meter_Name
    // always closes the report. The report ends in a line end, so the further one that
    // Report_Titled joins with leaves an empty line between two poems.
    const QString rhymes = Rhyme_Text(m);
    if (!rhymes.isEmpty())
        out += rhymes + u'\n';
    if (!unread.isEmpty())
        out += QStringLiteral("无读音的字 %1\n").arg(unread.join(u' '));
    return out + Meter_Name(m) + u'\n';
}

// The figures of a whole library.
struct Meter_Summary
{
    // Every poem counts here, with or without a form; m_Of_Form and m_Keeping count only those
    // with one, and m_Keeping never exceeds m_Of_Form for a form.
    int m_Poems = 0;
    QMap<Verse_Form, int> m_Of_Form;
    QMap<Verse_Form, int> m_Keeping;
    // Each rule: the poems that break it.
    QMap<Meter_Rule, int> m_Breaking;
    // Each character without a tone mark and how often it occurs; these numbers add up to
    // m_Unread_Total.
    QHash<QString, int> m_Unread;
    int m_Unread_Total = 0;
};

// Adds one poem to the figures. Unread characters are counted before the form is looked at, so
// poems without a form add to them too, but not to the forms or rules.
void Count_Poem(const Meter_Reading &m, Meter_Summary *s)
{
    ++s->m_Poems;
    for (const Verse_Line &line : m.m_Lines) {
        for (const Meter_Char &c : line) {
            if (c.m_Mark == Tone_Mark::None) {
                ++s->m_Unread[c.m_Text];
                ++s->m_Unread_Total;
            }
        }
    }
    if (!m.m_Form)
        return;
    ++s->m_Of_Form[*m.m_Form];
    if (m.m_Breaks.isEmpty())
        ++s->m_Keeping[*m.m_Form];
    // A rule counts once per poem however often the poem breaks it: three breaks, two of them of
    // the same rule, raise two entries by one each.
    QList<Meter_Rule> rules;
    for (const Meter_Break &b : m.m_Breaks) {
        if (!rules.contains(b.m_Rule))
            rules.append(b.m_Rule);
    }
    for (Meter_Rule r : rules)
        ++s->m_Breaking[r];
}

// The 100.0 comes first so that the division is not one of integers: 1 of 3 gives "33.3%". A whole
// of zero gives "-" instead of a division by zero.
QString Percent(int part, int whole)
{
    return whole == 0 ? QStringLiteral("-") : QString::number(100.0 * part / whole, 'f', 1) + u'%';
}

QString Summary_Report(const QString &path, const Meter_Summary &s)
{
    int regulated = 0;
    int keeping = 0;
    for (int n : s.m_Of_Form)
        regulated += n;
    for (int n : s.m_Keeping)
        keeping += n;
    // The texts go into one arg() call, which fills all places in a single pass; with chained
    // calls a path holding "%2" would be filled in by the next one.
    QString out = QStringLiteral("%1: %2 poems, %3 of them in a regulated form, %4 of those keep its rules (%5)\n")
                      .arg(path, QString::number(s.m_Poems), QString::number(regulated), QString::number(keeping),
                           Percent(keeping, regulated));
    // Walks the forms by number rather than the map's keys, so a regulated form without poems
    // still gets its row, with 0, 0 and "-". This needs the values of Verse_Form to run from 0
    // without gaps.
    for (int form = 0; form < Verse_Form_Count; ++form) {
        const auto f = Verse_Form(form);
        if (!Is_Regulated(f))
            continue;
        out += QStringLiteral("  %1 %2 poems, %3 keep the rules (%4)\n")
                   .arg(Form_Name(f))
                   .arg(s.m_Of_Form.value(f), 6)
                   .arg(s.m_Keeping.value(f), 6)
                   .arg(Percent(s.m_Keeping.value(f), s.m_Of_Form.value(f)));
    }
    // The keys come in the order of Meter_Rule, and the stable sort keeps that order among rules
    // broken by equally many poems.
    QList<Meter_Rule> rules = s.m_Breaking.keys();
    std::stable_sort(rules.begin(), rules.end(),
                     [&](Meter_Rule a, Meter_Rule b) { return s.m_Breaking.value(a) > s.m_Breaking.value(b); });
    if (!rules.isEmpty()) {
        out += QStringLiteral("rules broken, by the poems that break them (the most first):\n");
        // Names are filled up to three characters with the ideographic space, which is as wide as
        // a Chinese character, so that the numbers stay in a column; a name of two characters gets
        // one such space.
        for (Meter_Rule r : rules)
            out += QStringLiteral("  %1 %2 poems\n")
                       .arg(Rule_Name(r), -3, QChar(u'\u3000'))
                       .arg(s.m_Breaking.value(r), 6);
    }
    // A hash gives its keys in no fixed order. Equal counts are therefore ordered by the character
    // itself, which keeps the report the same from run to run.
    QStringList unread = s.m_Unread.keys();
    std::sort(unread.begin(), unread.end(), [&](const QString &a, const QString &b) {
        const int na = s.m_Unread.value(a);
        const int nb = s.m_Unread.value(b);
        return na != nb ? na > nb : a < b;
    });
    out += QStringLiteral("characters without a reading: %1 in all, %2 different")
               .arg(QString::number(s.m_Unread_Total), QString::number(unread.size()));
    // Limits only the list of examples; the two numbers before it cover every unread character.
    constexpr int shown = 20;
    QStringList most;
    for (qsizetype i = 0; i < std::min<qsizetype>(unread.size(), shown); ++i)
        most.append(QStringLiteral("%1 %2").arg(unread[i]).arg(s.m_Unread.value(unread[i])));
    if (!most.isEmpty())
        out += QStringLiteral("; the most frequent: ") + most.join(QStringLiteral(", "));
    return out + u'\n';
}

// What the command line asks for.
struct Meter_Request
{
    // The library; the programs' own without it.
    std::optional<QString> m_Path;
    // Parse_Meter always fills this, with the default path when the option is not given.
    QString m_Readings;
    // Decides the kind of report: set, the poems of that title; unset, the summary. m_Author is
    // only ever set along with it.
    std::optional<QString> m_Title;
    std::optional<QString> m_Author;
};

// The request of the command line; false with *status when it is its help
// or is wrong.
bool Parse_Meter(const QStringList &arguments, const Command_Io &io, Meter_Request *request, Exit_Status *status)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Marks the level (平 ○) and oblique (仄 ●) tones of every character from its Middle Chinese readings\n"
        "and Unihan's Tang readings (◐ for a character of both, nothing for one without a reading; a simplified\n"
        "character through its traditional form), and says how a 五言/七言 绝句 or 律诗 keeps the rules of its\n"
        "form. With --title, each poem of that title (and author) line by line; without it, a summary of\n"
        "the whole library. Exit status 0 when read, 1 when no poem has that title, 2 when the library or\n"
        "the readings cannot be read."));
    const QCommandLineOption title({QStringLiteral("t"), QStringLiteral("title")},
                                   QStringLiteral("The poem's title, in either script."), QStringLiteral("TITLE"));
    const QCommandLineOption author({QStringLiteral("a"), QStringLiteral("author")},
                                    QStringLiteral("Only the poems of this author, in either script."),
                                    QStringLiteral("AUTHOR"));
    const QCommandLineOption readings_file(
        QStringLiteral("readings"),
        QStringLiteral("The Middle Chinese readings (rime-data-zyenpheng's), without it %1.")
            .arg(Default_Readings_Path()),
        QStringLiteral("DICT"));
    parser.addOptions({title, author, readings_file});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The library; without it %1.").arg(Default_Lib_Name()),
                                 QStringLiteral("[FILE]"));
    if (!Parse_Command(parser, arguments, QStringLiteral("lylib meter [FILE] [--title TITLE [--author AUTHOR]]"), io,
                       status))
        return false;
    *status = Exit_Status::Unreadable;
    // The refusals from here on return the status just set. After success the caller does not look
    // at *status.
    if (parser.positionalArguments().size() > 1) {
        Say(io.m_Err, QStringLiteral("lylib: meter takes one library\nTry 'lylib meter --help'.\n"));
        return false;
    }
    // The summary does not choose by author, so a lone --author would have no effect; it is
    // refused instead.
    if (parser.isSet(author) && !parser.isSet(title)) {
        Say(io.m_Err,
            QStringLiteral("lylib: --author chooses among the poems of a --title\nTry 'lylib meter --help'.\n"));
        return false;
    }
    if (!parser.positionalArguments().isEmpty())
        request->m_Path = parser.positionalArguments().front();
    request->m_Readings = parser.isSet(readings_file) ? parser.value(readings_file) : Default_Readings_Path();
    if (parser.isSet(title))
        request->m_Title = parser.value(title);
    if (parser.isSet(author))
        request->m_Author = parser.value(author);
    return true;
}

// The readings of the dictionary and, where it can be read, the Tang
// readings beside it; false when the dictionary cannot be read.
bool Load_Readings(const QString &dictionary, const Command_Io &io, Tone_Readings *readings)
{
    if (!readings->Load(dictionary)) {
        Say(io.m_Err,
            QStringLiteral("lylib: %1\nThe tones come from the package rime-data-zyenpheng: install it, or name its "
                           "dictionary with --readings.\n")
                .arg(readings->Failure()));
        return false;
    }
    // The dictionary is required, the Tang readings are an addition: when they fail, a notice is
    // printed, the command goes on and its exit status is not changed.
    QString why;
    if (!readings->Add_Tang(Default_Tang_Path(), &why))
        Say(io.m_Err,
            QStringLiteral("lylib: %1; the tones are the dictionary's alone (the package unicode-data has them).\n")
                .arg(why));
    return true;
}

// The library's poems as the page shows them; false when it cannot be read.
bool Read_Poems(const QString &path, const Command_Io &io, Progress *progress, QList<Anthology_Poem> *poems)
{
    Open_Problem problem;
    if (!Read_Anthology(path, poems, &problem, progress)) {
        // The progress is ended before the message is written. On success it is left open, because
        // Summarize goes on with it.
        progress->Done();
        Say_Unreadable(problem, QStringLiteral("the library"), io);
        return false;
    }
    for (Anthology_Poem &poem : *poems)
        poem = With_Originals(poem);
    return true;
}

// Each poem of the title asked for (and its author) line by line.
Exit_Status Report_Titled(const Meter_Request &request, const QString &path, const QList<Anthology_Poem> &poems,
                          const Tone_Readings &readings, const Script_Converter *converter, const Command_Io &io)
{
    // Both sides of each comparison are folded, which lets a title in one script find a poem in
    // the other. The title must be set, as Run_Meter makes sure before the call.
    const QString wanted_title = Fold_Text(*request.m_Title);
    // Without --author this is an empty string that the loop never compares, so every author fits.
    // An --author given as empty is compared, and fits only an author that folds to nothing.
    const QString wanted_author = Fold_Text(request.m_Author.value_or(QString()));
    QStringList reports;
    for (const Anthology_Poem &poem : poems) {
        if (Fold_Text(poem.m_Title) != wanted_title || (request.m_Author && Fold_Text(poem.m_Author) != wanted_author))
            continue;
        reports.append(Poem_Report(poem, Read_Meter(poem.m_Cat, Poem_Body(poem), readings, converter)));
    }
    if (reports.isEmpty()) {
        Say(io.m_Err,
            QStringLiteral("lylib: no poem titled \"%1\"%2 in %3\n")
                .arg(*request.m_Title,
                     request.m_Author ? QStringLiteral(" by \"%1\"").arg(*request.m_Author) : QString(), path));
        return Exit_Status::Refused;
    }
    Say(io.m_Out, reports.join(u'\n'));
    return Exit_Status::Done;
}

// Reads the meter of every poem into one set of figures; an empty library leaves them all at zero.
// Each step reports the poems already finished: 0, 1 and 2 of 3 for three poems.
Meter_Summary Summarize(const QList<Anthology_Poem> &poems, const Tone_Readings &readings,
                        const Script_Converter *converter, Progress *progress)
{
    Meter_Summary summary;
    for (qsizetype i = 0; i < poems.size(); ++i) {
        progress->Step("reading the tones", i, poems.size());
        Count_Poem(Read_Meter(poems[i].m_Cat, Poem_Body(poems[i]), readings, converter), &summary);
    }
    return summary;
}

} // namespace

Exit_Status Run_Meter(const QStringList &arguments, const Command_Io &io)
{
    Meter_Request request;
    // Has a value only once Parse_Meter has returned false, the one case where it is read.
    Exit_Status status;
    if (!Parse_Meter(arguments, io, &request, &status))
        return status;
    // Loaded before the library is looked for, so a missing dictionary ends the command before
    // Default_Lib_Path is called.
    Tone_Readings readings;
    if (!Load_Readings(request.m_Readings, io, &readings))
        return Exit_Status::Unreadable;
    // The programs' own library only when none is named: finding it may make the user's copy.
    const QString path = request.m_Path ? *request.m_Path : Default_Lib_Path(io);
    Progress progress(io.m_Show_Progress);
    QList<Anthology_Poem> poems;
    if (!Read_Poems(path, io, &progress, &poems))
        return Exit_Status::Unreadable;
    const Script_Converter converter;
    // A null pointer stands for no converter in the calls below. Otherwise it points at the local
    // converter, which must live until the report is made.
    const Script_Converter *either = converter.Available() ? &converter : nullptr;
    if (!either)
        Say(io.m_Err, QStringLiteral("lylib: %1; characters are looked up as they stand.\n").arg(converter.Failure()));
    if (request.m_Title) {
        // Ended before anything is written to io.m_Out, here as well as before the summary.
        progress.Done();
        return Report_Titled(request, path, poems, readings, either, io);
    }
    const Meter_Summary summary = Summarize(poems, readings, either, &progress);
    progress.Done();
    Say(io.m_Out, Summary_Report(path, summary));
    return Exit_Status::Done;
}
