#include "script_converter.h"

#include <QDir>
#include <QStringList>

#include <opencc/SimpleConverter.hpp>

#include <exception>

namespace {

// The blocks that hold the Han characters of both scripts.
struct Block
{
    char16_t m_First;
    char16_t m_Last;
};
constexpr Block Han_Blocks[] = {{0x2E80, 0x2FDF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};

std::unique_ptr<opencc::SimpleConverter> Open_Config(const QString &dir, const char *name)
{
    const QString file = dir.isEmpty() ? QLatin1String(name) : QDir(dir).filePath(QLatin1String(name));
    return std::make_unique<opencc::SimpleConverter>(file.toStdString());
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
        return;
    }
    // Each character on a line of its own: OpenCC's words never span a line
    // end, so every character is converted alone, all in one call.
    QString all;
    for (const Block &b : Han_Blocks) {
        for (char32_t c = b.m_First; c <= b.m_Last; ++c) {
            all += QChar(char16_t(c));
            all += u'\n';
        }
    }
    const QStringList folded = Run(*m_To_Simplified, all).split(u'\n');
    m_Fold_Table.resize(0x10000);
    for (char32_t c = 0; c < m_Fold_Table.size(); ++c)
        m_Fold_Table[c] = c;
    qsizetype line = 0;
    for (const Block &b : Han_Blocks) {
        for (char32_t c = b.m_First; c <= b.m_Last; ++c, ++line) {
            const QList<uint> form = line < folded.size() ? folded[line].toUcs4() : QList<uint>();
            if (form.size() == 1)
                m_Fold_Table[c] = form.front();
        }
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
    if (script == Page_Script::Stored || text.isEmpty() || !Available())
        return text;
    return Run(script == Page_Script::Simplified ? *m_To_Simplified : *m_To_Traditional, text);
}

QString Script_Converter::Fold(const QString &text) const
{
    if (!Available())
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char32_t form = m_Fold_Table[c.unicode()];
        if (form < 0x10000)
            out += QChar(char16_t(form));
        else
            out += QString::fromUcs4(&form, 1);
    }
    return out;
}
