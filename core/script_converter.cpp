#include "script_converter.h"

#include "open_problem.h"
#include "regular_file.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <opencc/SimpleConverter.hpp>

#include <unistd.h>

#include <exception>
#include <stdexcept>

namespace {

// A configuration and its dictionaries are small; a larger file is no
// configuration of OpenCC's.
constexpr qint64 Max_Config_Bytes = 1 << 20;
constexpr qint64 Max_Dictionary_Bytes = 64 << 20;

// The dictionary files a configuration names, wherever they stand in it.
void Collect_Files(const QJsonValue &value, QStringList &files)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == u"file" && it.value().isString())
                files.append(it.value().toString());
            else
                Collect_Files(it.value(), files);
        }
    } else if (value.isArray()) {
        for (const auto &item : value.toArray())
            Collect_Files(item, files);
    }
}

// Throws, saying why, unless the file is a regular one of sane size: OpenCC
// opens its files with a plain fopen, which waits for ever on a FIFO.
void Require_Regular(const QString &path, qint64 max_bytes)
{
    Open_Problem problem;
    qint64 size = 0;
    const int fd = Open_Regular_File(path, max_bytes, &problem, &size);
    if (fd < 0)
        throw std::runtime_error(Open_Problem_Explanation(problem, QStringLiteral("OpenCC's data")).toStdString());
    ::close(fd);
}

// The configuration of that name, after its files are known to be regular
// ones: the configuration and each dictionary it names, beside it.
std::unique_ptr<opencc::SimpleConverter> Open_Config(const QString &dir, const char *name)
{
    const QDir where(dir.isEmpty() ? QStringLiteral(LY_OPENCC_DIR) : dir);
    const QString config = where.filePath(QLatin1String(name));
    QByteArray bytes;
    Open_Problem problem;
    if (!Read_Regular_File(config, Max_Config_Bytes, &bytes, &problem))
        throw std::runtime_error(
            Open_Problem_Explanation(problem, QStringLiteral("OpenCC's configuration")).toStdString());
    QStringList files;
    Collect_Files(QJsonDocument::fromJson(bytes).object(), files);
    for (const QString &file : files)
        Require_Regular(where.filePath(file), Max_Dictionary_Bytes);
    return std::make_unique<opencc::SimpleConverter>(config.toStdString());
}

QString Run(const opencc::SimpleConverter &converter, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return QString::fromStdString(converter.Convert(bytes.constData(), size_t(bytes.size())));
}

} // namespace

Script_Converter::Script_Converter(const QString &config_dir) : m_Config_Dir(config_dir), m_Characters(config_dir)
{}

Script_Converter::~Script_Converter() = default;

void Script_Converter::Load() const
{
    if (m_Loaded)
        return;
    m_Loaded = true;
    try {
        m_To_Simplified = Open_Config(m_Config_Dir, "t2s.json");
        m_To_Traditional = Open_Config(m_Config_Dir, "s2t.json");
    } catch (const std::exception &e) {
        m_To_Simplified.reset();
        m_To_Traditional.reset();
        m_Why = QStringLiteral("OpenCC 不可用：%1").arg(QString::fromLocal8Bit(e.what()));
    }
}

bool Script_Converter::Available() const
{
    Load();
    return m_To_Simplified != nullptr;
}

QString Script_Converter::Failure() const
{
    Load();
    return m_Why;
}

QString Script_Converter::Convert(const QString &text, Page_Script script) const
{
    // The order of the tests lets stored or empty text return without loading OpenCC.
    if (script == Page_Script::Stored || text.isEmpty() || !Available())
        return text;
    return Run(script == Page_Script::Simplified ? *m_To_Simplified : *m_To_Traditional, text);
}
