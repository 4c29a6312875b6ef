#pragma once

#include <QString>

// The program directories the benchmarks read: index 0 holds the library at
// full capacity, index 1 the sample anthology, index 2 one poem of
// Long_Poem_Lines lines.
constexpr int Long_Poem_Lines = 1000000;

QString Workload_Dir(int workload);
const char *Workload_Name(int workload);
