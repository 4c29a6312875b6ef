#include "capacity_library.h"
#include "find_state.h"
#include "lib_reader.h"
#include "script_converter.h"
#include "workloads.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The poems of the whole of Tang poetry.
constexpr int Tang_Poems = 57607;

// A keystroke in either script: a traditional piece that no poem holds
// makes every poem's folded text be searched and match nothing.
void Keystroke(benchmark::State &state, bool title)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    lib.Scan_Lib();
    Find_State find;
    find.m_Either_Script = true;
    (title ? find.m_Find_Title : find.m_Find_Line) = QStringLiteral("鸛雀丂丄");
    // The first search folds the library; the keystrokes after it only the piece.
    Run_Filters(find, lib);
    for (auto _ : state) {
        Run_Filters(find, lib);
        benchmark::DoNotOptimize(find.m_Hit_List.size());
    }
}

} // namespace

// What the first search in either script costs: reading and folding every
// title and poem text.
static void BM_Fold_Library(benchmark::State &state)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    lib.Scan_Lib();
    for (auto _ : state) {
        lib.Index().m_Folded = {};
        Find_State find;
        find.m_Either_Script = true;
        find.m_Find_Line = QStringLiteral("丂");
        Run_Filters(find, lib);
        benchmark::DoNotOptimize(lib.Index().m_Folded.Made()->m_Texts.m_All.data());
    }
}
BENCHMARK(BM_Fold_Library)->Arg(0)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Run_Filters_Either_Script_Title(benchmark::State &state)
{
    Keystroke(state, true);
}
static void BM_Run_Filters_Either_Script_Text(benchmark::State &state)
{
    Keystroke(state, false);
}
BENCHMARK(BM_Run_Filters_Either_Script_Title)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Either_Script_Text)->Arg(0)->Arg(1);

// Loading OpenCC for the page's conversions, once a run; the search's fold
// table is made at build time.
static void BM_Load_OpenCC(benchmark::State &state)
{
    for (auto _ : state) {
        const Script_Converter converter;
        benchmark::DoNotOptimize(converter.Available());
    }
}
BENCHMARK(BM_Load_OpenCC)->Unit(benchmark::kMillisecond);

// At the size of the whole of Tang poetry: 57,607 poems.
static void BM_Either_Script_Tang_Sized(benchmark::State &state)
{
    static QTemporaryDir dir;
    static const bool made = [] {
        Library_Shape shape = Tang_Sized_Shape();
        shape.m_Poems = Tang_Poems;
        QFile file(QDir(dir.path()).filePath(QStringLiteral("Ly.lib")));
        return file.open(QIODevice::WriteOnly) && file.write(Generated_Library(shape)) > 0;
    }();
    Ly_Library lib;
    if (!made || !lib.Open_Lib(dir.path())) {
        state.SkipWithError("no Tang-sized library");
        return;
    }
    lib.Scan_Lib();
    Find_State find;
    find.m_Either_Script = true;
    (state.range(0) == 0 ? find.m_Find_Title : find.m_Find_Line) = QStringLiteral("鸛雀丂丄");
    QElapsedTimer first;
    first.start();
    Run_Filters(find, lib);
    state.counters["first_search_ms"] = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        Run_Filters(find, lib);
        benchmark::DoNotOptimize(find.m_Hit_List.size());
    }
    state.counters["poems"] = lib.Index().Poem_Count();
    const Folded_Library &folded = *lib.Index().m_Folded.Made();
    const qsizetype units = folded.m_Texts.m_All.size() + folded.m_Titles.m_All.size();
    // The folded characters' own bytes, without each string's header.
    state.counters["folded_MiB"] = double(units) * 2 / (1 << 20);
}
// 0: the title, 1: the poem text.
BENCHMARK(BM_Either_Script_Tang_Sized)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
