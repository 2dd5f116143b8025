// The real main program, started as a person starts it on a fresh installation and driven
// only by the X server's pointer and keys (XTest through wxUIActionSimulator): the ribbon's
// buttons and the dialogs' buttons are found by their labels in the program's window map
// (QV_UI_MAP, where things are, nothing more) and clicked, the menus are opened with their
// access keys, texts are typed. The walk: a new task from the ribbon with its Sheet Edit
// category and a new sheet through its dialog; back to the Start category by its tab, a part
// from a fixture drawing chosen in the file dialog by typing its path, with its Part Edit
// category; then File > Exit with both save questions answered No, and the program ends
// cleanly.
#include "testsupport/ProgramProcessFixture.h"
#include "testsupport/TestPaths.h"
#include "testsupport/UiMap.h"

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <functional>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

// Whether a window of the title is mapped on the X server (the toolkit's file chooser, which
// the program's map does not show), searched two levels below the root.
bool WalkWindowShown(const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    const std::function<void(Window, int)> visit = [&](Window window, int depth) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            XWindowAttributes attributes;
            found = found || (title == name && XGetWindowAttributes(display, window, &attributes) &&
                              attributes.map_state == IsViewable);
            XFree(name);
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i)
                visit(children[i], depth - 1);
            if (children)
                XFree(children);
        }
    };
    visit(DefaultRootWindow(display), 2);
    XCloseDisplay(display);
    return found;
}

class MainWalk : public Testing::ProgramProcessFixture {
protected:
    MainWalk() : ProgramProcessFixture("QvApp") {}

    fs::path MapFile() const { return m_runtime.Path() / "ui.map"; }

    std::optional<Testing::UiMapItem> WaitFor(const std::string& kind, const std::string& label) const
    {
        return m_map.WaitFor(kind, label);
    }
    void Click(const Testing::UiMapItem& item) { m_map.Click(item); }
    void ClickWhenShown(const std::string& kind, const std::string& label) { m_map.ClickWhenShown(kind, label); }

    Testing::UiMap m_map{MapFile()};
    wxUIActionSimulator& m_input = m_map.Input();
};

TEST_F(MainWalk, APartFromADrawingAndATaskWithASheetThroughTheRibbonKeysAndDialogsThenExit)
{
    const pid_t program = Start("walk.trace", {"QV_UI_MAP=" + MapFile().string()});
    ASSERT_GT(program, 0);
    ASSERT_TRUE(WaitUntilListening(program));

    // Start > Create Task > From an empty sheet: the task comes with its own category.
    ClickWhenShown("ribbon", "From an empty sheet");
    ASSERT_TRUE(WaitFor("page", "Sheet Edit")) << "the Sheet Edit category came into view";
    ASSERT_TRUE(WaitFor("document", "TaskDocument"));

    // Sheet Edit > Sheet > New Sheet: the sheet's dialog, confirmed as it comes.
    ClickWhenShown("ribbon", "New Sheet");
    const std::optional<Testing::UiMapItem> ok = WaitFor("button", "OK");
    ASSERT_TRUE(ok) << "the sheet dialog came up";
    Click(*ok);
    ASSERT_TRUE(WaitFor("list", "New Sheet")) << "the task lists its new sheet";

    // Back to the Start category by its tab, then Create Part > From DXF/DWG file: the
    // drawing's path typed into the file dialog.
    ClickWhenShown("tab", "Start");
    ASSERT_TRUE(WaitFor("page", "Start"));
    ClickWhenShown("ribbon", "From DXF/DWG file");
    const auto chooserDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!WalkWindowShown("Open DXF/DWG File") && std::chrono::steady_clock::now() < chooserDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(WalkWindowShown("Open DXF/DWG File")) << "the file dialog came up";
    // The chooser takes keys once its list has the focus.
    wxMilliSleep(500);
    m_input.Text(Testing::FixturePath("dxf/bolt-circle.dxf").string().c_str());
    wxMilliSleep(300);
    m_input.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor("page", "Part Edit")) << "the part came with its Part Edit category";
    ASSERT_TRUE(WaitFor("document", "PartDocument"));


    // File > Exit by its access keys; the changed task and part ask to be saved: No, No.
    m_input.Char('f', wxMOD_ALT);
    wxMilliSleep(300);
    m_input.Char('x');
    for (int question = 0; question < 2; ++question) {
        const std::optional<Testing::UiMapItem> no = WaitFor("button", "No");
        ASSERT_TRUE(no) << "save question " << question + 1 << " came up";
        const Testing::UiMap::Items before = m_map.Read();
        Click(*no);
        // The next question or the end: the map changes (or stops being rewritten).
        m_map.WaitForChange(before);
    }
    EXPECT_EQ(Testing::InstalledProgram::Wait(program, std::chrono::seconds(60)), 0) << "the program ended cleanly";
    m_running.clear();
}

} // namespace
} // namespace Quorvant
