#include "stand_in_note.h"

#include "stand_in.h"

namespace {

const QString Code_Start = QStringLiteral("U+");

} // namespace

QString Readable_Note_Line(const QString &line)
{
    const char32_t original = Stand_In_Original(line);
    if (!original)
        return line;
    // A note line names its original from "U+" on, a remark after it in （…）.
    const qsizetype code_at = line.indexOf(Code_Start);
    const qsizetype remark_at = line.indexOf(u'（', code_at);
    const QString code = line.mid(code_at, remark_at < 0 ? -1 : remark_at - code_at);
    QString remark = remark_at < 0 ? QString() : QStringLiteral("，") + line.sliced(remark_at + 1);
    if (remark.endsWith(u'）'))
        remark.chop(1);
    return line.first(code_at) + QString::fromUcs4(&original, 1) + u'（' + code + remark + u'）';
}
