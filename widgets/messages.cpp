/*
 * Words a failed opening of a library according to what follows: the program ends, goes on with
 * unsaved edits, or keeps the library it had. Each text shortens the path and gives the size of a
 * file too large, or else the reason from Open_Reason. These functions only build strings;
 * Explain_Open_Failure alone writes something out.
 */
#include "messages.h"

#include "lib_reader.h"
#include "open_problem.h"

#include <cstdio>

namespace {

// Why the file could not be read: the system's own words for a refused open.
QString Open_Reason(const Open_Problem &problem)
{
    switch (problem.m_Failure) {
    case Open_Fault::Cannot_Open:
    case Open_Fault::Cannot_Read: return qt_error_string(problem.m_Error);
    // The kind of file is the reason here, taken from its mode and not from an error number.
    case Open_Fault::Not_Regular: return File_Kind_Chinese(problem.m_Mode);
    case Open_Fault::None:
    case Open_Fault::Too_Large: break;
    }
    // Too_Large has no reason here: the callers test for it first and give the size instead.
    return QString();
}

// The box a program shows for a library that is too large to read.
QString Too_Large_Text(const Open_Problem &problem)
{
    // Both values go in by one arg call, so a "%2" within the path stays as it is.
    return QStringLiteral("库文件%1有%2，不能打开。请按确定退出。")
        .arg(Elided_Middle(problem.m_Path), Beyond_Limit_Text(problem.m_Size));
}

} // namespace

QString Elided_Middle(const QString &text, qsizetype max_chars)
{
    if (text.size() <= max_chars)
        return text;
    // One character is kept for the ellipsis and an odd one goes to the head: 80 gives 40 + 1 +
    // 39. max_chars must be at least 1.
    qsizetype tail = (max_chars - 1) / 2;
    qsizetype head = max_chars - 1 - tail;
    // A pair split by the cut loses its remaining half too, so the result may be one or two
    // characters shorter than the limit.
    if (head > 0 && text[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && text[text.size() - tail].isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

const QString Error_Title = QStringLiteral("出错了！");
const QString Open_Error_Text = QStringLiteral("打开LY.LIB文件时出错！请按确定退出。");

QString Open_Failure_Text(const Open_Problem &problem)
{
    if (problem.m_Failure == Open_Fault::Too_Large)
        return Too_Large_Text(problem);
    return Open_Error_Text
        + QStringLiteral("\n\n文件：%1\n原因：%2").arg(Elided_Middle(problem.m_Path), Open_Reason(problem));
}

QString Reopen_Failure_Text(const Open_Problem &problem)
{
    const QString why = problem.m_Failure == Open_Fault::Too_Large
        ? QStringLiteral("它有") + Beyond_Limit_Text(problem.m_Size)
        : Open_Reason(problem);
    return QStringLiteral("库文件在读入之后被改动过，现在打不开了。\n\n文件：%1\n原因：%2\n\n"
                          "你的修改还在窗口里，程序不会退出：可以把修改复制出来，等库文件能打开以后再保存。")
        .arg(Elided_Middle(problem.m_Path), why);
}

QString Other_Lib_Failure_Text(const Open_Problem &problem)
{
    const QString why = problem.m_Failure == Open_Fault::Too_Large
        ? QStringLiteral("它有") + Beyond_Limit_Text(problem.m_Size)
        : Open_Reason(problem);
    return QStringLiteral("这个库文件打不开，仍使用原来的库。\n\n文件：%1\n原因：%2")
        .arg(Elided_Middle(problem.m_Path), why);
}

void Explain_Open_Failure(const char *program, const Open_Problem &problem)
{
    // The temporary byte array lives until fprintf returns, so its pointer stays valid for the
    // call.
    std::fprintf(stderr, "%s: %s\n", program, Open_Problem_Explanation(problem).toLocal8Bit().constData());
}
