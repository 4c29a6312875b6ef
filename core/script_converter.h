#pragma once

#include "script_characters.h"

#include <QString>

#include <memory>

namespace opencc {
class SimpleConverter;
}

// The characters a text is shown in: as the library stores them, or
// converted to simplified or to traditional characters.
enum class Page_Script { Stored, Simplified, Traditional };

// Converts text between simplified and traditional characters with OpenCC's
// "t2s" and "s2t" configurations, which convert whole words where their
// dictionaries know them. OpenCC is loaded at the first use, only from
// regular files (its configuration names them); when it or its data cannot
// be loaded, every text stays as it is and Failure() says why. The search's
// fold needs none of it (script_fold.h).
class Script_Converter
{
public:
    // The configurations from config_dir, or where OpenCC keeps its own data
    // when config_dir is empty.
    explicit Script_Converter(const QString &config_dir = QString());
    ~Script_Converter();
    Script_Converter(const Script_Converter &) = delete;
    Script_Converter &operator=(const Script_Converter &) = delete;

    bool Available() const;
    // Why the conversion is not available, empty when it is.
    QString Failure() const;

    // text in script: for Page_Script::Stored, or without OpenCC, text itself.
    QString Convert(const QString &text, Page_Script script) const;

    // The characters of each script, from the same data.
    const Script_Characters &Characters() const { return m_Characters; }

private:
    void Load() const;

    QString m_Config_Dir;
    Script_Characters m_Characters;
    // Loaded at the first use; a failed load is not tried again.
    mutable bool m_Loaded = false;
    mutable QString m_Why;
    mutable std::unique_ptr<opencc::SimpleConverter> m_To_Simplified;
    mutable std::unique_ptr<opencc::SimpleConverter> m_To_Traditional;
};
