#include "find_state.h"
#include "lib_reader.h"
#include "script_converter.h"
#include "workloads.h"

#include <benchmark/benchmark.h>

namespace {

// The poems of the whole of Tang poetry.
constexpr size_t Tang_Poems = 57607;

const Script_Converter &Converter()
{
    static const Script_Converter converter;
    return converter;
}

// A keystroke in either script: a traditional piece that no poem holds
// makes every poem's folded text be searched and match nothing.
void Keystroke(benchmark::State &state, bool title)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    lib.Scan_Lib();
    Find_State find;
    find.Either_Script = &Converter();
    (title ? find.Find_Title : find.Find_Line) = QStringLiteral("鸛雀丂丄");
    // The first search folds the library; the keystrokes after it only the piece.
    Run_Filters(find, lib);
    for (auto _ : state) {
        Run_Filters(find, lib);
        benchmark::DoNotOptimize(find.Last_Hit);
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
    Converter().Available();
    for (auto _ : state) {
        Find_State find;
        find.Either_Script = &Converter();
        find.Find_Line = QStringLiteral("丂");
        Run_Filters(find, lib);
        benchmark::DoNotOptimize(find.Folded.Texts.data());
    }
}
BENCHMARK(BM_Fold_Library)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// Loading OpenCC and making the table of simplified forms, once a run.
static void BM_Load_OpenCC(benchmark::State &state)
{
    for (auto _ : state) {
        const Script_Converter converter;
        benchmark::DoNotOptimize(converter.Available());
    }
}
BENCHMARK(BM_Load_OpenCC)->Unit(benchmark::kMillisecond);

// The text filter's work on a keystroke at the size of the whole of Tang
// poetry: the piece folded, then searched for in 57,607 folded poem texts
// (the sample's, repeated), as the filter narrows a list of every poem.
static void BM_Either_Script_Text_Tang_Sized(benchmark::State &state)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(1));
    lib.Scan_Lib();
    Find_State find;
    find.Either_Script = &Converter();
    find.Find_Line = QStringLiteral("丂");
    Run_Filters(find, lib);
    const std::vector<QString> &sample = find.Folded.Texts;
    std::vector<QString> texts;
    texts.reserve(Tang_Poems);
    for (size_t i = 0; i < Tang_Poems; ++i)
        texts.push_back(sample[i % sample.size()]);
    const QString typed = QStringLiteral("鸛雀丂丄");
    for (auto _ : state) {
        const QString piece = Converter().Fold(typed);
        int hits = 0;
        for (const QString &text : texts)
            hits += text.contains(piece) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["poems"] = double(texts.size());
}
BENCHMARK(BM_Either_Script_Text_Tang_Sized)->Unit(benchmark::kMillisecond);
