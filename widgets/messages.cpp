#include "messages.h"

#include "lib_reader.h"
#include "open_problem.h"

#include <cstdio>

const QString Error_Title = QStringLiteral("出错了！");
const QString Open_Error_Text = QStringLiteral("打开LY.LIB文件时出错！请按确定退出。");

QString Open_Failure_Text(const Open_Problem &problem)
{
    return problem.Failure == Open_Fault::Too_Large ? Too_Large_Text(problem) : Open_Error_Text;
}

void Explain_Open_Failure(const char *program, const Open_Problem &problem)
{
    std::fprintf(stderr, "%s: %s\n", program, Open_Problem_Explanation(problem).toLocal8Bit().constData());
}
