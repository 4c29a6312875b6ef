#include "lylib_command_line.h"
#include "workloads.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString Lib_Path(int workload)
{
    return QDir(Workload_Dir(workload)).filePath(QStringLiteral("Ly.lib"));
}

// One whole command, as the program runs it, with its output kept in memory.
bool Run(const QStringList &arguments, QByteArray *out = nullptr)
{
    QBuffer out_buffer;
    QBuffer err_buffer;
    out_buffer.open(QIODevice::WriteOnly);
    err_buffer.open(QIODevice::WriteOnly);
    const Exit_Status status
        = Run_Lylib(QStringList{QStringLiteral("lylib")} + arguments, Command_Io{&out_buffer, &err_buffer, false});
    if (out)
        *out = out_buffer.data();
    return status == Exit_Status::Done;
}

} // namespace

static void BM_Lylib_Check(benchmark::State &state)
{
    const QString path = Lib_Path(int(state.range(0)));
    for (auto _ : state) {
        if (!Run({QStringLiteral("check"), path}))
            state.SkipWithError("the library has problems");
    }
}
BENCHMARK(BM_Lylib_Check)->Arg(0)->Arg(1)->Arg(Whole_Library)->Unit(benchmark::kMillisecond);

static void Export(benchmark::State &state, const char *format)
{
    const QString path = Lib_Path(int(state.range(0)));
    QByteArray out;
    for (auto _ : state) {
        if (!Run({QStringLiteral("export"), path, QStringLiteral("--format"), QString::fromLatin1(format)}, &out))
            state.SkipWithError("the export failed");
    }
    state.counters["bytes"] = double(out.size());
}

static void BM_Lylib_Export_Json(benchmark::State &state)
{
    Export(state, "json");
}
BENCHMARK(BM_Lylib_Export_Json)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Lylib_Export_Text(benchmark::State &state)
{
    Export(state, "text");
}
BENCHMARK(BM_Lylib_Export_Text)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Lylib_Export_Html(benchmark::State &state)
{
    Export(state, "html");
}
BENCHMARK(BM_Lylib_Export_Html)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The workload's own JSON export imported into a library not there yet,
// written to disk as every import is; with dry_run, all but the writing.
static void Import(benchmark::State &state, bool dry_run)
{
    QTemporaryDir dir;
    const QString json = QDir(dir.path()).filePath(QStringLiteral("poems.json"));
    const QString into = QDir(dir.path()).filePath(QStringLiteral("Ly.lib"));
    Run({QStringLiteral("export"), Lib_Path(int(state.range(0))), QStringLiteral("-o"), json});
    QStringList arguments{QStringLiteral("import"), json, QStringLiteral("--into"), into};
    if (dry_run)
        arguments << QStringLiteral("--dry-run");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(into);
        state.ResumeTiming();
        if (!Run(arguments))
            state.SkipWithError("the import failed");
    }
}

static void BM_Lylib_Import(benchmark::State &state)
{
    Import(state, false);
}
BENCHMARK(BM_Lylib_Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Lylib_Import_Dry_Run(benchmark::State &state)
{
    Import(state, true);
}
BENCHMARK(BM_Lylib_Import_Dry_Run)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
