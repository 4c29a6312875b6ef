#include "change_tracking.h"
#include "controls.h"
#include "library_editor.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "whole_files.h"
#include "workloads.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A program directory of its own holding a copy of the workload's library.
struct Manager_Copy
{
    explicit Manager_Copy(int workload)
        : m_Lib_Path(QDir(m_Dir.path()).filePath(QStringLiteral("Ly.lib"))),
          m_Original(File_Bytes(QDir(Workload_Dir(workload)).filePath(QStringLiteral("Ly.lib"))))
    {
        Write_File(m_Lib_Path, m_Original);
    }
    QTemporaryDir m_Dir;
    QString m_Lib_Path;
    QByteArray m_Original;
};

void Sync_Dir(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

// The floor for a rewrite: the same bytes read and copied to a new file,
// flushed to disk and renamed over the old one, the directory flushed.
void Copy_Once(const Manager_Copy &copy)
{
    const QString temp = QDir(copy.m_Dir.path()).filePath(QStringLiteral("copy.tmp"));
    const QByteArray bytes = File_Bytes(copy.m_Lib_Path);
    const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
    ::fsync(fd);
    ::close(fd);
    ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(copy.m_Lib_Path).constData());
    Sync_Dir(copy.m_Dir.path());
}

// The floor's time in the same iteration as the figure, while the timing
// of the figure is paused: the disk's load then meets both alike. Kept as
// the counter floor_ms.
class Paired_Floor
{
public:
    void Time(const Manager_Copy &copy)
    {
        const auto start = std::chrono::steady_clock::now();
        Copy_Once(copy);
        m_Total += std::chrono::steady_clock::now() - start;
    }
    void Report(benchmark::State &state) const
    {
        state.counters["floor_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(m_Total).count(),
                                                        benchmark::Counter::kAvgIterations);
    }

private:
    std::chrono::steady_clock::duration m_Total{};
};

} // namespace

static void BM_Copy_Floor(benchmark::State &state)
{
    Manager_Copy copy(int(state.range(0)));
    for (auto _ : state)
        Copy_Once(copy);
}
BENCHMARK(BM_Copy_Floor)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

// One save or delete of a poem in the middle of the library, through the
// manager's window, with the reload that follows it. The library is put
// back between the runs.
static void Rewrite(benchmark::State &state, bool save)
{
    Manager_Copy copy(int(state.range(0)));
    Scripted_Prompter prompter;
    Paired_Floor floor;
    for (auto _ : state) {
        state.PauseTiming();
        Write_File(copy.m_Lib_Path, copy.m_Original);
        floor.Time(copy);
        Manager_Window window(copy.m_Dir.path(), prompter);
        window.Load_Library();
        window.Go_To_Poem(window.Index().Poem_Count() / 2);
        auto *note = Control<QPlainTextEdit>(window, "Zs_Text");
        if (save)
            note->setPlainText(note->toPlainText() + QStringLiteral("又注"));
        prompter.m_Answers = {QMessageBox::Yes};
        state.ResumeTiming();
        Control<QPushButton>(window, save ? "Save_Com" : "Del_Com")->click();
        state.PauseTiming();
        if (window.Indexed() == copy.m_Original)
            state.SkipWithError("the rewrite failed");
        state.ResumeTiming();
    }
    floor.Report(state);
}

// The manager's save or delete without its window: the library composed
// once and checked, the save lock, the check that the file is still the
// one indexed, the new bytes' way onto the disk, and the index made for
// them.
static void Rewrite_File(benchmark::State &state, bool save)
{
    Manager_Copy copy(int(state.range(0)));
    Paired_Floor floor;
    for (auto _ : state) {
        state.PauseTiming();
        Write_File(copy.m_Lib_Path, copy.m_Original);
        floor.Time(copy);
        Library_Editor editor(copy.m_Dir.path());
        editor.Open();
        editor.Go_To(editor.Index().Poem_Count() / 2);
        if (save) {
            editor.Set_Shown(editor.Current_Fields());
            Poem_Fields typed = editor.Edit().m_Shown;
            typed.m_Note += QStringLiteral("又注");
            editor.Collect_Edits(typed);
        }
        Manager_State edit = editor.Edit();
        if (save)
            Place_Edit(edit, editor.Index());
        else
            Place_Delete(edit, editor.Index());
        state.ResumeTiming();
        const Lib_Save_Result result = save ? editor.Save_Edit().m_Result : editor.Delete_Poem();
        if (result.m_Outcome != Lib_Save_Outcome::Saved)
            state.SkipWithError("the rewrite failed");
    }
    floor.Report(state);
}

static void BM_Rewrite_Save(benchmark::State &state)
{
    Rewrite(state, true);
}
BENCHMARK(BM_Rewrite_Save)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Rewrite_Delete(benchmark::State &state)
{
    Rewrite(state, false);
}
BENCHMARK(BM_Rewrite_Delete)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Rewrite_File_Save(benchmark::State &state)
{
    Rewrite_File(state, true);
}
BENCHMARK(BM_Rewrite_File_Save)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Rewrite_File_Delete(benchmark::State &state)
{
    Rewrite_File(state, false);
}
BENCHMARK(BM_Rewrite_File_Delete)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);
