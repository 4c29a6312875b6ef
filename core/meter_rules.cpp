#include "meter_rules.h"

#include "script_converter.h"
#include "verse_marks.h"

#include <QMap>

namespace {

// A verse line ends at a line break or a mark that ends a verse, full-width
// or as a source may write it.
bool Ends_Verse_Line(char32_t c)
{
    return c == U'\n' || Ends_Verse_In_Source(c);
}

bool Opens_Note(char32_t c)
{
    return c == U'（' || c == U'(' || c == U'〖';
}

bool Closes_Note(char32_t c)
{
    return c == U'）' || c == U')' || c == U'〗';
}

// A private-use character is a rare character some font draws; □ ● 〓 mark a lost one.
bool Counts(char32_t c)
{
    return QChar::isLetter(c) || QChar::category(c) == QChar::Other_PrivateUse || c == U'□' || c == U'●' || c == U'〓';
}

QStringList Code_Points(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        out.append(text.mid(i, n));
        i += n - 1;
    }
    return out;
}

QList<Mc_Reading> Readings_For(const QString &character, const Tone_Readings &readings)
{
    const QList<uint> code = character.toUcs4();
    return code.size() == 1 ? readings.Readings_Of(char32_t(code.front())) : QList<Mc_Reading>();
}

QString Chinese_Number(int n)
{
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    if (n >= 100)
        return QString::number(n);
    if (n < 10)
        return digits[n];
    return (n >= 20 ? QString(digits[n / 10]) : QString()) + u'十' + (n % 10 ? QString(digits[n % 10]) : QString());
}

