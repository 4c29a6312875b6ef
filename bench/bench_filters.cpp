/*
 * Times Run_Filters for single search criteria, for all of them combined and for none. Each
 * benchmark hands its criterion to Filters, which scans a workload library, lets Set fill a
 * Find_State from that library's index and repeats the same search in the timed loop. Opening,
 * scanning and filling stay outside the timing.
 */
#include "find_state.h"
#include "lib_reader.h"
#include "workloads.h"

#include <benchmark/benchmark.h>

namespace {

// The criteria of one keystroke. A text that no poem holds makes the
// text filter read every poem and match nothing: the worst keystroke.
enum Criterion { Neutral, Category, Author, Title, Text_Miss, Text_Hit, Combined };

// Neutral enters no branch and leaves find as constructed. Author, Title and Combined take the
// index's last entry, so they need at least one author or poem.
void Set(Find_State &find, const Lib_Index &x, Criterion criterion)
{
    if ((criterion == Category || criterion == Combined) && x.Cat_Count() > 0)
        find.m_Find_Cat = x.Cat_Count() - 1;
    if (criterion == Author || criterion == Combined) {
        find.m_Find_Author = 0;
        find.m_Find_Author_Text = x.m_Author_Name[x.Author_Count() - 1];
    }
    // One UTF-16 unit only: a last title of 静夜思 gives a search for 静.
    if (criterion == Title || criterion == Combined)
        find.m_Find_Title = x.m_Poem_Title[x.Poem_Count() - 1].left(1);
    if (criterion == Text_Miss)
        find.m_Find_Line = QStringLiteral("丂丄");
    // Combined arrives here with category, author and title already set.
    if (criterion == Text_Hit || criterion == Combined)
        find.m_Find_Line = QStringLiteral("，");
}

void Filters(benchmark::State &state, Criterion criterion)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    lib.Scan_Lib();
    Find_State find;
    Set(find, lib.Index(), criterion);
    for (auto _ : state) {
        Run_Filters(find, lib);
        benchmark::DoNotOptimize(find.m_Hit_List.size());
    }
    // The count left by the last pass.
    state.counters["hits"] = double(find.m_Hit_List.size());
}

} // namespace

static void BM_Run_Filters_Neutral(benchmark::State &state)
{
    Filters(state, Neutral);
}
static void BM_Run_Filters_Category(benchmark::State &state)
{
    Filters(state, Category);
}
static void BM_Run_Filters_Author(benchmark::State &state)
{
    Filters(state, Author);
}
static void BM_Run_Filters_Title(benchmark::State &state)
{
    Filters(state, Title);
}
static void BM_Run_Filters_Text_No_Match(benchmark::State &state)
{
    Filters(state, Text_Miss);
}
static void BM_Run_Filters_Text_Match(benchmark::State &state)
{
    Filters(state, Text_Hit);
}
static void BM_Run_Filters_Combined(benchmark::State &state)
{
    Filters(state, Combined);
}
// The argument reaches Workload_Dir through state.range(0), so each criterion runs on workloads 0
// and 1.
BENCHMARK(BM_Run_Filters_Neutral)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Category)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Author)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Title)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Text_No_Match)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Text_Match)->Arg(0)->Arg(1);
BENCHMARK(BM_Run_Filters_Combined)->Arg(0)->Arg(1);
