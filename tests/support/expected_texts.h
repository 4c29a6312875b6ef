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