// The regulated form a category names, if any, or nothing with *other the
// category when it names a form that is not regulated.
std::optional<Verse_Form> Form_Named(const QString &category, QString *other)
{
    const bool five = category.contains(u'五');
    const bool seven = category.contains(u'七');
    const bool jue = category.contains(u'绝') || category.contains(u'絕');
    const bool lv = category.contains(u'律');
    if (jue || lv) {
        if (category.contains(u'排') || five == seven) {
            *other = category;
            return std::nullopt;
        }
        // 绝句 have four verse lines, 律诗 eight.
        return Regulated_Form(jue ? 4 : 8, five ? 5 : 7);
    }
    static const QStringList old_forms
        = QStringLiteral("古 乐府 樂府 歌行 词 詞 曲 四言 六言 杂言 雜言 骚 騷 赋 賦").split(u' ');
    for (const QString &word : old_forms) {
        if (category.contains(word)) {
            *other = category;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QString Shape_Text(const QList<Verse_Line> &lines)
{
    if (lines.isEmpty())
        return QStringLiteral("无诗句");
    const qsizetype length = lines.front().size();
    for (const Verse_Line &line : lines) {
        if (line.size() != length)
            return QStringLiteral("%1句，杂言").arg(Chinese_Number(int(lines.size())));
    }
    return QStringLiteral("%1句，%2言").arg(Chinese_Number(int(lines.size())), Chinese_Number(int(length)));
}

Tone_Mark Other(Tone_Mark t)
{
    return t == Tone_Mark::Level ? Tone_Mark::Oblique : Tone_Mark::Level;
}

bool Definite(Tone_Mark t)
{
    return t == Tone_Mark::Level || t == Tone_Mark::Oblique;
}

// A character of both tones or of none fits any place.
bool Fits(Tone_Mark t, Tone_Mark wanted)
{
    return !Definite(t) || t == wanted;
}

// The pattern of a five-character line by its second character and its
// last: 仄仄平平仄, 平平仄仄平, 平平平仄仄, 仄仄仄平平.
QList<Tone_Mark> Five_Pattern(Tone_Mark second, Tone_Mark last)
{
    const Tone_Mark L = Tone_Mark::Level;
    const Tone_Mark O = Tone_Mark::Oblique;
    if (second == O)
        return last == O ? QList<Tone_Mark>{O, O, L, L, O} : QList<Tone_Mark>{O, O, O, L, L};
    return last == L ? QList<Tone_Mark>{L, L, O, O, L} : QList<Tone_Mark>{L, L, L, O, O};
}

// A seven-character line is a five-character one after two characters of
// the other tones.
QList<Tone_Mark> Line_Pattern(qsizetype length, Tone_Mark second, Tone_Mark last)
{
    if (length == 5)
        return Five_Pattern(second, last);
    const QList<Tone_Mark> tail = Five_Pattern(Other(second), last);
    return QList<Tone_Mark>{Other(tail[0]), Other(tail[1])} + tail;
}

bool Is_Free(qsizetype length, qsizetype place)
{
    return place % 2 == 0 && place < length - 1;
}

QString Strip_Tone(const QString &spelling)
{
    return spelling.endsWith(u'x') || spelling.endsWith(u'h') ? spelling.chopped(1) : spelling;
}

bool Is_Vowel(QChar c)
{
    return QStringLiteral("aeiouy").contains(c);
}

// The final of a spelling: without its initial consonants (the marks of
// the second and third divisions, r and j, among them), its medial glide
// and its tone letter.
QString Final_Of(const QString &spelling)
{
    QString s = Strip_Tone(spelling);
    qsizetype start = 0;
    while (start < s.size() && !Is_Vowel(s[start]))
        ++start;
    while (start + 1 < s.size() && QStringLiteral("iyu").contains(s[start]) && Is_Vowel(s[start + 1]))
        ++start;
    return s.mid(start);
}

// The finals of a rhyme character's level readings (of all its readings
// when none is level).
QStringList Finals_Of(const Meter_Char &c)
{
    QStringList level;
    QStringList all;
    for (const Mc_Reading &r : c.m_Readings) {
        const QString final = Final_Of(r.m_Spelling);
        if (final.isEmpty())
            continue;
        if (!all.contains(final))
            all.append(final);
        if (r.m_Tone == Mc_Tone::Ping && !level.contains(final))
            level.append(final);
    }
    return level.isEmpty() ? all : level;
}

// The final most of the rhyme characters share, and each one's final:
// that one where it has it, else its first.
QStringList Rhyme_Finals(const QList<const Meter_Char *> &rhymes)
{
    QMap<QString, int> votes;
    for (const Meter_Char *c : rhymes) {
        for (const QString &f : Finals_Of(*c))
            ++votes[f];
    }
    QString shared;
    for (auto i = votes.cbegin(); i != votes.cend(); ++i) {
        if (shared.isEmpty() || i.value() > votes.value(shared))
            shared = i.key();
    }
    QStringList out;
    for (const Meter_Char *c : rhymes) {
        const QStringList finals = Finals_Of(*c);
        out.append(finals.contains(shared) ? shared : finals.value(0));
    }
    return out;
}

// What a rhyme character without a final is: without any reading, or with
// a tone only kTang gives.
QString Unknown_Final(const Meter_Char &c)
{
    return c.m_Readings.isEmpty() ? QStringLiteral("无读音") : QStringLiteral("韵母不明");
}

// The second character of each line: its own where it is definite, else as
// the rules between lines make it, 对 within a couplet and 粘 across.
QList<Tone_Mark> Second_Characters(const QList<Verse_Line> &lines)
{
    const qsizetype count = lines.size();
    const auto known = [&](qsizetype i) { return Definite(lines[i][1].m_Mark); };
    QList<Tone_Mark> second(count, Tone_Mark::Level);
    qsizetype first_known = 0;
    while (first_known < count && !known(first_known))
        ++first_known;
    if (first_known < count) {
        // Line i's second character is like the first line's when i % 4 is 0 or 3.
        const qsizetype r = first_known % 4;
        const Tone_Mark t = lines[first_known][1].m_Mark;
        second[0] = r == 0 || r == 3 ? t : Other(t);
    }
    for (qsizetype i = 1; i < count; ++i)
        second[i] = known(i) ? lines[i][1].m_Mark : i % 2 ? Other(second[i - 1]) : second[i - 1];
    return second;
}

// The first line rhymes when it ends level; one of both tones when it
// shares its final with the second line's last character.
bool First_Line_Rhymes(const QList<Verse_Line> &lines)
{
    const Meter_Char &last = lines[0].back();
    if (last.m_Mark != Tone_Mark::Both)
        return last.m_Mark == Tone_Mark::Level;
    const QStringList second_finals = Finals_Of(lines[1].back());
    for (const QString &f : Finals_Of(last)) {
        if (second_finals.contains(f))
            return true;
    }
    return false;
}

// Line i against its pattern, given its second character and whether it
// rhymes; a character of both tones at a fixed place learns which fits.
void Check_Line(Meter_Reading *m, qsizetype i, Tone_Mark second, bool rhymes)
{
    Verse_Line &line = m->m_Lines[i];
    const qsizetype length = line.size();
    const auto tone = [&](qsizetype j) { return line[j].m_Mark; };
    const auto add = [&](qsizetype place, Meter_Rule rule, Tone_Mark wanted = Tone_Mark::None) {
        m->m_Breaks.append({int(i), int(place), rule, wanted});
    };
    const QList<Tone_Mark> pattern = Line_Pattern(length, second, rhymes ? Tone_Mark::Level : Tone_Mark::Oblique);
    const qsizetype tail = length - 5;
    // 平平仄平仄 for 平平平仄仄 (its first character level).
    const bool turned = pattern[tail + 4] == Tone_Mark::Oblique && pattern[tail + 1] == Tone_Mark::Level
        && tone(tail + 2) == Tone_Mark::Oblique && tone(tail + 3) == Tone_Mark::Level
        && tone(tail) != Tone_Mark::Oblique;
    for (qsizetype j = 0; j < length; ++j) {
        if (Is_Free(length, j) || (turned && j == tail + 3))
            continue;
        if (tone(j) == Tone_Mark::Both)
            line[j].m_Fits = pattern[j];
        // The second character is the line's own; the first line's last says whether it rhymes.
        if (Fits(tone(j), pattern[j]) || j == 1 || (j == length - 1 && i == 0))
            continue;
        if (j == length - 1 && rhymes)
            add(j, Meter_Rule::Ze_Yun);
        else
            add(j, Meter_Rule::Off_Pattern, pattern[j]);
    }
    if (rhymes && pattern[tail] == Tone_Mark::Level && pattern[tail + 2] == Tone_Mark::Oblique) {
        // 平平仄仄平: at least two level characters before the rhyme.
        int level = 0;
        for (qsizetype j = tail; j < length - 1; ++j)
            level += tone(j) == Tone_Mark::Oblique ? 0 : 1;
        if (level < 2)
            add(-1, Meter_Rule::Gu_Ping);
    }
    const auto last_three
        = [&](Tone_Mark t) { return tone(length - 3) == t && tone(length - 2) == t && tone(length - 1) == t; };
    if (last_three(Tone_Mark::Level))
        add(-1, Meter_Rule::San_Ping_Wei);
    if (last_three(Tone_Mark::Oblique))
        add(-1, Meter_Rule::San_Ze_Wei);
}

void Check_Rules(Meter_Reading *m)
{
    const QList<Verse_Line> &lines = m->m_Lines;
    const QList<Tone_Mark> second = Second_Characters(lines);
    m->m_Level_Start = second[0] == Tone_Mark::Level;
    m->m_First_Rhymes = First_Line_Rhymes(lines);
    QList<const Meter_Char *> rhyme_chars;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % 2 == 1 || (i == 0 && m->m_First_Rhymes)) {
            m->m_Rhyme_Lines.append(int(i));
            rhyme_chars.append(&lines[i].back());
        }
    }
    m->m_Rhyme_Finals = Rhyme_Finals(rhyme_chars);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Tone_Mark own = lines[i][1].m_Mark;
        const Tone_Mark before = i > 0 ? lines[i - 1][1].m_Mark : Tone_Mark::None;
        if (Definite(own) && Definite(before)) {
            if (i % 2 == 1 && own == before)
                m->m_Breaks.append({int(i), 1, Meter_Rule::Shi_Dui, Tone_Mark::None});
            if (i % 2 == 0 && own != before)
                m->m_Breaks.append({int(i), 1, Meter_Rule::Shi_Nian, Tone_Mark::None});
        }
        Check_Line(m, i, second[i], m->m_Rhyme_Lines.contains(int(i)));
    }
}

} // namespace

