#include "browse_state.h"
#include "edit_state.h"
#include "find_state.h"
#include "lib_reader.h"
#include "manager_search_dialog.h"
#include "viewer_search_dialog.h"
#include "workloads.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

// Opening a search dialog with no criteria lists every title; the dialog is
// shown and its events run, so that the list is laid out as on the screen.
template <class Open>
void Open_Search(benchmark::State &state, Open open)
{
    Ly_Library library;
    library.Open_Lib(Workload_Dir(int(state.range(0))));
    library.Scan_Lib();
    for (auto _ : state) {
        Find_State find;
        open(library, find);
    }
    state.counters["poems"] = library.m_Index.m_Poem_Count;
}

template <class Dialog>
void Show_And_Close(Dialog &dialog)
{
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.template findChild<QListWidget *>()->count());
    dialog.hide();
}

} // namespace

static void BM_Open_Viewer_Search(benchmark::State &state)
{
    Open_Search(state, [](Ly_Library &library, Find_State &find) {
        Browse_State browse;
        Viewer_Search_Dialog dialog(library, find, browse);
        Show_And_Close(dialog);
    });
}
BENCHMARK(BM_Open_Viewer_Search)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);

static void BM_Open_Manager_Search(benchmark::State &state)
{
    Open_Search(state, [](Ly_Library &library, Find_State &find) {
        Manager_State edit;
        Manager_Search_Dialog dialog(library, find, edit);
        Show_And_Close(dialog);
    });
}
BENCHMARK(BM_Open_Manager_Search)->Apply(Library_Sizes)->Unit(benchmark::kMillisecond);
