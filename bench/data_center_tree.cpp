// InitTree of the data-center tree control over a data-center tree of 10^4 items (100
// folders of 99 parts each), against as many plain wxTreeCtrl::AppendItem calls without item
// data. Needs a display (xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_data_center_tree).
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "basedata/ui/DataCenterTree.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/treectrl.h>

#include <cstdlib>

using namespace Quorvant;

namespace {

// Times the filling of a data-center tree control from a ready-made item tree, next to the same
// number of rows appended to a bare wxTreeCtrl. Both benchmarks start wxWidgets on demand without
// a main loop, and both create a new control per iteration and remove it with the clock stopped.
// With 100 folders of 99 parts, each fills 100 * (1 + 99) = 10,000 rows below the top item.
constexpr int kFolders = 100;
constexpr int kPartsPerFolder = 99;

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
    // The start is tried once per process and its result kept, failure included. DISPLAY is
    // checked before the toolkit is touched, and argc and argv are static so that they stay valid
    // after this lambda returns.
    static const bool started = [] {
        if (!std::getenv("DISPLAY"))
            return false;
        static int argc = 1;
        static char name[] = "bench_data_center_tree";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new BenchApp);
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

FolderNodePtr MakeTree()
{
    auto root = boost::make_shared<FolderNode>(-1, "My Workspace", boost::make_shared<DataCenterItemList>(), 0, 0);
    for (int f = 0; f < kFolders; ++f) {
        auto folder = boost::make_shared<FolderNode>(root->GetID(), "Folder " + std::to_string(f),
            boost::make_shared<DataCenterItemList>(), 0, 0);
        for (int p = 0; p < kPartsPerFolder; ++p)
            folder->GetSubItemList()->push_back(
                boost::make_shared<DataItem>(p, folder->GetID(), DATANODE_PART, "Part " + std::to_string(p), 0, 0));
        root->GetSubItemList()->push_back(folder);
    }
    return root;
}

void InitTree(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("needs a display");
        return;
    }
    // The item tree is built outside the loop, so only work on the control is timed.
    const FolderNodePtr root = MakeTree();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    for (auto _ : state) {
        auto* tree = new DataCenterTree;
        tree->Create(frame, wxID_ANY);
        tree->Init();
        tree->InitTree(root);
        // Removing 10,000 rows is kept out of the measurement, and wxYield handles pending events
        // before the clock starts again.
        state.PauseTiming();
        tree->Destroy();
        wxYield();
        state.ResumeTiming();
    }
    frame->Destroy();
    wxYield();
}

void PlainAppend(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("needs a display");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    for (auto _ : state) {
        // With the real root hidden, "My Workspace" is an ordinary item one level down, which can
        // be shown and expanded.
        auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
        const wxTreeItemId hidden = tree->AddRoot(wxString());
        const wxTreeItemId top = tree->AppendItem(hidden, "My Workspace");
        for (int f = 0; f < kFolders; ++f) {
            const wxTreeItemId folder = tree->AppendItem(top, wxString::Format("Folder %d", f));
            for (int p = 0; p < kPartsPerFolder; ++p)
                tree->AppendItem(folder, wxString::Format("Part %d", p));
        }
        // Expanding is part of the timed work, since the clock stops only after it.
        tree->Expand(top);
        state.PauseTiming();
        tree->Destroy();
        wxYield();
        state.ResumeTiming();
    }
    frame->Destroy();
    wxYield();
}

BENCHMARK(InitTree)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAppend)->Unit(benchmark::kMillisecond);

} // namespace
