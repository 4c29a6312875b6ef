#pragma once

#include <QString>

// The texts the programs show, written out as the user reads them, so that
// a test fails when a program's text changes.

inline const QString Error_Box_Title = QStringLiteral("出错了！");
inline const QString Open_Failure = QStringLiteral("打开LY.LIB文件时出错！请按确定退出。");
inline const QString Save_Asked = QStringLiteral("你已经对这首诗进行了修改，是否要保存？");
inline const QString Delete_Asked = QStringLiteral("真的要删除这首诗吗？");
inline const QString Unchanged = QStringLiteral("库文件没有改动。");

// The box for a library that could not be opened: the words, then the
// file tried and the reason.
inline QString Open_Failure_Box(const QString &path, const QString &reason)
{
    return Open_Failure + QStringLiteral("\n\n文件：%1\n原因：%2").arg(path, reason);
}

// The message about a library beyond the index's capacity.
inline QString Overflow(int poems, int authors, int cats)
{
    return QStringLiteral("库文件中有%1首诗、%2位作者、%3种格律，超出了程序的容量"
                          "（最多501首诗、151位作者、50种格律），只能显示其中的一部分。")
        .arg(poems)
        .arg(authors)
        .arg(cats);
}
