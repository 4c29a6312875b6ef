#include "page_view.h"
#include "scripted_prompter.h"
#include "vertical_page.h"
#include "viewer_window.h"
#include "workloads.h"

#include <QAbstractTextDocumentLayout>
#include <QTextEdit>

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

// The long poem's page in a window on view, laid out whole, as the reader
// first sees it: the page shows the poem's beginning.
static void BM_Show_Long_Poem(benchmark::State &state)
{
    Scripted_Prompter prompter;
    Viewer_Window window(Workload_Dir(2), prompter);
    window.Load_Library();
    window.show();
    auto *page = window.findChild<QTextEdit *>(QStringLiteral("rText1"));
    for (auto _ : state) {
        window.Show_Poem(0);
        benchmark::DoNotOptimize(page->document()->documentLayout()->documentSize());
    }
    state.counters["lines"] = Long_Poem_Lines;
}
BENCHMARK(BM_Show_Long_Poem)->Unit(benchmark::kMillisecond);

// The same page turned to columns: read again for the columns and laid
// out in cells, as the reader first sees it, from its right edge.
static void BM_Show_Long_Poem_Vertical(benchmark::State &state)
{
    Scripted_Prompter prompter;
    Viewer_Window window(Workload_Dir(2), prompter);
    window.Load_Library();
    window.show();
    auto *page = window.findChild<Page_View *>(QStringLiteral("rText1"));
    page->Set_Direction(Page_Direction::Vertical);
    for (auto _ : state) {
        window.Show_Poem(0);
        benchmark::DoNotOptimize(page->Columns().Layout().m_Columns);
    }
    state.counters["columns"] = page->Columns().Layout().m_Columns;
}
BENCHMARK(BM_Show_Long_Poem_Vertical)->Unit(benchmark::kMillisecond);
