#pragma once

#include <QString>

// The program directories the benchmarks read: index 0 holds the library
// that once filled the index (501 poems), index 1 the sample anthology,
// index 2 one poem of Long_Poem_Lines lines, and Whole_Library the whole of
// Tang poetry: the library the file named by LY_WHOLE_LIBRARY holds (made by
// bench/run_bench.py from the data set), or else one generated to its size;
// Song_Library the whole of Song poetry, the library LY_SONG_LIBRARY names,
// measured only when it is given.
constexpr int Long_Poem_Lines = 1000000;
constexpr int Whole_Library = 3;
constexpr int Song_Library = 4;

QString Workload_Dir(int workload);
const char *Workload_Name(int workload);

// The libraries of every size for a benchmark's arguments: the sample, the
// whole of Tang poetry, and the whole of Song poetry when it is given.
template <typename Benchmark>
void Library_Sizes(Benchmark *benchmark)
{
    benchmark->Arg(1)->Arg(Whole_Library);
    if (!qEnvironmentVariableIsEmpty("LY_SONG_LIBRARY"))
        benchmark->Arg(Song_Library);
}
