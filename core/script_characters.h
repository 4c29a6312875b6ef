#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What OpenCC's character dictionaries say of one character.
enum class Character_Script {
    Shared, // in both scripts: no entry, or among its own forms (里 干 余 后)
    Simplified_Only, // STCharacters gives it only other forms (长 发 阑)
    Traditional_Only, // TSCharacters gives it only other forms (長 發 闌)
};

// The characters of each script, from OpenCC's STCharacters.ocd2 and
// TSCharacters.ocd2, read at the first use, each only as a regular file.
// When they cannot be read, every character counts as shared and
// Failure() says why.
class Script_Characters
{
public:
    // The dictionaries in opencc_dir, or where OpenCC keeps its own data
    // when opencc_dir is empty.
    explicit Script_Characters(const QString &opencc_dir = QString());

    bool Available() const;
    QString Failure() const;

    Character_Script Script_Of(char32_t c) const;
    // The usual traditional form of a simplified-only character, c itself
    // for any other.
    char32_t Traditional_Form(char32_t c) const;

private:
    void Load() const;

    QString m_Dir;
    mutable bool m_Loaded = false;
    mutable QString m_Why;
    // Each simplified-only character with its usual traditional form.
    mutable QHash<char32_t, char32_t> m_Simplified_Only;
    mutable QHash<char32_t, bool> m_Traditional_Only;
};

// Which script a record's texts are in, taken all together.
enum class Record_Script {
    Traditional, // no simplified-only character
    Simplified, // simplified-only and shared characters only
    Mixed, // characters only simplified and characters only traditional
};

Record_Script Script_Of_Record(const QStringList &texts, const Script_Characters &characters);

// text with each simplified-only character in its usual traditional form,
// one by one, and every other character as it stands: for a mixed record,
// whose words OpenCC's phrases would take for simplified ones.
QString Simplified_Only_To_Traditional(const QString &text, const Script_Characters &characters);