namespace {

// Walks the verse lines of body, as Verse_Line_Characters reads them: for
// each character that counts, sink.Start(at, size) where it starts, then
// sink.Extend(size) for each further piece of one described by its parts
// ({…}); sink.End_Line() where a verse line may end (also where none began).
template <typename Sink>
void Walk_Verse_Lines(QStringView body, Sink &sink)
{
    int note_depth = 0;
    bool in_parts = false;
    for (qsizetype at = 0; at < body.size();) {
        const QChar unit = body[at];
        const bool pair = unit.isHighSurrogate() && at + 1 < body.size() && body[at + 1].isLowSurrogate();
        const qsizetype size = pair ? 2 : 1;
        // A lone surrogate is no character: the replacement character.
        const char32_t c = pair  ? QChar::surrogateToUcs4(unit, body[at + 1])
            : unit.isSurrogate() ? char32_t(QChar::ReplacementCharacter)
                                 : char32_t(unit.unicode());
        const qsizetype piece_at = at;
        at += size;
        // Most of a poem: a character of the main block of Han characters.
        if (c >= 0x4E00 && c <= 0x9FFF && note_depth == 0 && !in_parts) {
            sink.Start(piece_at, size);
            continue;
        }
        if (c == U'\n') {
            // A note or a described character never runs past its line.
            note_depth = 0;
            in_parts = false;
        }
        if (note_depth > 0) {
            note_depth += Opens_Note(c) ? 1 : Closes_Note(c) ? -1 : 0;
            continue;
        }
        if (in_parts) {
            sink.Extend(size);
            in_parts = c != U'}';
            continue;
        }
        if (Opens_Note(c)) {
            note_depth = 1;
        } else if (c == U'{') {
            in_parts = true;
            sink.Start(piece_at, size);
        } else if (Ends_Verse_Line(c)) {
            sink.End_Line();
        } else if (Counts(c)) {
            sink.Start(piece_at, size);
        }
    }
    sink.End_Line();
}

} // namespace

