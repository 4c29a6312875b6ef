#include "import_source.h"

#include "field_text.h"
#include "gbk_text.h"
#include "verse_marks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString Cat_Keys[] = {QStringLiteral("category"), QStringLiteral("type")};
const QString Title_Keys[] = {QStringLiteral("title"), QStringLiteral("chapter"), QStringLiteral("rhythmic")};

// The first of keys that the object holds, or an empty string.
template <size_t N>
QString Key_In(const QJsonObject &object, const QString (&keys)[N])
{
    for (const QString &key : keys) {
        if (object.contains(key))
            return key;
    }
    return QString();
}

// A text field; a missing one is the empty text (the field checks then
// name it when it is required).
QString Text_Of(const QJsonObject &object, QStringView key, QStringList *faults)
{
    const QJsonValue value = key.isEmpty() ? QJsonValue(QJsonValue::Undefined) : object.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString()) {
        faults->append(QStringLiteral("\"%1\" is not a text").arg(key));
        return QString();
    }
    return value.toString();
}

// A line break other than LF, which From_Box_Text reads.
bool Has_Other_Break(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    });
}

// Appends text with each LF made CR LF.
void Append_Cr_Lf(QStringView text, QString *out)
{
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', from)) {
        out->append(text.sliced(from, at - from));
        out->append(u"\r\n");
        from = at + 1;
    }
    out->append(text.sliced(from));
}

// From_Box_Text, quicker for the common text whose only breaks are LF.
QString Record_Text(QString text)
{
    if (Has_Other_Break(text))
        return From_Box_Text(text);
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// A list of lines, also given as one text; every line break in the lines
// becomes CR LF, as the manager's text boxes make it.
QString Lines_Of(const QJsonObject &object, const QString &key, QStringList *faults)
{
    const QJsonValue value = object[key];
    if (value.isUndefined() || value.isNull())
        return QString();
    if (value.isString())
        return Record_Text(value.toString());
    if (!value.isArray()) {
        faults->append(QStringLiteral("\"%1\" is neither a list of lines nor a text").arg(key));
        return QString();
    }
    const QJsonArray list = value.toArray();
    QStringList lines;
    lines.reserve(list.size());
    qsizetype size = 0;
    bool other_break = false;
    for (const QJsonValue line : list) {
        if (!line.isString()) {
            faults->append(QStringLiteral("\"%1\" holds something other than a line of text").arg(key));
            return QString();
        }
        lines.append(line.toString());
        size += lines.back().size() + 2;
        other_break = other_break || Has_Other_Break(lines.back());
    }
    // The lines joined by LF, then made a record's text.
    if (other_break)
        return From_Box_Text(lines.join(u'\n'));
    QString text;
    if (size > 0)
        text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        Append_Cr_Lf(lines[i], &text);
    }
    return text;
}

// A mark that ends a verse, as a source may write it, or a space.
bool Ends_Phrase(QChar c)
{
    return c == u' ' || Ends_Verse_In_Source(c.unicode());
}

// The poem's first phrase: its first line up to the first pause mark.
QString First_Phrase(const QString &body)
{
    const QString line = body.section(QStringLiteral("\r\n"), 0, 0);
    qsizetype end = 0;
    while (end < line.size() && !Ends_Phrase(line[end]))
        ++end;
    return line.first(end).trimmed();
}

// The separator of the data set's tunes and titles (十二时・忆少年,
// 诈妮子调风月・仙吕/点绛唇), which GBK lacks, and the one readers write
// between a tune and what follows it, which the library holds.
constexpr QChar Katakana_Dot = QChar(0x30FB);
constexpr QChar Middle_Dot = QChar(0x00B7);

// A piece of a title that names a tune: a few characters, no phrase.
bool Is_Tune(const QString &piece)
{
    return !piece.isEmpty() && piece.size() <= 10 && std::none_of(piece.cbegin(), piece.cend(), Ends_Phrase);
}

