#include "messages.h"

#include "lib_reader.h"
#include "open_problem.h"

#include <cstdio>

const QString Error_Title = QStringLiteral("出错了！");
const QString Open_Error_Text = QStringLiteral("打开LY.LIB文件时出错！请按确定退出。");

QString Overflow_Message(const Lib_Index &index)
{
    return QStringLiteral("库文件中有%1首诗、%2位作者、%3种格律，超出了程序的容量"
                          "（最多%4首诗、%5位作者、%6种格律），只能显示其中的一部分。")
        .arg(index.Poems_In_File)
        .arg(index.Authors_In_File)
        .arg(index.Cats_In_File)
        .arg(Max_Poems)
        .arg(Max_Authors)
        .arg(Max_Cats);
}

QString Open_Failure_Text(const Open_Problem &problem)
{
    return problem.Failure == Open_Fault::Too_Large ? Too_Large_Text(problem) : Open_Error_Text;
}

void Explain_Open_Failure(const char *program, const Open_Problem &problem)
{
    std::fprintf(stderr, "%s: %s\n", program, Open_Problem_Explanation(problem).toLocal8Bit().constData());
}
