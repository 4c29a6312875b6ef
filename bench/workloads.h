#pragma once

#include <QString>

// The program directories the benchmarks read: index 0 holds the library at
// full capacity, index 1 the sample anthology.
QString Workload_Dir(int workload);
const char *Workload_Name(int workload);
