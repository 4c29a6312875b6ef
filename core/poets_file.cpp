/*
 * Turns a list of poets into lines of JSON and back. Reading judges each line by itself, so a bad
 * line costs only its own poet and one pass gathers the problems of the whole file. Poet_Problem
 * holds the rules for a poet's texts and the reader applies it to each line that parses;
 * Poets_Bytes checks nothing, so its caller must do so for the result to be readable again.
 */
#include "poets_file.h"

#include "gbk_text.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QString Name_Key = QStringLiteral("name");
const QString Life_Key = QStringLiteral("life");

// The first control character of text but the tab, and the LF where lines may break.
QChar First_Control(const QString &text, bool lines)
{
    // The line and paragraph separators have categories of their own in Unicode, not that of the
    // controls, so they are named beside it.
    for (const QChar c : text) {
        if ((c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            && c != u'\t' && !(lines && c == u'\n'))
            return c;
    }
    return QChar();
}

// Why one line is no poet, or an empty string.
QString Line_Problem(QByteArrayView line, Poet *poet)
{
    // Tested before parsing, because JSON takes a CR for white space and would let it pass.
    if (line.endsWith('\r'))
        return QStringLiteral("the line ends with CR LF; a poets file ends its lines with LF alone");
    // Stateless, so a character cut off at the end of the line is an error and not kept for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (utf8.hasError())
        return QStringLiteral("not UTF-8");
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at character %2")
            .arg(parse.errorString(), QString::number(parse.offset + 1));
    // An object of two members that has both keys has no room for a third.
    const QJsonObject object = document.object();
    if (!document.isObject() || object.size() != 2 || !object.value(Name_Key).isString()
        || !object.value(Life_Key).isString())
        return QStringLiteral("not a poet: an object with the texts \"name\" and \"life\" and nothing else");
    poet->m_Name = object.value(Name_Key).toString();
    poet->m_Life = object.value(Life_Key).toString();
    return Poet_Problem(*poet);
}

} // namespace

QString Poet_Problem(const Poet &poet)
{
    // Trimmed for the test only: a name of blanks is refused, any other keeps its outer blanks.
    if (poet.m_Name.trimmed().isEmpty())
        return QStringLiteral("the name is empty");
    const QChar in_name = First_Control(poet.m_Name, false);
    if (!in_name.isNull())
        return QStringLiteral("the name holds the control character %1").arg(Code_Point(in_name.unicode()));
    const QChar in_life = First_Control(poet.m_Life, true);
    if (!in_life.isNull())
        return QStringLiteral("the life holds the control character %1").arg(Code_Point(in_life.unicode()));
    return QString();
}

QString Poets_Path(const QString &lib_path)
{
    const QFileInfo lib(lib_path);
    // Only the last suffix goes: Ly.old.lib gives Ly.old.poets.
    return QDir(lib.path()).filePath(lib.completeBaseName() + QStringLiteral(".poets"));
}

bool Read_Poets(QByteArrayView bytes, QList<Poet> *poets, QList<Poets_Problem> *problems)
{
    poets->clear();
    problems->clear();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        problems->append(Poets_Problem{1, QStringLiteral("the file begins with a byte order mark")});
    // Two LFs with text after them put the unended line at 2 + 1 = 3.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        problems->append(Poets_Problem{int(bytes.count('\n')) + 1, QStringLiteral("the last line has no LF")});
    QSet<QString> names;
    int number = 0;
    // An LF at the very end starts no further line, and an empty file gives no poets and no
    // problem.
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        ++number;
        QByteArrayView line = bytes.sliced(at, end - at);
        // The mark is already reported; without it the first line can still be read as a poet.
        if (number == 1 && line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
        at = end + 1;
        Poet poet;
        QString problem = Line_Problem(line, &poet);
        // Holds the names of accepted poets only, so a name from a refused line may still come
        // once.
        if (problem.isEmpty() && names.contains(poet.m_Name))
            problem = QStringLiteral("the poet %1 is given a second time").arg(poet.m_Name);
        if (!problem.isEmpty()) {
            problems->append(Poets_Problem{number, problem});
            continue;
        }
        names.insert(poet.m_Name);
        poets->append(poet);
    }
    // The missing last LF was noted before the lines were read; sorting brings it to its line, and
    // being stable keeps it ahead of that line's own problem.
    std::stable_sort(problems->begin(), problems->end(),
                     [](const Poets_Problem &a, const Poets_Problem &b) { return a.m_Line < b.m_Line; });
    return problems->isEmpty();
}

QByteArray Poets_Bytes(const QList<Poet> &poets)
{
    QByteArray bytes;
    for (const Poet &poet : poets) {
        const QJsonObject object{{Name_Key, poet.m_Name}, {Life_Key, poet.m_Life}};
        // Compact JSON writes an LF within a life as an escape, so each poet stays on one line.
        bytes += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    return bytes;
}
