// Writes the search's fold table as C++: for each character of the Basic
// Multilingual Plane's Han blocks that folds to another, the pair. Run at
// build time, so no program builds the table from OpenCC at run time.
//
//   make_fold_table T2S_CONFIG UNIHAN_VARIANTS_TXT OUTPUT
//
// The fold has two steps. The script step is OpenCC's own traditional to
// simplified conversion of each character alone. The variant step then
// takes a variant character, one that OpenCC leaves as it is and that is no
// character of the standard simplified set (GB 2312), to the character that
// Unihan names as its semantic or Z-variant, when that is a standard
// character after the script step and every such variant agrees on it
// (鴈 to 雁, 疎 to 疏, 廻 to 回). A standard character never folds by the
// variant step, so no character of everyday text is taken for another.

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QStringList>

#include <opencc/SimpleConverter.hpp>

#include <cstdio>
#include <exception>
#include <map>
#include <set>

namespace {

struct Block
{
    char16_t m_First;
    char16_t m_Last;
};
constexpr Block Han_Blocks[] = {{0x2E80, 0x2FDF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};

bool Is_Han(char32_t c)
{
    for (const Block &b : Han_Blocks) {
        if (c >= b.m_First && c <= b.m_Last)
            return true;
    }
    return false;
}

// A character of GB 2312's Han rows: in GBK, lead byte 0xB0 to 0xF7 and
// trail byte 0xA1 to 0xFE (less the five GBK added at the end of row 55).
bool Is_Standard(char16_t c)
{
    // An encoder of its own each time: an error stays with the encoder.
    QStringEncoder gbk("GBK", QStringEncoder::Flag::Stateless);
    const QByteArray bytes = gbk.encode(QString(QChar(c)));
    if (gbk.hasError() || bytes.size() != 2)
        return false;
    const auto lead = uchar(bytes[0]);
    const auto trail = uchar(bytes[1]);
    if (lead == 0xD7 && trail >= 0xFA)
        return false;
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// OpenCC's simplified form of every Han character alone, each on a line of
// its own: its words never span a line end.
std::map<char16_t, char16_t> Script_Step(const char *config)
{
    const opencc::SimpleConverter converter(config);
    QString all;
    for (const Block &b : Han_Blocks) {
        for (char32_t c = b.m_First; c <= b.m_Last; ++c)
            all += QChar(char16_t(c)) + u'\n';
    }
    const QByteArray bytes = all.toUtf8();
    const QStringList folded
        = QString::fromStdString(converter.Convert(bytes.constData(), size_t(bytes.size()))).split(u'\n');
    std::map<char16_t, char16_t> step;
    qsizetype line = 0;
    for (const Block &b : Han_Blocks) {
        for (char32_t c = b.m_First; c <= b.m_Last; ++c, ++line) {
            const QString form = line < folded.size() ? folded[line] : QString();
            if (form.size() == 1 && form[0].unicode() != c)
                step[char16_t(c)] = form[0].unicode();
        }
    }
    // OpenCC's forms are not all final (埼 to 崎, and a character to 埼):
    // each character goes as far as the chain leads, so a folded text folds
    // no further.
    for (auto &[from, to] : step) {
        for (int hops = 0; hops < 8; ++hops) {
            const auto next = step.find(to);
            if (next == step.end() || next->second == to)
                break;
            to = next->second;
        }
    }
    return step;
}

// Each character's semantic and Z-variants in the Basic Multilingual Plane.
std::map<char16_t, std::set<char16_t>> Variants(const char *unihan)
{
    QFile file(QString::fromLocal8Bit(unihan));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + unihan);
    const QRegularExpression code(QStringLiteral("U\\+([0-9A-F]{4,5})"));
    std::map<char16_t, std::set<char16_t>> variants;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 3 || (fields[1] != u"kSemanticVariant" && fields[1] != u"kZVariant"))
            continue;
        const uint from = fields[0].mid(2).toUInt(nullptr, 16);
        if (from > 0xFFFF)
            continue;
        for (auto it = code.globalMatch(fields[2]); it.hasNext();) {
            const uint to = it.next().captured(1).toUInt(nullptr, 16);
            if (to <= 0xFFFF && to != from)
                variants[char16_t(from)].insert(char16_t(to));
        }
    }
    return variants;
}

char16_t Through(const std::map<char16_t, char16_t> &step, char16_t c)
{
    const auto it = step.find(c);
    return it == step.end() ? c : it->second;
}

std::map<char16_t, char16_t> Variant_Step(const std::map<char16_t, char16_t> &script,
                                          const std::map<char16_t, std::set<char16_t>> &variants)
{
    std::map<char16_t, char16_t> step;
    for (const auto &[c, forms] : variants) {
        if (!Is_Han(c) || script.count(c) != 0 || Is_Standard(c))
            continue;
        std::set<char16_t> targets;
        for (char16_t form : forms) {
            const char16_t target = Through(script, form);
            if (Is_Han(target) && Is_Standard(target))
                targets.insert(target);
        }
        if (targets.size() == 1)
            step[c] = *targets.begin();
    }
    return step;
}

void Write_Pairs(FILE *out, const char *name, const std::map<char16_t, char16_t> &pairs)
{
    std::fprintf(out, "constexpr Fold_Pair %s[] = {\n", name);
    for (const auto &[from, to] : pairs)
        std::fprintf(out, "    {0x%04X, 0x%04X},\n", unsigned(from), unsigned(to));
    std::fprintf(out, "};\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fold_table T2S_CONFIG UNIHAN_VARIANTS_TXT OUTPUT\n");
        return 2;
    }
    try {
        const std::map<char16_t, char16_t> script = Script_Step(argv[1]);
        const std::map<char16_t, char16_t> variant = Variant_Step(script, Variants(argv[2]));
        FILE *out = std::fopen(argv[3], "w");
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        std::fprintf(out, "// Made by make_fold_table from OpenCC's t2s and Unihan's variants.\n");
        Write_Pairs(out, "Script_Pairs", script);
        Write_Pairs(out, "Variant_Pairs", variant);
        if (std::fclose(out) != 0)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_fold_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