// The tune of a 元曲 by its title: what follows the first "・" (the
// 宫调/曲牌 after a play's name, 诈妮子调风月・仙吕/点绛唇), else what precedes
// it (the 曲牌 before the opening words, 梁州・昨日闹垓垓...), else, for a
// title that names none, 曲牌未详.
QString Tune_After_Dot(const QString &title)
{
    const QStringList pieces = title.split(Katakana_Dot);
    if (pieces.size() > 1 && Is_Tune(pieces[1]))
        return pieces[1];
    return Is_Tune(pieces[0]) ? pieces[0] : QStringLiteral("曲牌未详");
}

QString Joined(const QString &first, const QString &second)
{
    return first.isEmpty() || second.isEmpty() ? first + second : first + Middle_Dot + second;
}

// group_cat: the category of the group the poem stands in, if any.
Source_Poem Poem_Of(const QJsonValue &value, const QString &place, const QString *group_cat, const Source_Shape &shape)
{
    Source_Poem poem;
    poem.m_Place = place;
    if (!value.isObject()) {
        poem.m_Faults.append(QStringLiteral("not an object"));
        return poem;
    }
    const QJsonObject object = value.toObject();
    Poem_Fields &f = poem.m_Fields;
    QStringList &faults = poem.m_Faults;
    const auto text = [&](QStringView key) { return Text_Of(object, key, &faults); };
    f.m_Title = Text_Of(object, Key_In(object, Title_Keys), &faults);
    f.m_Author = text(u"author");
    if (f.m_Author.isEmpty())
        f.m_Author = shape.m_Author;
    f.m_Body = Lines_Of(object, shape.m_Lines_Key, &faults);
    f.m_Note = Lines_Of(object, QStringLiteral("notes"), &faults);
    switch (shape.m_Cat) {
    case Cat_From::Own: f.m_Cat = group_cat ? *group_cat : Text_Of(object, Key_In(object, Cat_Keys), &faults); break;
    case Cat_From::Tune: f.m_Cat = text(u"rhythmic"); break;
    case Cat_From::Tune_After_Dot: f.m_Cat = Tune_After_Dot(f.m_Title); break;
    case Cat_From::Chapter_And_Section: f.m_Cat = Joined(text(u"chapter"), text(u"section")); break;
    case Cat_From::Section: f.m_Cat = text(u"section"); break;
    }
    if (shape.m_Title == Title_From::Tune_And_First_Phrase) {
        const QString own = text(u"title");
        f.m_Title = own.isEmpty() ? Joined(text(u"rhythmic"), First_Phrase(f.m_Body)) : own;
    }
    const QString prologue = shape.m_Prologue == Prologue_To::Nowhere ? QString() : Record_Text(text(u"prologue"));
    if (!prologue.isEmpty() && shape.m_Prologue == Prologue_To::Before_Verse)
        f.m_Body = prologue + (f.m_Body.isEmpty() ? QString() : QStringLiteral("\r\n") + f.m_Body);
    if (!prologue.isEmpty() && shape.m_Prologue == Prologue_To::Note_Under_Heading)
        f.m_Note += (f.m_Note.isEmpty() ? QString() : QStringLiteral("\r\n")) + Appreciation_Heading
            + QStringLiteral("\r\n") + prologue;
    for (QString *line : {&f.m_Cat, &f.m_Title, &f.m_Author})
        line->replace(Katakana_Dot, Middle_Dot);
    const QString other_title = text(u"subchapter");
    if (!other_title.isEmpty())
        f.m_Note = QStringLiteral("又题：") + other_title
            + (f.m_Note.isEmpty() ? QString() : QStringLiteral("\r\n") + f.m_Note);
    return poem;
}

bool Is_Group_List(const QJsonObject &document)
{
    const QJsonValue content = document[QStringLiteral("content")];
    if (!content.isArray())
        return false;
    for (const QJsonValue group : content.toArray()) {
        if (!group.isObject() || !group.toObject()[QStringLiteral("content")].isArray())
            return false;
    }
    return true;
}

// Lone surrogates ----------------------------------------------------------
// The JSON parser turns an escaped surrogate without its other half, such
// as \ud800, into U+FFFD, and the refusal would then name U+FFFD. Before
// the parse each becomes a stand-in: a character of a block of 0x800 in
// plane 16, the block's first plus the surrogate's offset from U+D800, in a
// block of which the source holds no character itself; the fields are then
// searched for the stand-ins, and the refusal names the surrogate itself.
// A source without a lone surrogate is parsed as it is.

