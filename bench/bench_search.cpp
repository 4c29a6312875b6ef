#include "find_state.h"
#include "lib_reader.h"
#include "library_fold.h"
#include "manager_search_dialog.h"
#include "viewer_search_dialog.h"
#include "workloads.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>

#include <benchmark/benchmark.h>

namespace {

// Opening a search dialog with no criteria lists every title; the dialog is
// shown and its events run, so that the list is laid out as on the screen.
// Both programs start the library's fold as their dialog opens, so each
// open meets it being made.
template <class Open>
void Open_Search(benchmark::State &state, Open open)
{
    Ly_Library library;
    library.Open_Lib(Workload_Dir(int(state.range(0))));
    library.Scan_Lib();
    for (auto _ : state) {
        state.PauseTiming();
        library.Index().m_Folded = {};
        state.ResumeTiming();
        Find_State find;
        open(library, find);
    }
    state.counters["poems"] = library.Index().Poem_Count();
}

template <class Dialog>
void Show_And_Close(Dialog &dialog)
{
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.template findChild<QListView *>()->model()->rowCount());
    dialog.hide();
}

// One keystroke in the viewer's search dialog, the library folded since
// the viewer started: the box goes from before to after, the filters run,
// the list and the count are refilled and painted.
void Keystroke(benchmark::State &state, const char *box_name, const QString &before, const QString &after)
{
    Ly_Library library;
    library.Open_Lib(Workload_Dir(int(state.range(0))));
    library.Scan_Lib();
    library.Index().m_Folded.Now(library.Index());
    Viewer_Search_Dialog dialog(library, Find_State());
    dialog.show();
    QApplication::processEvents();
    auto *box = dialog.findChild<QLineEdit *>(QLatin1String(box_name));
    for (auto _ : state) {
        state.PauseTiming();
        box->setText(before);
        QApplication::processEvents();
        state.ResumeTiming();
        box->setText(after);
        QApplication::processEvents();
    }
    state.counters["hits"] = int(dialog.Criteria().m_Hit_List.size());
    state.counters["poems"] = library.Index().Poem_Count();
}

} // namespace

// The first keystroke in a dialog just opened, the fold made since the
// viewer started: its first character, held by thousands of poems.
static void BM_Keystroke_First(benchmark::State &state)
{
    Ly_Library library;
    library.Open_Lib(Workload_Dir(int(state.range(0))));
    library.Scan_Lib();
    library.Index().m_Folded.Now(library.Index());
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Viewer_Search_Dialog dialog(library, Find_State());
        dialog.show();
        QApplication::processEvents();
        auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
        state.ResumeTiming();
        box->setText(QStringLiteral("月"));
        QApplication::processEvents();
        state.PauseTiming();
        hits = int(dialog.Criteria().m_Hit_List.size());
        dialog.hide();
        state.ResumeTiming();
    }
    state.counters["hits"] = hits;
    state.counters["poems"] = library.Index().Poem_Count();
}
BENCHMARK(BM_Keystroke_First)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

// A piece of the commonest character that no poem holds: every place of
// it compared, and the near search through the halves of the piece.
static void BM_Keystroke_Nothing(benchmark::State &state)
{
    Keystroke(state, "Text2", QStringLiteral("人人人"), QStringLiteral("人人人人"));
}
BENCHMARK(BM_Keystroke_Nothing)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

// The first character of a piece, held by thousands of poems.
static void BM_Keystroke_Thousands(benchmark::State &state)
{
    Keystroke(state, "Text2", QString(), QStringLiteral("月"));
}
BENCHMARK(BM_Keystroke_Thousands)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

// Backspace to an empty box: every poem a hit again.
static void BM_Keystroke_Backspace(benchmark::State &state)
{
    Keystroke(state, "Text2", QStringLiteral("月"), QString());
}
BENCHMARK(BM_Keystroke_Backspace)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

// A title of three characters with few hits: the near ones sought.
static void BM_Keystroke_Near_Title(benchmark::State &state)
{
    Keystroke(state, "Text1", QStringLiteral("琵琶"), QStringLiteral("琵琶行"));
}
BENCHMARK(BM_Keystroke_Near_Title)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Open_Viewer_Search(benchmark::State &state)
{
    Open_Search(state, [](Ly_Library &library, const Find_State &find) {
        Viewer_Search_Dialog dialog(library, find);
        Show_And_Close(dialog);
    });
}
BENCHMARK(BM_Open_Viewer_Search)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Open_Manager_Search(benchmark::State &state)
{
    Open_Search(state, [](Ly_Library &library, const Find_State &find) {
        Manager_Search_Dialog dialog(library, find);
        Show_And_Close(dialog);
    });
}
BENCHMARK(BM_Open_Manager_Search)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);
