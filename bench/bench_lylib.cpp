#include "gbk_text.h"
#include "lylib_command_line.h"
#include "workloads.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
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
BENCHMARK(BM_Lylib_Check)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

// 200,000 poems of one title by one author, 无题 by 李商隐, each with a line
// of its own: a check that compares each poem with all of the same title
// grows with the square of their number. Made once a run.
static QString Same_Titles_Lib()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString digits = QStringLiteral("零一二三四五六七八九");
        QString text = QStringLiteral("[七言律诗]\r\n");
        for (int i = 0; i < 200000; ++i) {
            QString number = QString::number(i);
            for (QChar &c : number)
                c = digits[c.digitValue()];
            text += QStringLiteral("<无题>\r\n(李商隐)\r\n相见时难别亦难%1，东风无力百花残。\r\n"
                                   "春蚕到死丝方尽，蜡炬成灰泪始干。\r\n/\r\n\\\r\n")
                        .arg(number);
        }
        QByteArray bytes;
        Gbk_Encode(text, &bytes);
        const QString file = QDir(dir.path()).filePath(QStringLiteral("Ly.lib"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return file;
    }();
    return path;
}

static void BM_Lylib_Check_Same_Titles(benchmark::State &state)
{
    const QString path = Same_Titles_Lib();
    for (auto _ : state) {
        if (!Run({QStringLiteral("check"), path}))
            state.SkipWithError("the library has problems");
    }
}
BENCHMARK(BM_Lylib_Check_Same_Titles)->Unit(benchmark::kMillisecond);

// The floor of a check: the same file read, decoded from GBK in one
// converter call and its lines counted, as `iconv -f GBK | wc -l` does.
static void Gbk_Decode_Floor(benchmark::State &state, const QString &path)
{
    QFile file(path);
    for (auto _ : state) {
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the library cannot be read");
        const QString text = QStringDecoder("GBK").decode(file.readAll());
        file.close();
        benchmark::DoNotOptimize(text.count(u'\n'));
    }
}

static void BM_Gbk_Decode_Floor_Same_Titles(benchmark::State &state)
{
    Gbk_Decode_Floor(state, Same_Titles_Lib());
}
BENCHMARK(BM_Gbk_Decode_Floor_Same_Titles)->Unit(benchmark::kMillisecond);

static void BM_Gbk_Decode_Floor(benchmark::State &state)
{
    Gbk_Decode_Floor(state, Lib_Path(int(state.range(0))));
}
BENCHMARK(BM_Gbk_Decode_Floor)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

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

// The workload's JSON export, written into dir by lylib export.
static QString Exported_Json(benchmark::State &state, const QTemporaryDir &dir)
{
    const QString json = QDir(dir.path()).filePath(QStringLiteral("poems.json"));
    if (!Run({QStringLiteral("export"), Lib_Path(int(state.range(0))), QStringLiteral("-o"), json}))
        state.SkipWithError("the export failed");
    return json;
}

// The workload's own JSON export imported into a library not there yet,
// written to disk as every import is; with dry_run, all but the writing.
static void Import(benchmark::State &state, bool dry_run)
{
    QTemporaryDir dir;
    const QString json = Exported_Json(state, dir);
    const QString into = QDir(dir.path()).filePath(QStringLiteral("Ly.lib"));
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

// The floor of an import: the files read and parsed by QJsonDocument,
// nothing more.
static void Json_Read_Floor(benchmark::State &state, const QString &dir, const QStringList &names)
{
    for (auto _ : state) {
        qsizetype poems = 0;
        for (const QString &name : names) {
            QFile file(QDir(dir).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("a file to import cannot be read");
            poems += QJsonDocument::fromJson(file.readAll()).array().size();
        }
        benchmark::DoNotOptimize(poems);
    }
}

// The floor of BM_Lylib_Import: the same export parsed.
static void BM_Json_Read_Floor(benchmark::State &state)
{
    QTemporaryDir dir;
    Json_Read_Floor(state, dir.path(), {QFileInfo(Exported_Json(state, dir)).fileName()});
}
BENCHMARK(BM_Json_Read_Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole collection of the open data set, its poems' and its poets' files
// in the directory run_bench.py unpacks them to and names in the variable:
// 全唐诗 in LY_DATA_SET, 全宋诗 in LY_SONG_DATA_SET. Skipped without it.
struct Data_Set
{
    const char *m_Variable;
    const char *m_Files;
    const char *m_Poets;
};
constexpr Data_Set Tang_Data_Set{"LY_DATA_SET", "poet.tang.*.json", "authors.tang.json"};
constexpr Data_Set Song_Data_Set{"LY_SONG_DATA_SET", "poet.song.*.json", "authors.song.json"};

static QString Data_Set_Dir(benchmark::State &state, const Data_Set &set)
{
    const QString dir = qEnvironmentVariable(set.m_Variable);
    if (dir.isEmpty() || QDir(dir).entryList({QLatin1String(set.m_Files)}).isEmpty()) {
        const std::string why
            = std::string("no data set: ") + set.m_Variable + " names no directory of " + set.m_Files + " files";
        state.SkipWithError(why.c_str());
    }
    return dir;
}

// Every file the import of the directory reads, the list of poets included.
static void Json_Read_Floor_Data_Set(benchmark::State &state, const Data_Set &set)
{
    const QString dir = Data_Set_Dir(state, set);
    Json_Read_Floor(state, dir, QDir(dir).entryList({QLatin1String(set.m_Files), QLatin1String(set.m_Poets)}));
}

static void BM_Json_Read_Floor_Data_Set(benchmark::State &state)
{
    Json_Read_Floor_Data_Set(state, Tang_Data_Set);
}
BENCHMARK(BM_Json_Read_Floor_Data_Set)->Unit(benchmark::kMillisecond);

static void BM_Json_Read_Floor_Song_Data_Set(benchmark::State &state)
{
    Json_Read_Floor_Data_Set(state, Song_Data_Set);
}
BENCHMARK(BM_Json_Read_Floor_Song_Data_Set)->Unit(benchmark::kMillisecond);

// The whole import, as the README gives it, into a library not there yet,
// written to disk and flushed.
static void Import_Data_Set(benchmark::State &state, const Data_Set &set)
{
    const QString dir = Data_Set_Dir(state, set);
    QTemporaryDir out;
    const QString into = QDir(out.path()).filePath(QStringLiteral("Ly.lib"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(into);
        state.ResumeTiming();
        if (!Run({QStringLiteral("import"), dir, QStringLiteral("--by-form"), QStringLiteral("--stand-in"),
                  QStringLiteral("--into"), into}))
            state.SkipWithError("the import failed");
    }
}

static void BM_Lylib_Import_Data_Set(benchmark::State &state)
{
    Import_Data_Set(state, Tang_Data_Set);
}
BENCHMARK(BM_Lylib_Import_Data_Set)->Unit(benchmark::kMillisecond);

static void BM_Lylib_Import_Song_Data_Set(benchmark::State &state)
{
    Import_Data_Set(state, Song_Data_Set);
}
BENCHMARK(BM_Lylib_Import_Song_Data_Set)->Unit(benchmark::kMillisecond);