constexpr char32_t Plane_16 = 0x100000;
constexpr char32_t Surrogate_Count = 0x800;
constexpr int Block_Count = 32; // plane 16 in blocks of Surrogate_Count

int Hex_At(const QByteArray &json, qsizetype at)
{
    if (at + 4 > json.size())
        return -1;
    bool ok = false;
    const int value = QByteArrayView(json).sliced(at, 4).toInt(&ok, 16);
    return ok ? value : -1;
}

// \uXXXX at json[at], or -1.
int Escape_At(const QByteArray &json, qsizetype at)
{
    return at + 1 < json.size() && json[at] == '\\' && json[at + 1] == 'u' ? Hex_At(json, at + 2) : -1;
}

QByteArray Escape_Of(char32_t c)
{
    const char16_t units[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
    QByteArray out;
    for (const char16_t unit : units)
        out += "\\u" + QByteArray::number(unit, 16).rightJustified(4, '0');
    return out;
}

// The block of plane 16 that a high surrogate's pair falls in, or -1.
int Block_Of_High(int unit)
{
    return unit >= 0xDBC0 && unit <= 0xDBFF ? (unit - 0xDBC0) >> 1 : -1;
}

// The lone surrogates' escapes of a document and the blocks of plane 16
// that it holds characters of.
struct Escape_Scan
{
    QList<qsizetype> m_Lone; // where each lone surrogate's \uXXXX stands
    quint32 m_Held_Blocks = 0;
};

Escape_Scan Scan_Escapes(const QByteArray &json)
{
    Escape_Scan scan;
    bool in_string = false;
    for (qsizetype at = 0; at < json.size();) {
        const char c = json[at];
        if (!in_string || c != '\\') {
            in_string = in_string != (c == '"');
            ++at;
            continue;
        }
        const int unit = Escape_At(json, at);
        if (unit < 0) { // another escape: the parser judges it
            at += 2;
            continue;
        }
        const int next = Escape_At(json, at + 6);
        if (QChar::isHighSurrogate(char32_t(unit)) && next >= 0 && QChar::isLowSurrogate(char32_t(next))) {
            if (const int block = Block_Of_High(unit); block >= 0)
                scan.m_Held_Blocks |= 1u << block;
            at += 12;
            continue;
        }
        if (QChar::isSurrogate(char32_t(unit)))
            scan.m_Lone.append(at);
        at += 6;
    }
    if (scan.m_Lone.isEmpty())
        return scan;
    // And the characters of plane 16 written as UTF-8: F4 80-8F, then a byte
    // whose high bits carry the rest of the block.
    for (qsizetype at = json.indexOf('\xF4'); at >= 0 && at + 2 < json.size(); at = json.indexOf('\xF4', at + 1)) {
        const uchar second = uchar(json[at + 1]);
        if (second >= 0x80 && second <= 0x8F)
            scan.m_Held_Blocks |= 1u << (((second & 0x0F) << 1) | ((uchar(json[at + 2]) & 0x3F) >> 5));
    }
    return scan;
}

// The document with its lone surrogates made stand-ins, and the first
// character of their block; 0 when there is none to make (or, absurdly,
// no block is free: the parser's U+FFFD then stays).
struct Marked_Json
{
    QByteArray m_Json;
    char32_t m_Base = 0;
};

// Whether json holds a \\u escape: one search for each backslash.
bool Has_Unicode_Escape(QByteArrayView json)
{
    for (qsizetype at = json.indexOf('\\'); at >= 0 && at + 1 < json.size(); at = json.indexOf('\\', at + 1)) {
        if (json[at + 1] == 'u')
            return true;
    }
    return false;
}

Marked_Json Mark_Lone_Surrogates(const QByteArray &json)
{
    if (!Has_Unicode_Escape(json))
        return Marked_Json{json, 0};
    const Escape_Scan scan = Scan_Escapes(json);
    int block = 0;
    while (block < Block_Count && (scan.m_Held_Blocks & (1u << block)) != 0)
        ++block;
    if (scan.m_Lone.isEmpty() || block == Block_Count)
        return Marked_Json{json, 0};
    const char32_t base = Plane_16 + char32_t(block) * Surrogate_Count;
    QByteArray out;
    out.reserve(json.size() + 6 * scan.m_Lone.size());
    qsizetype copied = 0;
    for (const qsizetype at : scan.m_Lone) {
        out += QByteArrayView(json).sliced(copied, at - copied);
        out += Escape_Of(base + char32_t(Escape_At(json, at)) - 0xD800);
        copied = at + 6;
    }
    out += QByteArrayView(json).sliced(copied);
    return Marked_Json{out, base};
}

// The fault of a field that holds stand-ins of the block from base, which
// are taken out again: the fault names them, and the field's checks need
// not. Only a field holding a high surrogate of the block is gone through.
void Name_Lone_Surrogates(QString *text, char32_t base, const QString &field, QStringList *faults)
{
    const char16_t first_high = QChar::highSurrogate(base);
    const auto of_block = [first_high](QChar c) { return c.unicode() == first_high || c.unicode() == first_high + 1; };
    if (std::none_of(text->cbegin(), text->cend(), of_block))
        return;
    QString named;
    bool found = false;
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = text->at(i);
        if (!of_block(c) || i + 1 == text->size() || !text->at(i + 1).isLowSurrogate()) {
            named += c;
            continue;
        }
        const char32_t unit = QChar::surrogateToUcs4(c, text->at(++i)) - base + 0xD800;
        if (!found)
            faults->append(QStringLiteral("the %1 holds the lone surrogate %2 (\\u%3 without its other half "
                                          "in the JSON), which is no character")
                               .arg(field, Code_Point(unit), QString::number(unit, 16)));
        found = true;
    }
    *text = named;
}

} // namespace