QList<QStringList> Verse_Line_Characters(const QString &body, QList<QList<qsizetype>> *places)
{
    struct Characters
    {
        const QString &m_Body;
        QList<QList<qsizetype>> *m_Places;
        QList<QStringList> m_Lines;
        QStringList m_Line;
        QList<qsizetype> m_Line_Places;
        qsizetype m_End = 0; // where the last character ends

        void Start(qsizetype at, qsizetype size)
        {
            m_Line.append(m_Body.mid(at, size));
            m_Line_Places.append(at);
            m_End = at + size;
        }
        void Extend(qsizetype size)
        {
            m_Line.back() += m_Body.mid(m_End, size);
            m_End += size;
        }
        void End_Line()
        {
            if (!m_Line.isEmpty()) {
                m_Lines.append(m_Line);
                if (m_Places)
                    m_Places->append(m_Line_Places);
            }
            m_Line.clear();
            m_Line_Places.clear();
        }
    } characters{body, places, {}, {}, {}};
    Walk_Verse_Lines(body, characters);
    return characters.m_Lines;
}

QList<int> Verse_Line_Lengths(QStringView body)
{
    struct Lengths
    {
        QList<int> m_Lines;
        int m_Count = 0;

        void Start(qsizetype, qsizetype) { ++m_Count; }
        void Extend(qsizetype) {}
        void End_Line()
        {
            if (m_Count > 0)
                m_Lines.append(m_Count);
            m_Count = 0;
        }
    } lengths;
    Walk_Verse_Lines(body, lengths);
    return lengths.m_Lines;
}

Verse_Line Read_Tones(const QStringList &characters, const Tone_Readings &readings, const Script_Converter *converter)
{
    QStringList traditional = characters;
    if (converter) {
        traditional = Code_Points(converter->Convert(characters.join(QString()), Page_Script::Traditional));
        // A conversion that changed the count of characters is done one by one.
        if (traditional.size() != characters.size()) {
            traditional.clear();
            for (const QString &c : characters)
                traditional.append(converter->Convert(c, Page_Script::Traditional));
        }
    }
    Verse_Line line;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        Meter_Char c;
        c.m_Text = characters[i];
        // The dictionary holds traditional characters only: one it has is
        // read as it stands, for OpenCC would turn a traditional 里 into 裏.
        c.m_Readings = Readings_For(c.m_Text, readings);
        if (c.m_Readings.isEmpty())
            c.m_Readings = Readings_For(traditional[i], readings);
        c.m_Mark = Mark_Of(c.m_Readings);
        line.append(c);
    }
    return line;
}

