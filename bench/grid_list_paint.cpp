// Repaint and page-down of a grid list of 10^4 rows and ten columns on its virtual table:
// with three dynamic columns whose editor the parent answers for every painted cell, against
// the same list without dynamic columns and a plain wxGrid over its string table. Needs a
// display (xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_grid_list_paint).
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/QvMessageEvent.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <memory>

using namespace Quorvant;

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 10;

// wxWidgets and GTK keep caches for the life of the process (the test build's sanitizer).
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

bool StartWx()
{
    static const bool started = [] {
        if (!std::getenv("DISPLAY"))
            return false;
        static int argc = 1;
        static char name[] = "bench_grid_list_paint";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new BenchApp);
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

enum class Kind { Dynamic, Static, PlainGrid };

// A frame with one grid; the frame answers the dynamic columns' requests by column alone.
struct Host {
    explicit Host(Kind kind)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
        if (kind == Kind::PlainGrid) {
            auto* plain = new wxGrid(frame, wxID_ANY);
            plain->CreateGrid(kRows, kCols);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c)
                    plain->SetCellValue(r, c, wxString::Format("%d.%d", r, c));
            grid = plain;
        } else {
            auto* list = new QvListCtrl(frame, wxID_ANY);
            list->InsertHiddenLabelColumn();
            for (int c = 1; c < kCols; ++c)
                list->InsertColumnTrait(c, wxString::Format("C%d", c), QvListCtrl::LVCFMT_LEFT, 90, 0,
                    new CGridColumnTraitText);
            list->BeginBatch();
            for (int r = 0; r < kRows; ++r) {
                list->InsertItem(r, "");
                for (int c = 1; c < kCols; ++c)
                    list->SetItemText(r, c, wxString::Format("%d.%d", r, c));
            }
            list->EndBatch();
            if (kind == Kind::Dynamic) {
                for (int c : {2, 5, 8})
                    list->AddDynamicCol(c);
                frame->Bind(
                    wxEVT_QV_MESSAGE,
                    [](QvMessageEvent& event) {
                        auto* data = reinterpret_cast<CellEditorData*>(event.GetWParam());
                        data->editorType = data->column == 2 ? CELL_EDITOR_NUMBER : CELL_EDITOR_DROPLIST;
                        if (data->editorType == CELL_EDITOR_DROPLIST)
                            data->options = {"a", "b", "c"};
                    },
                    GridListMessage::CellEditorRequest);
            }
            grid = list;
        }
        frame->Show();
        for (int i = 0; i < 20; ++i)
            wxYield();
    }
    ~Host()
    {
        frame->Destroy();
        wxYield();
    }

    wxFrame* frame = nullptr;
    wxGrid* grid = nullptr;
};

void Repaint(benchmark::State& state, Kind kind)
{
    if (!StartWx()) {
        state.SkipWithError("needs a display");
        return;
    }
    Host host(kind);
    for (auto _ : state) {
        host.grid->ForceRefresh();
        host.grid->GetGridWindow()->Update();
    }
}

void PageDown(benchmark::State& state, Kind kind)
{
    if (!StartWx()) {
        state.SkipWithError("needs a display");
        return;
    }
    Host host(kind);
    host.grid->SetGridCursor(0, 1);
    for (auto _ : state) {
        if (!host.grid->MovePageDown())
            host.grid->SetGridCursor(0, 1);
        host.grid->GetGridWindow()->Update();
    }
}

BENCHMARK_CAPTURE(Repaint, dynamic, Kind::Dynamic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, static, Kind::Static)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, plain_grid, Kind::PlainGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageDown, dynamic, Kind::Dynamic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageDown, static, Kind::Static)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageDown, plain_grid, Kind::PlainGrid)->Unit(benchmark::kMillisecond);

} // namespace
