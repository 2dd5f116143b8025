// GoogleTest main of the window tests: wxWidgets is started once, before any test runs,
// and stopped after the last.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "testsupport/TestWatchdog.h"

namespace {
class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

// GTK, fontconfig and D-Bus keep caches for the life of the process; their allocations are
// not leaks of ours.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start wxWidgets (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    Quorvant::Testing::WatchEveryTest();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
