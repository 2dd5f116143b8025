// The real main program, started as a person starts it on a fresh installation and driven
// only by the X server's pointer and keys (XTest through wxUIActionSimulator): the ribbon's
// buttons and the dialogs' buttons are found by their labels in the program's window map
// (QV_UI_MAP, where things are, nothing more) and clicked, the menus are opened with their
// access keys. The walk: a new task from an empty sheet, its Sheet Edit category, a new
// sheet through its dialog, then File > Exit with the save question answered No, and the
// program ends cleanly.
#include "testsupport/ProgramProcessFixture.h"

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <optional>
#include <sstream>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

struct WalkItem {
    std::string kind;
    std::string label;
    wxRect rect;
};

std::vector<WalkItem> ReadWalkMap(const fs::path& file)
{
    std::vector<WalkItem> items;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        WalkItem item;
        std::string where;
        if (!std::getline(fields, item.kind, '\t') || !std::getline(fields, item.label, '\t') ||
            !std::getline(fields, where))
            continue;
        std::istringstream numbers(where);
        numbers >> item.rect.x >> item.rect.y >> item.rect.width >> item.rect.height;
        items.push_back(item);
    }
    return items;
}

class MainWalk : public Testing::ProgramProcessFixture {
protected:
    MainWalk() : ProgramProcessFixture("QvApp") {}

    fs::path MapFile() const { return m_runtime.Path() / "ui.map"; }

    // The first item of the kind and label once the map shows it, within the bound.
    std::optional<WalkItem> WaitFor(const std::string& kind, const std::string& label,
                                    std::chrono::seconds bound = std::chrono::seconds(30)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const WalkItem& item : ReadWalkMap(MapFile()))
                if (item.kind == kind && item.label == label)
                    return item;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    bool WaitUntilGone(const std::string& kind, const std::string& label) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            bool seen = false;
            for (const WalkItem& item : ReadWalkMap(MapFile()))
                seen = seen || (item.kind == kind && item.label == label);
            if (!seen)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Moves the pointer onto the item, lets it rest there and clicks.
    void Click(const WalkItem& item)
    {
        const wxPoint centre(item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2);
        m_input.MouseMove(centre);
        wxMilliSleep(150);
        m_input.MouseClick();
    }
    void ClickWhenShown(const std::string& kind, const std::string& label)
    {
        const std::optional<WalkItem> item = WaitFor(kind, label);
        ASSERT_TRUE(item) << kind << " \"" << label << "\" never showed";
        Click(*item);
    }

    wxUIActionSimulator m_input;
};

TEST_F(MainWalk, ANewTaskGetsASheetThroughTheRibbonAndTheProgramEndsThroughItsMenu)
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
    const std::optional<WalkItem> ok = WaitFor("button", "OK");
    ASSERT_TRUE(ok) << "the sheet dialog came up";
    Click(*ok);
    ASSERT_TRUE(WaitFor("list", "New Sheet")) << "the task lists its new sheet";

    // File > Exit by its access keys; the changed task asks to be saved: No.
    m_input.Char('f', wxMOD_ALT);
    wxMilliSleep(300);
    m_input.Char('x');
    ClickWhenShown("button", "No");
    EXPECT_EQ(Testing::InstalledProgram::Wait(program, std::chrono::seconds(60)), 0) << "the program ended cleanly";
    m_running.clear();
}

} // namespace
} // namespace Quorvant
