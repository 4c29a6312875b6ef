#include "scripted_prompter.h"
#include "viewer_window.h"
#include "workloads.h"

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
        pos = pos < window.Browsing().Last_Show ? pos + 1 : 0;
    }
}
BENCHMARK(BM_Show_Poem)->Arg(0)->Arg(1);
