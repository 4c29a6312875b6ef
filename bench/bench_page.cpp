#include "lib_fixture.h"
#include "page_paragraphs.h"
#include "page_style.h"
#include "page_view.h"
#include "scripted_prompter.h"
#include "tone_readings.h"
#include "vertical_page.h"
#include "viewer_window.h"
#include "whole_files.h"
#include "workloads.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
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

// One poem of one line as long as the page holds, in verses of six.
static QString Long_Line()
{
    return QStringLiteral("床前明月光，").repeated(int(Page_Chars / 6));
}

// Its page in a window on view, in rows (0) or columns (1), as the reader
// first sees it; 2 and 3 the same with its tones shown (格律), the readings read before.
static void BM_Show_Long_Line(benchmark::State &state)
{
    if (state.range(0) >= 2 && !Tone_Readings().Load()) {
        state.SkipWithError("no Middle Chinese readings");
        return;
    }
    QTemporaryDir dir;
    Write_File(QDir(dir.path()).filePath(QStringLiteral("Ly.lib")),
               Gbk_Lines({QStringLiteral("<长行>"), QStringLiteral("(某)"), Long_Line(), QStringLiteral("\\")}));
    Scripted_Prompter prompter;
    Viewer_Window window(dir.path(), prompter);
    window.Load_Library();
    window.show();
    auto *page = window.findChild<Page_View *>(QStringLiteral("rText1"));
    // As after the cover's click: the page on view, at its width.
    page->show();
    if (state.range(0) % 2 == 1)
        page->Set_Direction(Page_Direction::Vertical);
    if (state.range(0) >= 2) {
        page->Set_Meter_Shown(true);
        window.Show_Poem(0);
        while (!Has_Marks(window.Page().m_Paragraphs))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (auto _ : state) {
        window.Show_Poem(0);
        benchmark::DoNotOptimize(page->document()->documentLayout()->documentSize());
        benchmark::DoNotOptimize(page->Columns().Layout().m_Columns);
    }
    state.counters["characters"] = double(Long_Line().size());
}
BENCHMARK(BM_Show_Long_Line)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The floor: Qt's own text document laying the same line out in the page's
// type, wrapped at the window's smallest width (wider than the page: fewer rows).
static void BM_Long_Line_Floor(benchmark::State &state)
{
    const QString line = Long_Line();
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(Song_Font(Page_Points));
        document.setPlainText(line);
        document.setTextWidth(Viewer_Window::Seed_Size().width());
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_Long_Line_Floor)->Unit(benchmark::kMillisecond);
