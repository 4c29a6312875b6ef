#pragma once

#include <QString>

// The program directories the benchmarks read: index 0 holds the library
// that once filled the index (501 poems), index 1 the sample anthology,
// index 2 one poem of Long_Poem_Lines lines, and Whole_Library the whole of
// Tang poetry: the library the file named by LY_WHOLE_LIBRARY holds (made by
// bench/run_bench.py from the data set), or else one generated to its size.
constexpr int Long_Poem_Lines = 1000000;
constexpr int Whole_Library = 3;

QString Workload_Dir(int workload);
const char *Workload_Name(int workload);
