#include "lib_file.h"

bool Line_File::Open(const QString &path)
{
    Close();
    File.setFileName(path);
    return File.open(QIODevice::ReadOnly);
}

void Line_File::Close()
{
    if (File.isOpen())
        File.close();
}

bool Line_File::Seek(Lib_Pos pos)
{
    return pos >= 1 && File.seek(qint64(pos) - 1);
}

QByteArray Line_File::Read_Line()
{
    QByteArray line = File.readLine();
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return line;
}

QByteArray Line_File::Read_All()
{
    if (!File.seek(0))
        return QByteArray();
    return File.readAll();
}
