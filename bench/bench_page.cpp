#include "lib_fixture.h"
#include "page_paragraphs.h"
#include "page_style.h"
#include "page_view.h"
#include "poem_identity.h"
#include "scripted_prompter.h"
#include "tone_readings.h"
#include "vertical_page.h"
#include "viewer_settings.h"
#include "viewer_window.h"
#include "whole_files.h"
#include "workloads.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

// Composing one page and rendering it into the page widget, poem after poem.
static void BM_Show_Poem(benchmark::State &state)
{
    Scripted_Prompter prompter;
    Viewer_Window window(Workload_Dir(int(state.range(0))), prompter);
    window.Load_Library();
    int pos = 0;
    for (auto _ : state) {
        window.Show_Poem(pos);
        pos = (pos + 1) % window.Browsing().Show_Count();
    }
}
BENCHMARK(BM_Show_Poem)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

namespace {

// What the timed pages are shown in: rows or columns, each script the page offers.
const std::array<std::pair<Page_Direction, const char *>, 2> Directions{
    {{Page_Direction::Horizontal, "rows"}, {Page_Direction::Vertical, "columns"}}};
const std::array<std::pair<Page_Script, const char *>, 3> Scripts{{{Page_Script::Stored, "as_stored"},
                                                                   {Page_Script::Simplified, "simplified"},
                                                                   {Page_Script::Traditional, "traditional"}}};

// The poem at pos shown as the reader turns to it in a window on view:
// the record read, its paragraphs built, the page laid out in the direction
// shown and painted. The rows are laid out whole, as their scroll bar needs.
void Show_Poem_On_View(benchmark::State &state, const QString &dir, const Poem_Identity &poem, Page_Direction direction,
                       Page_Script script)
{
    Viewer_Settings settings;
    settings.Set_Direction(direction);
    settings.Set_Script(script);
    Scripted_Prompter prompter;
    Viewer_Window window(dir, prompter, &settings);
    window.Load_Library();
    const std::optional<int> pos = Find_Poem(window.Index(), poem);
    if (!pos) {
        state.SkipWithError("the poem is not in the library");
        return;
    }
    window.show();
    auto *page = window.findChild<Page_View *>(QStringLiteral("rText1"));
    page->show();
    window.Show_Poem(*pos);
    if (page->Script() != script) {
        state.SkipWithError("no OpenCC for the script");
        return;
    }
    for (auto _ : state) {
        window.Show_Poem(*pos);
        if (direction == Page_Direction::Horizontal)
            benchmark::DoNotOptimize(page->document()->documentLayout()->documentSize());
        page->repaint();
    }
    state.counters["paragraphs"] = double(window.Page().m_Paragraphs.size());
}

// The poems of the data sets that cost a page most: of each collection the
// record of the most lines and that of the most characters, and the one of
// the longest line.
struct Costly_Poem
{
    const char *m_Name;
    int m_Library;
    Poem_Identity m_Identity;
};

const std::array<Costly_Poem, 5> Costly_Poems{{
    {"tang_most_lines", Whole_Library, {QStringLiteral("蒙求"), QStringLiteral("李瀚")}},
    {"tang_most_characters", Whole_Library, {QStringLiteral("秦婦吟[一]"), QStringLiteral("韋莊")}},
    {"tang_longest_line", Whole_Library, {QStringLiteral("前言"), QStringLiteral("王重民輯錄，劉脩業整理。")}},
    {"song_most_lines", Song_Library, {QStringLiteral("普菴家寶"), QStringLiteral("釋印肅")}},
    {"song_most_characters", Song_Library, {QStringLiteral("誡酒肉慈慧法門"), QStringLiteral("釋遵式")}},
}};

// BM_Show_Costly_Poem/<poem>/<direction>/<script>, each against one frame;
// BM_Show_Million_Line_Record/<direction>/<script>, the record of
// Long_Poem_Lines lines, against half a second.
const bool Registered = [] {
    for (const auto &[direction, direction_name] : Directions) {
        for (const auto &[script, script_name] : Scripts) {
            for (const Costly_Poem &poem : Costly_Poems) {
                if (poem.m_Library == Song_Library && qEnvironmentVariableIsEmpty("LY_SONG_LIBRARY"))
                    continue;
                const std::string name
                    = std::string("BM_Show_Costly_Poem/") + poem.m_Name + "/" + direction_name + "/" + script_name;
                benchmark::RegisterBenchmark(name.c_str(),
                                             [&poem, direction = direction, script = script](benchmark::State &state) {
                                                 Show_Poem_On_View(state, Workload_Dir(poem.m_Library), poem.m_Identity,
                                                                   direction, script);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
            const std::string name = std::string("BM_Show_Million_Line_Record/") + direction_name + "/" + script_name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [direction = direction, script = script](benchmark::State &state) {
                                             Show_Poem_On_View(state, Workload_Dir(2),
                                                               {QStringLiteral("长诗"), QStringLiteral("李白")},
                                                               direction, script);
                                         })
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace

// One poem of one line as long as the page holds, in verses of six.
static QString Long_Line()
{
    return QStringLiteral("床前明月光，").repeated(int(Page_Chars / 6));
}

// Its page in a window on view, in rows (0) or columns (1), as the reader
// first sees it; 2 and 3 the same with its tones shown (格律), the readings read before.
static void BM_Show_Long_Line(benchmark::State &state)
{
    if (state.range(0) >= 2 && !Tone_Readings().Load()) {
        state.SkipWithError("no Middle Chinese readings");
        return;
    }
    QTemporaryDir dir;
    Write_File(QDir(dir.path()).filePath(QStringLiteral("Ly.lib")),
               Gbk_Lines({QStringLiteral("<长行>"), QStringLiteral("(某)"), Long_Line(), QStringLiteral("\\")}));
    Scripted_Prompter prompter;
    Viewer_Window window(dir.path(), prompter);
    window.Load_Library();
    window.show();
    auto *page = window.findChild<Page_View *>(QStringLiteral("rText1"));
    // As after the cover's click: the page on view, at its width.
    page->show();
    if (state.range(0) % 2 == 1)
        page->Set_Direction(Page_Direction::Vertical);
    if (state.range(0) >= 2) {
        page->Set_Meter_Shown(true);
        window.Show_Poem(0);
        while (!Has_Marks(window.Page().m_Paragraphs))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (auto _ : state) {
        window.Show_Poem(0);
        benchmark::DoNotOptimize(page->document()->documentLayout()->documentSize());
        benchmark::DoNotOptimize(page->Columns().Layout().m_Columns);
    }
    state.counters["characters"] = double(Long_Line().size());
}
BENCHMARK(BM_Show_Long_Line)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The floor: Qt's own text document laying the same line out in the page's
// type, wrapped at the window's smallest width (wider than the page: fewer rows).
static void BM_Long_Line_Floor(benchmark::State &state)
{
    const QString line = Long_Line();
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(Song_Font(Page_Points));
        document.setPlainText(line);
        document.setTextWidth(Viewer_Window::Seed_Size().width());
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_Long_Line_Floor)->Unit(benchmark::kMillisecond);