QString Rule_Name(Meter_Rule rule)
{
    switch (rule) {
    case Meter_Rule::Off_Pattern: return QStringLiteral("拗");
    case Meter_Rule::Gu_Ping: return QStringLiteral("孤平");
    case Meter_Rule::San_Ping_Wei: return QStringLiteral("三平尾");
    case Meter_Rule::San_Ze_Wei: return QStringLiteral("三仄尾");
    case Meter_Rule::Shi_Nian: return QStringLiteral("失粘");
    case Meter_Rule::Shi_Dui: return QStringLiteral("失对");
    case Meter_Rule::Ze_Yun: return QStringLiteral("押仄韵");
    }
    return QString();
}

Meter_Reading Read_Meter(const QString &category, const QString &body, const Tone_Readings &readings,
                         const Script_Converter *converter)
{
    Meter_Reading m;
    for (const QStringList &characters : Verse_Line_Characters(body)) {
        m.m_Lines.append(Read_Tones(characters, readings, converter));
        for (const Meter_Char &c : m.m_Lines.back())
            m.m_Unread += c.m_Mark == Tone_Mark::None ? 1 : 0;
    }
    QString other;
    const std::optional<Verse_Form> named = Form_Named(category, &other);
    if (!other.isEmpty()) {
        m.m_Other_Form = other;
        return m;
    }
    bool even = !m.m_Lines.isEmpty();
    for (const Verse_Line &line : m.m_Lines)
        even = even && line.size() == m.m_Lines.front().size();
    const std::optional<Verse_Form> shape
        = even ? Regulated_Form(m.m_Lines.size(), m.m_Lines.front().size()) : std::nullopt;
    if (!shape || (named && named != shape)) {
        m.m_Other_Form = Shape_Text(m.m_Lines);
        if (named)
            m.m_Other_Form = QStringLiteral("类别为%1，诗为%2").arg(Form_Name(*named), m.m_Other_Form);
        return m;
    }
    m.m_Form = shape;
    Check_Rules(&m);
    return m;
}

QString Line_Marks(const Verse_Line &line)
{
    QString marks;
    for (const Meter_Char &c : line)
        marks += Mark_Char(c.m_Mark);
    return marks;
}

QString Break_Text(const Meter_Break &b)
{
    const QString line = QStringLiteral("第%1句").arg(Chinese_Number(b.m_Line + 1));
    if (b.m_Rule == Meter_Rule::Off_Pattern)
        return line
            + QStringLiteral("第%1字应%2（拗）")
                  .arg(Chinese_Number(b.m_Place + 1), b.m_Wanted == Tone_Mark::Level ? u"平" : u"仄");
    return line + Rule_Name(b.m_Rule);
}

QString Meter_Name(const Meter_Reading &reading)
{
    if (!reading.m_Form)
        return reading.m_Other_Form + QStringLiteral(" · 不是格律诗");
    QString name = Form_Name(*reading.m_Form)
        + (reading.m_Level_Start ? QStringLiteral(" · 平起") : QStringLiteral(" · 仄起"))
        + (reading.m_First_Rhymes ? QStringLiteral(" · 首句入韵") : QStringLiteral(" · 首句不入韵"));
    if (reading.m_Breaks.isEmpty())
        return name + QStringLiteral(" · 合律");
    QStringList breaks;
    for (const Meter_Break &b : reading.m_Breaks)
        breaks.append(Break_Text(b));
    return name + QStringLiteral(" · 不合律：") + breaks.join(u'，');
}

QString Rhyme_Text(const Meter_Reading &reading)
{
    if (reading.m_Rhyme_Lines.isEmpty())
        return QString();
    QStringList characters;
    for (int i : reading.m_Rhyme_Lines)
        characters.append(reading.m_Lines[i].back().m_Text);
    QStringList finals = reading.m_Rhyme_Finals;
    finals.removeDuplicates();
    const QString rhymes = QStringLiteral("韵脚 ") + characters.join(u' ');
    if (finals.size() == 1 && !finals.front().isEmpty())
        return rhymes + QStringLiteral(" · 同韵母 -") + finals.front();
    QStringList each;
    for (qsizetype i = 0; i < characters.size(); ++i)
        each.append(characters[i] + u' '
                    + (reading.m_Rhyme_Finals[i].isEmpty()
                           ? Unknown_Final(reading.m_Lines[reading.m_Rhyme_Lines[i]].back())
                           : u'-' + reading.m_Rhyme_Finals[i]));
    return rhymes + QStringLiteral(" · 韵母不一：") + each.join(u'，');
}
