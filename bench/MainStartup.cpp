// The main program's start from nothing to its start page, on a copy of the build's default
// installation: with the splash and its one-second wait, and without (the anchor). The exit work
// is not timed. Needs a display (run it under xvfb-run); without one it reports an error.
#include "main/QvApp.h"

#include "basedata/QvFolderHelper.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Quorvant::QvApp;

bool StartWx()
{
    static const bool started = [] {
        if (!std::getenv("DISPLAY"))
            return false;
        static int argc = 1;
        static char name[] = "bench_MainStartup";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
            return false;
        wxConfigBase::DontCreateOnDemand();
        return true;
    }();
    return started;
}

// A copy of the default installation for the life of the object.
struct InstallationCopy {
    fs::path root;
    InstallationCopy()
    {
        char pattern[] = "/tmp/qvbench-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* d : {"Data", "Option", "Cache", "Journal", "Help", "Resource"})
            if (fs::exists(fs::path(QV_BENCH_BIN_DIR) / d))
                fs::copy(fs::path(QV_BENCH_BIN_DIR) / d, root / d, fs::copy_options::recursive);
        Quorvant::QvFolderHelper::SetProductPath(root);
    }
    ~InstallationCopy()
    {
        Quorvant::QvFolderHelper::SetProductPath({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void StartToStartPage(benchmark::State& state, std::chrono::milliseconds splashWait)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    InstallationCopy installation;
    wxAppConsole* const host = wxApp::GetInstance();
    for (auto _ : state) {
        auto* app = new QvApp;
        wxApp::SetInstance(app);
        app->SetSplashWait(splashWait);
        app->SetCommandLineFiles({});
        app->SetProgramFile((installation.root / "QvApp").string());
        const bool started = app->InitInstance();
        state.PauseTiming();
        app->ExitInstance();
        delete app;
        wxApp::SetInstance(host);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the start failed");
            return;
        }
    }
}

void BM_MainStartWithSplash(benchmark::State& state)
{
    StartToStartPage(state, QvApp::SplashWait);
}
BENCHMARK(BM_MainStartWithSplash)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MainStartWithoutSplash(benchmark::State& state)
{
    StartToStartPage(state, std::chrono::milliseconds(0));
}
BENCHMARK(BM_MainStartWithoutSplash)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
