#pragma once

#include <QChar>
#include <QString>

// Which readers refuse a character that Strictly_Rejected names: glibc's
// iconv takes the euro byte and refuses the other codes, GB18030 readers
// the other way round, Python's gbk codec refuses all of them.
QString Strict_Readers(QChar c);
