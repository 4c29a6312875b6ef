#include "lib_reader.h"
#include "workloads.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <benchmark/benchmark.h>

// The floor for one pass over the file: read its bytes and count the lines.
static void BM_Line_Count_Floor(benchmark::State &state)
{
    const QString path = QDir(Workload_Dir(int(state.range(0)))).filePath(QStringLiteral("Ly.lib"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        char buffer[16384];
        qint64 lines = 0;
        qint64 got;
        while ((got = file.read(buffer, sizeof buffer)) > 0)
            lines += std::count(buffer, buffer + got, '\n');
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Line_Count_Floor)->Apply(Library_Sizes);

static void BM_Scan_Lib(benchmark::State &state)
{
    const QString dir = Workload_Dir(int(state.range(0)));
    for (auto _ : state) {
        Ly_Library lib;
        lib.Open_Lib(dir);
        lib.Scan_Lib();
        benchmark::DoNotOptimize(lib.Index().Poem_Count());
    }
}
BENCHMARK(BM_Scan_Lib)->Apply(Library_Sizes);

// The titles of a scan decoded all at once, as the first list of titles or
// the first search decodes them.
static void BM_Decode_Titles(benchmark::State &state)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        lib.Scan_Lib();
        state.ResumeTiming();
        benchmark::DoNotOptimize(lib.Index().m_Poem_Title.All().size());
    }
}
BENCHMARK(BM_Decode_Titles)->Apply(Library_Sizes);

// Every poem of the library in turn.
static void BM_Read_Poem(benchmark::State &state)
{
    Ly_Library lib;
    lib.Open_Lib(Workload_Dir(int(state.range(0))));
    lib.Scan_Lib();
    for (auto _ : state) {
        for (int i = 0; i < lib.Index().Poem_Count(); ++i)
            benchmark::DoNotOptimize(lib.Read_Poem(i));
    }
    state.counters["poems"] = lib.Index().Poem_Count();
}
BENCHMARK(BM_Read_Poem)->Arg(0)->Arg(1)->Arg(2);
