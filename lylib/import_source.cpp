#include "import_source.h"

#include "field_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
QString Text_Of(const QJsonObject &object, const QString &key, QStringList *faults)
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

// From_Box_Text, quicker for the common text whose only breaks are LF.
QString Record_Text(QString text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return From_Box_Text(text);
    }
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
    QString text;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue line = list[i];
        if (!line.isString()) {
            faults->append(QStringLiteral("\"%1\" holds something other than a line of text").arg(key));
            return QString();
        }
        if (i > 0)
            text += u'\n';
        text += line.toString();
    }
    return Record_Text(text);
}

// group_cat: the category of the group the poem stands in, if any.
Source_Poem Poem_Of(const QJsonValue &value, const QString &place, const QString *group_cat)
{
    Source_Poem poem;
    poem.Place = place;
    if (!value.isObject()) {
        poem.Faults.append(QStringLiteral("not an object"));
        return poem;
    }
    const QJsonObject object = value.toObject();
    Poem_Fields &f = poem.Fields;
    f.Cat = group_cat ? *group_cat : Text_Of(object, Key_In(object, Cat_Keys), &poem.Faults);
    f.Title = Text_Of(object, Key_In(object, Title_Keys), &poem.Faults);
    f.Author = Text_Of(object, QStringLiteral("author"), &poem.Faults);
    f.Body = Lines_Of(object, QStringLiteral("paragraphs"), &poem.Faults);
    f.Note = Lines_Of(object, QStringLiteral("notes"), &poem.Faults);
    const QString other_title = Text_Of(object, QStringLiteral("subchapter"), &poem.Faults);
    if (!other_title.isEmpty())
        f.Note
            = QStringLiteral("又题：") + other_title + (f.Note.isEmpty() ? QString() : QStringLiteral("\r\n") + f.Note);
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

} // namespace

bool Read_Import_Source(const QByteArray &json, QList<Source_Poem> *poems, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString(), QString::number(parse.offset + 1));
        return false;
    }
    poems->clear();
    if (document.isArray()) {
        const QJsonArray list = document.array();
        for (qsizetype i = 0; i < list.size(); ++i)
            poems->append(Poem_Of(list[i], QStringLiteral("[%1]").arg(i), nullptr));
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
                Source_Poem poem = Poem_Of(list[i], place + QStringLiteral(".content[%1]").arg(i), &cat);
                poem.Faults = faults + poem.Faults;
                poems->append(poem);
            }
        }
    } else {
        *error = QStringLiteral("neither a list of poems nor an object whose \"content\" lists groups of poems");
        return false;
    }
    for (qsizetype i = 0; i < poems->size(); ++i)
        (*poems)[i].Number = int(i + 1);
    return true;
}
