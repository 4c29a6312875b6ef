/*
 * Sorts characters into simplified-only, traditional-only and shared ones, and classifies or
 * converts texts by that. The first query on an object runs Load, which fills two hash tables from
 * OpenCC's dictionaries through Each_Changed; later queries only look characters up. The free
 * functions at the end go through these queries one code point at a time. Loading happens inside
 * const methods and takes no lock, so threads sharing an object must have the first query finished
 * beforehand.
 */
#include "script_characters.h"

#include "open_problem.h"
#include "regular_file.h"

#include <QDir>

#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

// OpenCC's character dictionaries are well under a megabyte.
constexpr qint64 Max_Dictionary_Bytes = 16 << 20;

// The dictionary of that name, opened only as a regular file: OpenCC reads
// it with a plain fread, which would wait for ever on a FIFO.
opencc::MarisaDictPtr Open_Dictionary(const QDir &dir, const char *name)
{
    Open_Problem problem;
    qint64 size = 0;
    const int fd = Open_Regular_File(dir.filePath(QLatin1String(name)), Max_Dictionary_Bytes, &problem, &size);
    if (fd < 0)
        throw std::runtime_error(Open_Problem_Explanation(problem, QStringLiteral("OpenCC's data")).toStdString());
    FILE *file = ::fdopen(fd, "rb");
    // After a successful fdopen the stream owns the descriptor and fclose closes both; after a
    // failed one the descriptor still has to be closed by itself.
    if (!file) {
        ::close(fd);
        throw std::runtime_error("OpenCC's data cannot be read");
    }
    opencc::MarisaDictPtr dict;
    try {
        // The stream is a plain pointer, so an exception from here has to be caught once for it to
        // be closed, and then goes on to Load.
        dict = opencc::MarisaDict::NewFromFile(file);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return dict;
}

// The one character a string holds, or 0 for a word.
char32_t Single(const std::string &text)
{
    // Counting code points rather than UTF-16 units lets a character beyond U+FFFF, which takes
    // two units, pass as one.
    const QList<uint> ucs4 = QString::fromStdString(text).toUcs4();
    return ucs4.size() == 1 ? char32_t(ucs4.front()) : 0;
}

// Calls keep(character, first form) for each character of dict that is not
// among its own forms.
template <typename Keep>
void Each_Changed(const opencc::MarisaDict &dict, Keep keep)
{
    for (const std::unique_ptr<opencc::DictEntry> &entry : *dict.GetLexicon()) {
        const char32_t c = Single(entry->Key());
        const std::vector<std::string> values = entry->Values();
        if (c == 0 || values.empty())
            continue;
        // An entry giving 里 the forms 裏 and 里 is passed over, because 里 itself is among them; one
        // giving 长 only 長 leads to keep(长, 長).
        bool own = false;
        for (const std::string &value : values)
            own = own || Single(value) == c;
        if (!own)
            keep(c, Single(values.front()));
    }
}

} // namespace

Script_Characters::Script_Characters(const QString &opencc_dir) : m_Dir(opencc_dir)
{}

void Script_Characters::Load() const
{
    if (m_Loaded)
        return;
    // Set before the attempt, so that a failure is not tried again at every query.
    m_Loaded = true;
    const QDir dir(m_Dir.isEmpty() ? QStringLiteral(LY_OPENCC_DIR) : m_Dir);
    try {
        const opencc::MarisaDictPtr to_traditional = Open_Dictionary(dir, "STCharacters.ocd2");
        const opencc::MarisaDictPtr to_simplified = Open_Dictionary(dir, "TSCharacters.ocd2");
        // A first form of several characters arrives as 0. It cannot replace one character by one,
        // so the entry is left out.
        Each_Changed(*to_traditional, [this](char32_t c, char32_t form) {
            if (form != 0)
                m_Simplified_Only.insert(c, form);
        });
        Each_Changed(*to_simplified, [this](char32_t c, char32_t) { m_Traditional_Only.insert(c, true); });
    } catch (const std::exception &e) {
        // The exception may come while a table is half filled; emptying both leaves no character
        // with a partial answer.
        m_Simplified_Only.clear();
        m_Traditional_Only.clear();
        m_Why = QStringLiteral("OpenCC 不可用：%1").arg(QString::fromLocal8Bit(e.what()));
    }
}

bool Script_Characters::Available() const
{
    Load();
    // The failure text begins with fixed words and is never empty, so m_Why serves as the success
    // flag too.
    return m_Why.isEmpty();
}

QString Script_Characters::Failure() const
{
    Load();
    return m_Why;
}

Character_Script Script_Characters::Script_Of(char32_t c) const
{
    Load();
    if (m_Simplified_Only.contains(c))
        return Character_Script::Simplified_Only;
    if (m_Traditional_Only.contains(c))
        return Character_Script::Traditional_Only;
    return Character_Script::Shared;
}

char32_t Script_Characters::Traditional_Form(char32_t c) const
{
    Load();
    return m_Simplified_Only.value(c, c);
}

Record_Script Script_Of_Record(const QStringList &texts, const Script_Characters &characters)
{
    bool simplified = false;
    bool traditional = false;
    for (const QString &text : texts) {
        for (const uint c : text.toUcs4()) {
            const Character_Script script = characters.Script_Of(c);
            simplified = simplified || script == Character_Script::Simplified_Only;
            traditional = traditional || script == Character_Script::Traditional_Only;
        }
    }
    // Text that is empty or has shared characters only counts as traditional, and so does any text
    // when the dictionaries failed to load. 长 alone gives Simplified, 长 with 發 gives Mixed.
    if (!simplified)
        return Record_Script::Traditional;
    return traditional ? Record_Script::Mixed : Record_Script::Simplified;
}

QString Simplified_Only_To_Traditional(const QString &text, const Script_Characters &characters)
{
    // Working on code points keeps surrogate pairs whole; the number of characters stays the same,
    // though the UTF-16 length may change.
    QList<uint> ucs4 = text.toUcs4();
    for (uint &c : ucs4)
        c = characters.Traditional_Form(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs4.constData()), ucs4.size());
}
