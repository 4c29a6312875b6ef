#include "lib_reader.h"
#include "library_watch.h"
#include "reader_place.h"
#include "workloads.h"

#include <benchmark/benchmark.h>

// What the viewer's window does on its own thread when it takes a library
// read anew, its index (and for a chosen list its Poem_Finder) made in the
// background: the bytes judged whole, and the reader's place followed by
// the poems' identities, the reader at the middle poem, and with a chosen
// list of chosen poems.
static void Take_Reread(benchmark::State &state, int chosen)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    lib.Scan_Lib();
    lib.Index().m_Poem_Title.All();
    const Lib_Index &index = lib.Index();
    const int middle = index.Poem_Count() / 2;
    Reader_Place reader{Placed_Poem{Identity_Of(index, middle), middle}, std::nullopt};
    if (chosen > 0) {
        QList<Placed_Poem> list;
        for (int i = 0; i < chosen; ++i) {
            const int poem = int(qint64(index.Poem_Count() - 1) * i / chosen);
            list.append(Placed_Poem{Identity_Of(index, poem), poem});
        }
        reader.m_List = list;
    }
    const std::optional<Poem_Finder> finder = chosen > 0 ? std::optional<Poem_Finder>(index) : std::nullopt;
    Browse_State before;
    before.Show_Whole_Library(index.Poem_Count());
    before.m_Show_Pos = middle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Looks_Whole(lib.Bytes()));
        benchmark::DoNotOptimize(Follow_Place(index, reader, before, finder ? &*finder : nullptr).m_Browse.m_Show_Pos);
    }
}

static void BM_Take_Reread(benchmark::State &state)
{
    Take_Reread(state, 0);
}
BENCHMARK(BM_Take_Reread)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Take_Reread_Chosen(benchmark::State &state)
{
    Take_Reread(state, 20);
}
BENCHMARK(BM_Take_Reread_Chosen)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);
