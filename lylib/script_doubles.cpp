#include "script_doubles.h"

#include "lib_reader.h"
#include "script_fold.h"
#include "visible_text.h"

#include <QHash>

#include <algorithm>

namespace {

QString Named(const QString &title, const QString &author)
{
    return QStringLiteral("“%1” (%2)").arg(Visible_Text(title), Visible_Text(author));
}

} // namespace

QStringList Script_Doubles(const Ly_Library &lib)
{
    QStringList warnings;
    const Lib_Index &index = lib.Index();
    const QChar apart(0x1F);
    // Only poems whose title and author fold alike can repeat each other:
    // their records alone are read and folded whole.
    QHash<QString, QList<int>> alike;
    const QList<QString> &titles = index.m_Poem_Title.All();
    for (int i = 0; i < index.Poem_Count(); ++i)
        alike[Fold_Text(titles[i] + apart + index.m_Effective_Author[i])].append(i);
    QList<int> candidates;
    for (const QList<int> &poems : std::as_const(alike)) {
        if (poems.size() > 1)
            candidates += poems;
    }
    std::sort(candidates.begin(), candidates.end());
    // The first poem of each folded identity, as "title (author)" and its
    // stored key, which tells a repeat in another form from the same bytes
    // twice (a problem of its own).
    struct First
    {
        QString m_Name;
        QString m_Stored;
    };
    QHash<QString, First> first_of;
    for (const int i : std::as_const(candidates)) {
        const std::optional<Poem_Record> record = lib.Read_Poem(i);
        if (!record)
            continue;
        const Poem_Record &r = *record;
        const QString stored = r.m_Title + apart + r.m_Author + apart + r.m_Body;
        const QString folded = Fold_Text(stored);
        const auto known = first_of.constFind(folded);
        if (known == first_of.cend())
            first_of.insert(folded, First{Named(r.m_Title, r.m_Author), stored});
        else if (known->m_Stored != stored)
            warnings.append(QStringLiteral("warning: poem %1 %2 repeats %3 when the scripts are folded")
                                .arg(QString::number(i + 1), Named(r.m_Title, r.m_Author), known->m_Name));
    }
    QHash<QString, QStringList> forms;
    QStringList order;
    for (const QString &name : index.m_Author_Name) {
        QStringList &same = forms[Fold_Text(name)];
        if (same.isEmpty())
            order.append(Fold_Text(name));
        same.append(name);
    }
    for (const QString &key : order) {
        const QStringList &same = forms[key];
        if (same.size() > 1)
            warnings.append(QStringLiteral("warning: the poet %1 is written in %2 forms: %3")
                                .arg(Visible_Text(same.front()), QString::number(same.size()),
                                     Visible_Text(same.join(QStringLiteral(", ")))));
    }
    return warnings;
}
