/*
 * Gives the euro sign, U+20AC, one answer and other characters another.
 */
#include "strict_readers.h"

QString Strict_Readers(QChar c)
{
    return c == QChar(0x20AC) ? QStringLiteral("Python's gbk codec and GB18030 readers")
                              : QStringLiteral("iconv and Python's gbk codec");
}
