/*
 * Names each script by indexing Script_Table with the enum's value, and finds a script from its
 * key by searching the same rows.
 */
#include "script_names.h"

namespace {

constexpr bool Rows_In_Order()
{
    int row = 0;
    for (const Script_Row &script : Script_Table) {
        if (int(script.m_Script) != row++)
            return false;
    }
    // Two rows would leave row at 2, not 3, so a missing last row stops the build too.
    return row == int(Page_Script::Traditional) + 1;
}
static_assert(Rows_In_Order(), "one row for each Page_Script, in its order");

} // namespace

QString Script_Name(Page_Script script)
{
    return QString::fromUtf16(Script_Table[int(script)].m_Name);
}

QString Script_Key(Page_Script script)
{
    return QLatin1String(Script_Table[int(script)].m_Key);
}

std::optional<Page_Script> Script_Of_Key(const QString &key)
{
    for (const Script_Row &script : Script_Table) {
        if (key == QLatin1String(script.m_Key))
            return script.m_Script;
    }
    return std::nullopt;
}
