/*
 * Turns JSON lists of poets into poets, merges them into those a poets file already holds, and
 * replaces that file on disk. Read_Poet_Source parses and checks one source, Merge_Poets works
 * purely in memory and counts what changed, and Write_Poets_File does the locked replacement. The
 * functions share no state; the caller carries the lists and bytes between them. The bytes a merge
 * was based on have to be kept until the write, which compares them with the file.
 */
#include "poets_import.h"

#include "file_ops.h"
#include "file_writing.h"
#include "lib_lock.h"
#include "lib_replace.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool Read_Poet_Source(const QByteArray &json, QList<Poet> *poets, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString(), QString::number(parse.offset + 1));
        return false;
    }
    if (!document.isArray()) {
        *error = QStringLiteral("not a list of poets");
        return false;
    }
    // Cleared once the JSON is known to be a list; a refusal further down leaves the poets read
    // before the bad entry in it.
    poets->clear();
    const QJsonArray list = document.array();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject object = list[i].toObject();
        const QJsonValue name = object.value(QStringLiteral("name"));
        QJsonValue life;
        // The first key present wins even when its value is null or empty: with "description" null
        // and "desc" a text, the life is empty.
        for (const char *key : {"description", "desc", "life"}) {
            life = object.value(QLatin1StringView(key));
            if (!life.isUndefined())
                break;
        }
        // An entry that is no object became an empty one above, so it is tested here by itself. A
        // missing or null life passes and reads as empty; a number is refused.
        if (!list[i].isObject() || !name.isString() || !(life.isString() || life.isUndefined() || life.isNull())) {
            *error = QStringLiteral("poet %1 at [%2] is not an object with a \"name\" and a life as texts")
                         .arg(QString::number(i + 1), QString::number(i));
            return false;
        }
        QString text = life.toString();
        // CR LF has to go first: replacing lone CRs before it would make two line feeds of each
        // pair.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const Poet poet{name.toString(), text};
        const QString problem = Poet_Problem(poet);
        // A poet without a life is left out, whatever its name.
        if (!problem.isEmpty() && !text.trimmed().isEmpty()) {
            *error = QStringLiteral("poet %1 at [%2] (\"%3\"): %4")
                         .arg(QString::number(i + 1), QString::number(i), poet.m_Name, problem);
            return false;
        }
        poets->append(poet);
    }
    return true;
}

Poets_Merge Merge_Poets(const QList<Poet> &held, const QList<Poet> &incoming)
{
    Poets_Merge merge;
    // The sources' poets, one each, their lives joined.
    QList<Poet> given;
    // Positions rather than pointers, since given may move its poets as it grows; it is only
    // appended to, so a position stays right.
    QHash<QString, qsizetype> given_at;
    for (const Poet &poet : incoming) {
        const QString name = poet.m_Name.trimmed();
        if (poet.m_Life.trimmed().isEmpty() || name.isEmpty()) {
            ++merge.m_Without_Life;
            continue;
        }
        const auto at = given_at.constFind(name);
        if (at == given_at.cend()) {
            given_at.insert(name, given.size());
            given.append(Poet{name, poet.m_Life});
        } else if (!given[*at].m_Life.split(u'\n').contains(poet.m_Life)) {
            given[*at].m_Life += u'\n' + poet.m_Life;
        }
    }
    merge.m_Poets = held;
    // These positions in held also hold in merge.m_Poets, which starts as its copy and grows at
    // the end. New poets need no entry, as given has each name once.
    QHash<QString, qsizetype> held_at;
    for (qsizetype i = 0; i < held.size(); ++i)
        held_at.insert(held[i].m_Name, i);
    for (const Poet &poet : given) {
        const auto at = held_at.constFind(poet.m_Name);
        if (at == held_at.cend()) {
            ++merge.m_New;
            merge.m_Poets.append(poet);
        } else if (merge.m_Poets[*at].m_Life != poet.m_Life) {
            ++merge.m_Updated;
            merge.m_Poets[*at].m_Life = poet.m_Life;
        } else {
            ++merge.m_Unchanged;
        }
    }
    return merge;
}

bool Write_Poets_File(const QString &lib_path, const QByteArray *read, const QByteArray &bytes, QString *problem)
{
    Posix_File_Ops ops;
    Lib_Lock lock;
    switch (lock.Lock_Save(ops, Lib_Target(lib_path))) {
    case Save_Lock::Busy: *problem = QStringLiteral("a library manager is saving %1").arg(lib_path); return false;
    case Save_Lock::Failed:
        *problem = QStringLiteral("cannot lock %1 (%2)").arg(lock.Path(), Write_Failure(lock.Error()));
        return false;
    case Save_Lock::Taken: break;
    }
    const QString target = Lib_Target(Poets_Path(lib_path));
    // exists() follows a link and is false for one whose target is missing; isSymLink() still sees
    // that something stands there.
    const bool there = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
    QString refusal;
    if (there && !Lib_Regular(target))
        refusal = QStringLiteral("%1 is not a regular file").arg(target);
    else if (read ? !there || !Still_Indexed(target, *read) : there)
        refusal = QStringLiteral("%1 changed while the import ran (another import wrote it?); run the import again")
                      .arg(target);
    if (!refusal.isEmpty()) {
        lock.Unlock_Save(ops);
        *problem = refusal;
        return false;
    }
    int error = 0;
    // Still under the lock taken before the comparison, so no other holder of it can save between
    // the check and the replacement.
    const Replace_Step step = Replace_Lib(ops, target, bytes, &error);
    lock.Unlock_Save(ops);
    // Sync_Dir counts as written, since false promises the caller that the file was left as it
    // was.
    if (step == Replace_Step::None || step == Replace_Step::Sync_Dir)
        return true;
    *problem = QStringLiteral("cannot write %1 (%2)").arg(target, Write_Failure(error));
    return false;
}