bool Read_Import_Source(const QByteArray &json, const Source_Shape &shape, QList<Source_Poem> *poems, QString *error)
{
    QJsonParseError parse;
    const Marked_Json marked = Mark_Lone_Surrogates(json);
    const QJsonDocument document = QJsonDocument::fromJson(marked.m_Json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString(), QString::number(parse.offset + 1));
        return false;
    }
    poems->clear();
    if (document.isArray()) {
        const QJsonArray list = document.array();
        for (qsizetype i = 0; i < list.size(); ++i)
            poems->append(Poem_Of(list[i], QStringLiteral("[%1]").arg(i), nullptr, shape));
    } else if (Is_Group_List(document.object())) {
        const QJsonArray groups = document.object()[QStringLiteral("content")].toArray();
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const QJsonObject group = groups[g].toObject();
            const QString place = QStringLiteral("content[%1]").arg(g);
            QStringList faults;
            // A group without its type gives its poems an empty category,
            // which the field checks refuse unless --category names one.
            const QString cat = Text_Of(group, QStringLiteral("type"), &faults);
            const QJsonArray list = group[QStringLiteral("content")].toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                Source_Poem poem = Poem_Of(list[i], place + QStringLiteral(".content[%1]").arg(i), &cat, shape);
                poem.m_Faults = faults + poem.m_Faults;
                poems->append(poem);
            }
        }
    } else {
        *error = QStringLiteral("neither a list of poems nor an object whose \"content\" lists groups of poems");
        return false;
    }
    for (qsizetype i = 0; i < poems->size(); ++i) {
        Source_Poem &poem = (*poems)[i];
        poem.m_Number = int(i + 1);
        if (marked.m_Base == 0)
            continue;
        Poem_Fields &f = poem.m_Fields;
        const std::pair<QString *, QString> fields[] = {{&f.m_Cat, QStringLiteral("category")},
                                                        {&f.m_Title, QStringLiteral("title")},
                                                        {&f.m_Author, QStringLiteral("author")},
                                                        {&f.m_Body, QStringLiteral("poem")},
                                                        {&f.m_Note, QStringLiteral("note")}};
        for (const auto &[text, name] : fields)
            Name_Lone_Surrogates(text, marked.m_Base, name, &poem.m_Faults);
    }
    return true;
}
