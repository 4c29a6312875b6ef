#pragma once

#include "script_converter.h"

#include <QString>

#include <iterator>
#include <optional>

// One row per script the page shows, in the order of Page_Script: its name
// in the viewer's settings file and on the page's menu and position line.
struct Script_Row
{
    Page_Script m_Script;
    const char *m_Key;
    const char16_t *m_Name;
};

inline constexpr Script_Row Script_Table[] = {
    {Page_Script::Stored, "stored", u"原文"},
    {Page_Script::Simplified, "simplified", u"简体"},
    {Page_Script::Traditional, "traditional", u"繁體"},
};

constexpr int Script_Count = int(std::size(Script_Table));

// The script as the page's menu and position line name it, as "简体".
QString Script_Name(Page_Script script);
// The script as the settings file writes it, as "simplified".
QString Script_Key(Page_Script script);
// The script the settings file names by key; nothing for any other text.
std::optional<Page_Script> Script_Of_Key(const QString &key);
