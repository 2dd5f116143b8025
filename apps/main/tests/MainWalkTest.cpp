// The real main program, started as a person starts it on a fresh installation and driven
// only by the X server's pointer and keys (XTest through wxUIActionSimulator): the ribbon's
// buttons, the quick-access tools, the dialogs' buttons and fields, the panes' lists and the
// sheet are found in the program's window map (QV_UI_MAP, where things are, nothing more) and
// clicked, the menus are opened with their access keys, texts are typed; the toolkit's own
// file and print dialogs are found among the X server's windows by their titles and driven
// with keys. The node-opcua controller listens on a free port of its own, to which the test
// build's seam points the program (no other test process meets it on the program's fixed
// port), and the desktop offers GTK's "Print to File" printer alone, as a fixture would set
// them up.
//
// The walk: a part from a fixture drawing, saved into the data center through the
// quick-access Save and "Save Data" with its name typed; a new task from the ribbon with a
// new sheet through its dialog; the "Load part into sheet" pane by its ribbon toggle (the
// Sheet Edit page scrolled to it), the sheet fitted whole into the view the pane narrowed, the
// part picked in the pane and placed twice by clicks on the sheet; automatic sequencing, the NC code into the NC pane (its code column across the
// pane, more than a handful of rows in sight), saved and sent to the
// controller, all from the ribbon; the default report templates confirmed and the sheet report
// printed into a PDF through the print dialog; then File > Exit with the task's save question
// answered No, and the program ends cleanly; started again, it offers the saved part among the
// start page's recent data, and its link opens it.
#include "FakeCncServer.h"
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"
#include "postprocessor/tests/support/GCodeReader.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "testsupport/LineDrawings.h"
#include "testsupport/ProgramProcessFixture.h"
#include "testsupport/TestPaths.h"
#include "testsupport/ToolkitDialogs.h"
#include "testsupport/UiMap.h"

#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <thread>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::Eventually;
using Testing::UiMap;
using Testing::UiMapItem;

constexpr const char* PartName = "WalkPlate";
constexpr const char* SheetName = "New Sheet";

class MainWalk : public Testing::ProgramProcessFixture {
protected:
    MainWalk() : ProgramProcessFixture("QvApp")
    {
        // The desktop's printers: GTK's file printer alone (no print server here).
        fs::create_directories(m_home.Path() / ".config" / "gtk-3.0");
        std::ofstream(m_home.Path() / ".config" / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-print-backends=file\n";
    }

    fs::path MapFile() const { return m_runtime.Path() / "ui.map"; }

    std::optional<UiMapItem> WaitFor(const std::string& kind, const std::string& label,
                                     UiMap::Match match = UiMap::Match::Whole,
                                     std::chrono::seconds bound = Testing::WaitBound) const
    {
        return m_map.WaitFor(kind, label, match, bound);
    }
    void ClickWhenShown(const std::string& kind, const std::string& label) { m_map.ClickWhenShown(kind, label); }
    // Clicks a dialog's button and waits for the dialog to go.
    void Confirm(const std::string& dialog, const std::string& button = "OK")
    {
        ASSERT_TRUE(WaitFor("dialog", dialog)) << "\"" << dialog << "\" came up";
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown("button", button));
        ASSERT_TRUE(m_map.WaitGone("dialog", dialog)) << "\"" << dialog << "\" went";
    }
    // Scrolls the active ribbon page by its scroll buttons until the button stands wholly in
    // view, then clicks it. A button bar that has never been in view is not drawn yet, so not
    // in the map once the map has settled: the page is scrolled on towards its end until it is.
    void ClickOnRibbon(const std::string& label)
    {
        m_map.WaitForSettled();
        for (int scrolls = 0; scrolls < 40; ++scrolls) {
            const std::optional<UiMapItem> page = WaitFor("page", "", UiMap::Match::Start);
            ASSERT_TRUE(page) << "a ribbon page is active";
            const std::optional<UiMapItem> button = WaitFor("ribbon", label, UiMap::Match::Whole, std::chrono::seconds(1));
            const UiMap::Items items = m_map.Read();
            std::optional<UiMapItem> scroll;
            bool covered = false;
            for (const UiMapItem& item : items)
                if (item.kind == "scroll") {
                    covered = covered || (button && item.rect.Intersects(button->rect));
                    const bool towards = button ? item.label == (button->rect.x < page->rect.x + page->rect.width / 2 ? "left" : "right")
                                                : item.label == "right" || (!scroll && item.label == "left");
                    if (towards)
                        scroll = item;
                }
            if (button && !covered && page->rect.Contains(button->rect)) {
                m_map.Click(*button);
                return;
            }
            ASSERT_TRUE(scroll) << "\"" << label << "\" is out of view and the page does not scroll towards it; the map:\n"
                                << m_map.Text();
            m_map.Click(*scroll);
            m_map.WaitForChange(items, std::chrono::seconds(5));
            m_map.WaitForSettled();
        }
        FAIL() << "\"" << label << "\" never came into view";
    }
    // The status field whose text holds the words (the simulation's prompt follows its times).
    std::optional<UiMapItem> WaitForStatus(const std::string& words) const
    {
        const std::optional<UiMap::Items> items = m_map.WaitUntil(
            [&](const UiMap::Items& now) {
                return std::any_of(now.begin(), now.end(), [&](const UiMapItem& item) {
                    return item.kind == "status" && item.label.find(words) != std::string::npos;
                });
            },
            Testing::WaitBound);
        if (items)
            for (const UiMapItem& item : *items)
                if (item.kind == "status" && item.label.find(words) != std::string::npos)
                    return item;
        return std::nullopt;
    }
    // Clicks into the field of the label, replaces its text with the typed one.
    void TypeInto(const std::string& label, const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown("field", label));
        m_input.Char('a', wxMOD_CONTROL);
        m_input.Text(text.c_str());
        wxMilliSleep(150);
    }

    // File > Exit by its access keys, the changed task's save question answered No; the program
    // ends cleanly.
    void ExitAnsweringNo(pid_t program)
    {
        m_input.Char('f', wxMOD_ALT);
        ASSERT_TRUE(WaitFor("popup", "Exit")) << "the File menu opened; the map:\n" << m_map.Text();
        m_input.Char('x');
        ClickWhenShown("button", "No");
        EXPECT_EQ(Testing::InstalledProgram::Wait(program, Testing::WaitBound), 0) << "the program ended cleanly";
        m_running.clear();
    }

    // The files the walk names in the toolkit's file dialogs, whose paths are typed there. The
    // dialog completes each folder of a typed path from that folder's listing, a long task for
    // the system's temporary folder with the thousands of folders that test runs leave there
    // (minutes on a loaded machine, with the keys handled only after it); the other temporary
    // folder is nearly empty.
    Testing::TempDir m_files{"/var/tmp"};
    UiMap m_map{MapFile()};
    wxUIActionSimulator& m_input = m_map.Input();
};

TEST_F(MainWalk, APartFromADrawingPlacedOnASheetSequencedSentAsNcAndReportedThenExit)
{
    Testing::FakeCncServer controller(Testing::FakeCncScenario{});
    ASSERT_TRUE(controller.IsReady()) << controller.Failure();
    // The simulation at its slowest speed (one piece a second), so that the walk sees it run.
    const fs::path optionFile = m_install.Root() / "Option" / "UserOption.xml";
    const QVOptionInfoPtr options = QVOptionLoader::LoadQVOption(optionFile, 1);
    ASSERT_TRUE(options);
    options->GetDisplayParam()->SetSimulateSpeed(1);
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(options, optionFile));
    const pid_t program = Start("walk.trace", {"QV_UI_MAP=" + MapFile().string(),
                                               "XDG_CONFIG_HOME=" + (m_home.Path() / ".config").string(),
                                               "QV_CNC_ENDPOINT=" + controller.Endpoint()});
    ASSERT_GT(program, 0);
    ASSERT_TRUE(WaitUntilListening(program));

    // Start > Create Part > From DXF/DWG file: the drawing's path typed into the name box of
    // its file dialog ("Open", with the drawing's preview and the default CAM Param); the part
    // comes with its own category.
    ClickWhenShown("ribbon", "From DXF/DWG file");
    ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Open", Testing::FixturePath("dxf/plate-holes.dxf"), false));
    ASSERT_TRUE(WaitFor("page", "Part Edit")) << "the part came with its Part Edit category";
    ASSERT_TRUE(WaitFor("document", "PartDocument"));

    // The quick-access Save: "Save Data" with the part's name typed over the drawing's.
    ClickWhenShown("quick", "Save");
    ASSERT_TRUE(WaitFor("dialog", "Save Data")) << "the part's first save asks where and under which name";
    ASSERT_NO_FATAL_FAILURE(TypeInto("Name:", PartName));
    ASSERT_NO_FATAL_FAILURE(Confirm("Save Data"));

    // Back to the Start category by its tab; Create Task > From an empty sheet: the task comes
    // with its own category; Sheet > New Sheet: the sheet's dialog, confirmed as it comes.
    ClickWhenShown("tab", "Start");
    ASSERT_TRUE(WaitFor("page", "Start"));
    ClickWhenShown("ribbon", "From an empty sheet");
    ASSERT_TRUE(WaitFor("page", "Sheet Edit")) << "the Sheet Edit category came into view";
    ASSERT_TRUE(WaitFor("document", "TaskDocument"));
    ClickWhenShown("ribbon", "New Sheet");
    ASSERT_NO_FATAL_FAILURE(Confirm("Sheet Information"));
    ASSERT_TRUE(WaitFor("list", SheetName)) << "the task lists its new sheet";

    // Panes > Load part into sheet: the pane lists the saved part; a double click on it picks
    // it and two clicks on the sheet place two copies, Esc ends the placing.
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Load part into sheet"));
    const std::optional<UiMapItem> row = m_map.WaitForSteady("cell", PartName);
    ASSERT_TRUE(row) << "the add-part pane lists the part saved into the data center";
    m_map.DoubleClickAt(row->Centre());
    const std::optional<UiMapItem> sheet = m_map.WaitForSteady("sheet", SheetName);
    ASSERT_TRUE(sheet) << "the sheet is shown";
    {
        // The pane opened beside the view, which narrowed: the sheet, wholly in sight before,
        // is fitted into what is left of the view, none of it under the pane.
        const std::optional<UiMapItem> addPane = m_map.Find("pane", "Load part into sheet");
        ASSERT_TRUE(addPane) << m_map.Text();
        const std::optional<UiMapItem> sheetList = m_map.Find("list", SheetName);
        ASSERT_TRUE(sheetList) << m_map.Text();
        EXPECT_LT(sheet->rect.GetRight(), addPane->rect.x) << "the sheet's right side is in sight; the map:\n" << m_map.Text();
        EXPECT_GT(sheet->rect.x, sheetList->rect.GetRight()) << "the sheet's left side is in sight; the map:\n" << m_map.Text();
    }
    const auto onSheet = [&](int third) {
        return wxPoint(sheet->rect.x + sheet->rect.width * third / 3, sheet->rect.y + sheet->rect.height / 2);
    };
    // The part follows the pointer once it is over the sheet, and the prompt says so.
    m_input.MouseMove(onSheet(1) - wxPoint(20, 20));
    ASSERT_TRUE(WaitFor("status", "Please select the position of the part placement", UiMap::Match::Start)) << "the part is carried";
    for (const int third : {1, 2})
        m_map.ClickAt(onSheet(third));
    m_input.Char(WXK_ESCAPE);
    ASSERT_TRUE(m_map.WaitGone("status", "Please select the position of the part placement")) << "the placing ended";


    // Sheet > Auto Assign Sequence: "Reset All Sequences" confirmed.
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Auto Assign Sequence"));
    ASSERT_NO_FATAL_FAILURE(Confirm("Reset All Sequences"));

    // Sheet > Generate NC Code: the NC pane shows the program, whose save button writes it.
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Generate NC Code"));
    ASSERT_TRUE(WaitFor("cell", "%")) << "the NC pane shows the program from its first row";
    {
        // The code column spans the pane beside the numbers, and the program has the larger
        // share of the dock's height: more than a handful of rows in sight.
        const std::optional<UiMapItem> pane = m_map.WaitForSteady("pane", "NC Code");
        ASSERT_TRUE(pane) << m_map.Text();
        int rows = 0, right = 0;
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == "cell" && pane->rect.Contains(item.rect)) {
                ++rows;
                right = std::max(right, item.rect.GetRight());
            }
        EXPECT_GE(rows / 2, 8) << "rows of the program in sight; the map:\n" << m_map.Text();
        EXPECT_GE(right, pane->rect.GetRight() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 4)
            << "the code column reaches the pane's right side; the map:\n" << m_map.Text();
    }
    const fs::path nc = m_files / "walk.nc";
    const std::optional<UiMapItem> save = m_map.WaitForSteady("button", "Save NC Code");
    ASSERT_TRUE(save) << "the NC pane's save button";
    m_map.Click(*save);
    ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Save As", nc, true));
    ASSERT_TRUE(Eventually([&] { return fs::exists(nc) && fs::file_size(nc) > 0; })) << nc;
    const std::string code = Bytes(nc);
    EXPECT_EQ(code.rfind(std::string("%\r\nO1000 (") + SheetName + ")\r\n", 0), 0u) << code.substr(0, 200);
    EXPECT_NE(code.find(std::string(PartName) + " QTY 2"), std::string::npos) << "both placed copies are cut: " << code;

    // Sheet > Send NC: the NC file chosen, sent to the controller, which loads it.
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Send NC"));
    ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Select a file", nc, false));
    ASSERT_TRUE(WaitFor("label", "The NC code has been sent", UiMap::Match::Start)) << "the send succeeded";
    ClickWhenShown("button", "OK");
    const std::vector<std::string> log = controller.Stop();
    const std::string loaded = R"("event":"load","pathHex":")" + Testing::FakeCncServer::Hex(nc.string()) + R"(")";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.find(loaded) != std::string::npos; }))
        << "the controller loaded " << nc;

    // Sequence > Sequence Simulation, in one step from the NC display: the sheet's cutting is
    // replayed, the status bar shows its speed with the sheet's cut, rapid and total time whole;
    // "+" speeds it up, a click on the sheet pauses it and another resumes it, the right arrow
    // steps it piece by piece, Esc ends it.
    ClickWhenShown("tab", "Sequence");
    ASSERT_TRUE(WaitFor("page", "Sequence"));
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Sequence Simulation"));
    const std::optional<UiMapItem> running = WaitForStatus("Current simulation speed: 1(1-8)");
    ASSERT_TRUE(running) << "the simulation runs at the options' speed; the map:\n" << m_map.Text();
    const std::regex times(R"(^Cut Time: (\d+)m(\d+)s   Rapid Movement Time: (\d+)m(\d+)s   Total Time: (\d+)m(\d+)s   )");
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(running->label, shown, times)) << "the times lead the prompt: " << running->label;
    {
        // The status bar draws in the desktop's font, as this process does: the times and the
        // speed show whole, whatever of the prompt's instructions the bar cuts.
        wxScreenDC dc;
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        const std::string lead = shown.str(0) + "Current simulation speed: 1(1-8)";
        EXPECT_GE(running->rect.width, dc.GetTextExtent(wxString::FromUTF8(lead)).x)
            << "the times and the speed show whole in the status bar";
    }
    const auto seconds = [&](int at) { return std::stoi(shown[at]) * 60 + std::stoi(shown[at + 1]); };
    EXPECT_GT(seconds(1), 0) << "the plates take time to cut";
    EXPECT_GE(seconds(5), seconds(1) + seconds(3)) << "the total holds the cutting and the rapid moves";
    m_input.Char('+');
    ASSERT_TRUE(WaitForStatus("Current simulation speed: 2(1-8)")) << "+ speeds the simulation up";
    m_map.ClickAt(sheet->Centre());
    ASSERT_TRUE(WaitForStatus("The sequence simulation is paused"));
    m_map.ClickAt(sheet->Centre() + wxPoint(40, 0));
    ASSERT_TRUE(WaitForStatus("Current simulation speed: 2(1-8)")) << "a second click resumes it";
    m_input.Char(WXK_RIGHT);
    ASSERT_TRUE(WaitForStatus("The sequence simulation is paused"))
        << "the right arrow steps: the simulation pauses and shows the next piece";
    m_input.Char(WXK_ESCAPE);
    ASSERT_TRUE(m_map.WaitUntil(
        [](const UiMap::Items& items) {
            return std::none_of(items.begin(), items.end(), [](const UiMapItem& item) {
                return item.kind == "status" && item.label.find("Current simulation speed") != std::string::npos;
            });
        },
        Testing::WaitBound))
        << "Esc ends it";

    // Start > Default Report Template, confirmed as the installation offers them; then Sheet
    // Edit > Print Sheet Report: the print dialog takes the file printer (the first Tab leaves
    // the page's tab for the printer list and picks its only printer), its file by the next
    // Tab and Space, and Alt+P prints.
    ClickWhenShown("tab", "Start");
    ClickWhenShown("ribbon", "Default Report Template");
    ASSERT_NO_FATAL_FAILURE(Confirm("Default Report Template"));
    ClickWhenShown("tab", "Sheet Edit");
    ASSERT_TRUE(WaitFor("page", "Sheet Edit"));
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Print Sheet Report"));
    ASSERT_NO_FATAL_FAILURE(Testing::FocusToolkitDialog(program, "Print"));
    ASSERT_NO_FATAL_FAILURE(Testing::TypeIntoToolkitDialog(program, "Print", [&] { m_input.Char(WXK_TAB); }, "the first Tab"));
    m_input.Char(WXK_TAB);
    m_input.Char(WXK_SPACE);
    const fs::path report = m_files / "sheet report.pdf";
    ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Select a filename", report, true));
    m_input.Char('p', wxMOD_ALT);
    ASSERT_TRUE(Testing::WaitForToolkitWindow("Print", false)) << "the print dialog went on Alt+P";
    std::string text;
    ASSERT_TRUE(Eventually([&] {
        text = fs::exists(report) ? Testing::PrintedPdf(report).Text() : std::string();
        return text.find(SheetName) != std::string::npos;
    })) << "the report names the sheet: " << text;
    EXPECT_NE(text.find(PartName), std::string::npos) << text;

    // File > Exit by its access keys; the changed task asks to be saved (No), the saved part
    // does not ask.
    ExitAnsweringNo(program);

    // Started again, the start page's Recent Data holds the saved part, which its link opens.
    const pid_t again = Start("walk-again.trace", {"QV_UI_MAP=" + MapFile().string(),
                                                   "XDG_CONFIG_HOME=" + (m_home.Path() / ".config").string()});
    ASSERT_GT(again, 0);
    ASSERT_TRUE(WaitUntilListening(again));
    const std::string recent = std::string("My Workspace\\") + PartName;
    ASSERT_TRUE(WaitFor("link", recent)) << "the saved part is a recent entry after the restart; the map:\n"
                                         << m_map.Text();
    ClickWhenShown("link", recent);
    ASSERT_TRUE(WaitFor("page", "Part Edit")) << "the recent entry opened the part";
    ASSERT_TRUE(WaitFor("document", "PartDocument"));
    m_input.Char('f', wxMOD_ALT);
    ASSERT_TRUE(WaitFor("popup", "Exit")) << "the File menu opened; the map:\n" << m_map.Text();
    m_input.Char('x');
    EXPECT_EQ(Testing::InstalledProgram::Wait(again, Testing::WaitBound), 0) << "the program ended cleanly";
    m_running.clear();
}

// Drawings that would end or freeze the program, opened while a task with a sheet is open and
// unsaved: two whose square hole announces its vertex count twice, the second time as a
// number no 32-bit integer holds (the reader freed memory twice, or asked for 14 GB), are
// refused with the reader's box, and the program goes on with the task; one of 206 bytes that
// inserts 40,000 short lines, and a file of the same lines one by one (1.5 MB), each
// cancelled a second into its read: the progress dialog (the window answering meanwhile)
// goes on Cancel within moments, and nothing opens.
TEST_F(MainWalk, ADrawingWhoseCountsLieIsRefusedAndALongReadEndsOnCancel)
{
    const fs::path lines = m_files.Path() / "lines-40000.dxf";
    Testing::WriteLinesOneByOne(lines, 100, 400);
    ASSERT_GT(fs::file_size(lines), 1400000u);
    const pid_t program = Start("lying-walk.trace", {"QV_UI_MAP=" + MapFile().string(),
                                                     "XDG_CONFIG_HOME=" + (m_home.Path() / ".config").string()});
    ASSERT_GT(program, 0);

    // The open task with its sheet, not saved.
    ClickWhenShown("ribbon", "From an empty sheet");
    ASSERT_TRUE(WaitFor("document", "TaskDocument"));
    ClickWhenShown("ribbon", "New Sheet");
    ASSERT_NO_FATAL_FAILURE(Confirm("Sheet Information"));
    ASSERT_TRUE(WaitFor("list", SheetName)) << "the task lists its new sheet";
    auto fromDrawing = [&](const fs::path& file) {
        ClickWhenShown("tab", "Start");
        ASSERT_TRUE(WaitFor("page", "Start"));
        ClickWhenShown("ribbon", "From DXF/DWG file");
        ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Open", file, false));
    };
    auto taskUnharmed = [&] {
        EXPECT_EQ(::kill(program, 0), 0) << "the program runs";
        EXPECT_TRUE(m_map.Find("document", "TaskDocument")) << m_map.Text();
        EXPECT_FALSE(m_map.Find("document", "PartDocument")) << "nothing opened; the map:\n" << m_map.Text();
    };

    for (const char* name : {"dxf/repeated-count.dxf", "dxf/repeated-count-huge.dxf"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(fromDrawing(Testing::FixturePath(name)));
        const std::optional<UiMap::Items> box = m_map.WaitUntil([](const UiMap::Items& items) {
            return std::any_of(items.begin(), items.end(), [](const UiMapItem& item) {
                return item.kind == "label" && item.label.find("is incomplete or damaged and cannot be read") != std::string::npos;
            });
        });
        ASSERT_TRUE(box) << "the reader's box came up; the map:\n" << m_map.Text();
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown("button", "OK"));
        ASSERT_TRUE(m_map.WaitGone("label", "The drawing ", UiMap::Match::Start)) << m_map.Text();
        taskUnharmed();
    }

    const std::string progress = "New part from dxf/dwg file";
    for (const fs::path& file : {Testing::FixturePath("dxf/array-lines.dxf"), lines}) {
        SCOPED_TRACE(file.string());
        ASSERT_NO_FATAL_FAILURE(fromDrawing(file));
        const auto chosen = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitFor("dialog", progress)) << "the read shows its progress; the map:\n" << m_map.Text();
        std::this_thread::sleep_until(chosen + std::chrono::seconds(1));
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown("button", "Cancel"));
        const auto cancelled = std::chrono::steady_clock::now();
        ASSERT_TRUE(m_map.WaitGone("dialog", progress)) << m_map.Text();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - cancelled);
        RecordProperty(fs::path(file).stem().string() + "_cancel_ms", static_cast<int>(took.count()));
        // Well before the read's end (about ten seconds in a test build): the dialog followed
        // the Cancel (the time is kept as a property; it includes the map's refresh).
        EXPECT_LT(took, std::chrono::seconds(5)) << took.count() << " ms after Cancel";
        // No box followed (the open contours are not named for a read cancelled), no part.
        wxMilliSleep(500);
        EXPECT_FALSE(m_map.Find("dialog", "Part Recognition")) << m_map.Text();
        EXPECT_FALSE(m_map.Find("button", "OK")) << "no box came up; the map:\n" << m_map.Text();
        taskUnharmed();
    }

    EXPECT_TRUE(WaitFor("list", SheetName)) << "the task still lists its sheet; the map:\n" << m_map.Text();
    ExitAnsweringNo(program);
}

// The nesting walk: two parts from fixture drawings saved as above (a plate with holes and a
// plain strip); Start > "From Auto Nesting": "Nest Param..." turns "Nest Parts
// Inside Cutouts" on and 5 mm between parts in "Config Nest Param"; both parts come checked in
// the dialog's list, their quantities typed; "Start Nesting", and Stop on the progress dialog
// a few seconds in ends the nesting well inside the allowed time; the task shows the nested
// sheets alone (no empty "New Sheet"), which are sequenced and cut into the NC pane; the saved
// NC cuts both parts and pierces only on the sheet.
TEST_F(MainWalk, PartsNestedInsideCutoutsThroughTheDialogStoppedAndCut)
{
    const pid_t program = Start("nest-walk.trace", {"QV_UI_MAP=" + MapFile().string(),
                                                    "XDG_CONFIG_HOME=" + (m_home.Path() / ".config").string()});
    ASSERT_GT(program, 0);
    const struct {
        const char* file;
        const char* name;
        const char* quantity;
    } parts[] = {{"dxf/plate-holes.dxf", "NestPlate", "6"}, {"dxf/square-lines.dxf", "NestStrip", "9"}};
    for (const auto& part : parts) {
        ClickWhenShown("tab", "Start");
        ASSERT_TRUE(WaitFor("page", "Start"));
        ClickWhenShown("ribbon", "From DXF/DWG file");
        ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Open", Testing::FixturePath(part.file), false));
        // The part's document comes with its tab, and each part, the second as the first, with
        // its Part Edit category in view though the ribbon showed Start.
        ASSERT_TRUE(WaitFor("notebook", fs::path(part.file).stem().string(), UiMap::Match::Start))
            << part.file << "; the map:\n" << m_map.Text();
        ASSERT_TRUE(WaitFor("page", "Part Edit")) << part.file << " came with its Part Edit category";
        ClickWhenShown("quick", "Save");
        ASSERT_TRUE(WaitFor("dialog", "Save Data"));
        ASSERT_NO_FATAL_FAILURE(TypeInto("Name:", part.name));
        ASSERT_NO_FATAL_FAILURE(Confirm("Save Data"));
    }

    // Start > From Auto Nesting: the dialog lists the saved parts.
    ClickWhenShown("tab", "Start");
    ASSERT_TRUE(WaitFor("page", "Start"));
    ClickWhenShown("ribbon", "From Auto Nesting");
    ASSERT_TRUE(WaitFor("dialog", "From Auto Nesting")) << m_map.Text();

    // Nest Param...: parts inside cutouts, 5 mm between parts.
    ClickWhenShown("button", "Nest Param...");
    ASSERT_TRUE(WaitFor("dialog", "Config Nest Param")) << m_map.Text();
    ClickWhenShown("label", "Nest Parts Inside Cutouts");
    ASSERT_NO_FATAL_FAILURE(TypeInto("Part Space:", "5"));
    ASSERT_NO_FATAL_FAILURE(Confirm("Config Nest Param"));

    // Each part's row comes checked (every listed part is nested unless cleared): a click on
    // its check clears it, a second checks it again; its quantity is typed into its cell.
    for (const auto& part : parts) {
        const std::optional<UiMapItem> name = m_map.WaitForSteady("cell", part.name);
        ASSERT_TRUE(name) << part.name << " is listed; the map:\n" << m_map.Text();
        std::optional<UiMapItem> check, quantity;
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == "cell" && std::abs(item.rect.y - name->rect.y) < 3) {
                if ((item.label == "[x]" || item.label == "[ ]") && item.rect.x < name->rect.x)
                    check = item;
                if (item.label == "1" && item.rect.x > name->rect.x)
                    quantity = item;
            }
        ASSERT_TRUE(check && quantity) << part.name << "'s row; the map:\n" << m_map.Text();
        EXPECT_EQ(check->label, "[x]") << part.name << " comes checked";
        const auto inRow = [&](const std::string& label) {
            for (const UiMapItem& item : m_map.Read())
                if (item.kind == "cell" && item.label == label && std::abs(item.rect.y - name->rect.y) < 3)
                    return true;
            return false;
        };
        m_map.Click(*check);
        ASSERT_TRUE(Eventually([&] { return inRow("[ ]"); })) << part.name << " is cleared by a click";
        wxMilliSleep(300);
        m_map.Click(*check);
        ASSERT_TRUE(Eventually([&] { return inRow("[x]"); })) << part.name << " is checked again";
        m_map.Click(*quantity);
        wxMilliSleep(300);
        m_map.Click(*quantity);
        wxMilliSleep(300);
        m_input.Char('a', wxMOD_CONTROL);
        m_input.Text(part.quantity);
        m_input.Char(WXK_RETURN);
        ASSERT_TRUE(Eventually([&] { return inRow(part.quantity); })) << part.name << " takes its quantity; the map:\n"
                                                                         << m_map.Text();
    }

    // Start Nesting; Stop (the progress dialog's Cancel) three seconds in ends it at once.
    ClickWhenShown("button", "Start Nesting");
    const std::optional<UiMapItem> progress = WaitFor("dialog", "Auto Nesting");
    ASSERT_TRUE(progress) << "the progress dialog came up; the map:\n" << m_map.Text();
    ASSERT_TRUE(WaitFor("label", "Best utilization so far", UiMap::Match::Start)) << m_map.Text();
    // Stop once the first layout stands (the figure replaces "-"), while the search goes on:
    // every copy is on the sheet and the search's best is kept. A stop inside the first layout
    // is the engine's own test.
    ASSERT_TRUE(Eventually(
        [&] {
            const std::optional<UiMapItem> best = m_map.Find("label", "Best utilization so far", UiMap::Match::Start);
            return best && best->label.find('%') != std::string::npos;
        },
        Testing::WaitBound))
        << "the first layout stands; the map:\n" << m_map.Text();
    std::optional<UiMapItem> stop;
    for (const UiMapItem& item : m_map.Read())
        if (item.kind == "button" && item.label == "Cancel" && progress->rect.Contains(item.rect))
            stop = item;
    ASSERT_TRUE(stop) << "the progress dialog's Cancel; the map:\n" << m_map.Text();
    m_map.Click(*stop);
    const auto stopped = std::chrono::steady_clock::now();
    // Stopped before every copy was laid out, the dialog says how many were not placed.
    ASSERT_TRUE(Eventually([&] {
        return !m_map.Find("dialog", "From Auto Nesting") || m_map.Find("button", "OK");
    })) << "the nesting ended on Stop; the map:\n" << m_map.Text();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(10)) << "Stop ends the nesting at once";
    if (const std::optional<UiMapItem> ok = m_map.Find("button", "OK"))
        m_map.Click(*ok);
    ASSERT_TRUE(m_map.WaitGone("dialog", "From Auto Nesting")) << "the nesting ended on Stop; the map:\n" << m_map.Text();

    // The task of the layout: its nested sheets, no empty initial sheet.
    ASSERT_TRUE(WaitFor("document", "TaskDocument"));
    ASSERT_TRUE(WaitFor("page", "Sheet Edit"));
    ASSERT_TRUE(WaitFor("list", "", UiMap::Match::Start)) << "the task lists its sheets";
    EXPECT_FALSE(m_map.Find("list", SheetName)) << "no empty initial sheet; the map:\n" << m_map.Text();

    // Sequenced and cut: the NC pane shows the program of both parts.
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Auto Assign Sequence"));
    ASSERT_NO_FATAL_FAILURE(Confirm("Reset All Sequences"));
    ASSERT_NO_FATAL_FAILURE(ClickOnRibbon("Generate NC Code"));
    ASSERT_TRUE(WaitFor("cell", "%", UiMap::Match::Whole, Testing::WaitBound)) << "the NC pane shows the program";
    const fs::path nc = m_files / "nested.nc";
    const std::optional<UiMapItem> save = m_map.WaitForSteady("button", "Save NC Code");
    ASSERT_TRUE(save);
    m_map.Click(*save);
    ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Save As", nc, true));
    ASSERT_TRUE(Eventually([&] { return fs::exists(nc) && fs::file_size(nc) > 0; })) << nc;
    const std::string code = Bytes(nc);
    for (const auto& part : parts)
        EXPECT_NE(code.find(std::string(part.name) + " QTY"), std::string::npos) << part.name << " is cut: " << code.substr(0, 400);
    // Every pierce (M07) on the 3000 x 1500 sheet, read back by the tests' G-code reader.
    std::vector<std::string> rows;
    for (size_t at = 0; at < code.size();) {
        const size_t end = code.find('\n', at);
        std::string row = code.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        rows.push_back(row);
        at = end == std::string::npos ? code.size() : end + 1;
    }
    const Testing::GCodeReader reader(rows);
    double x = 0, y = 0;
    size_t move = 0;
    int pierces = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (; move < reader.Moves().size() && reader.Moves()[move].row < r; ++move) {
            x = reader.Moves()[move].x;
            y = reader.Moves()[move].y;
        }
        if (rows[r].find("M07") == std::string::npos)
            continue;
        ++pierces;
        EXPECT_TRUE(x >= 0 && x <= 3000 && y >= 0 && y <= 1500) << "the pierce at " << x << ", " << y << " lies off the sheet";
    }
    EXPECT_GT(pierces, 15) << "every copy is pierced";

    ExitAnsweringNo(program);
}

// A part of two outlines and a square of 10^15 mm among plates, all from drawings: with "Nest
// Parts Inside Cutouts" on, "Start Nesting" refuses the square in one box that names it and why,
// lays the L with its square and the plates, and the program goes on to the task of the layout.
TEST_F(MainWalk, APartBeyondTheEnginesRangeIsRefusedAndTheOthersNestedFromTheDialog)
{
    const pid_t program = Start("nest-refuse.trace", {"QV_UI_MAP=" + MapFile().string(),
                                                      "XDG_CONFIG_HOME=" + (m_home.Path() / ".config").string()});
    ASSERT_GT(program, 0);
    const struct {
        const char* file;
        const char* name;
        bool outlines; // of several outlines: imported as one part
    } parts[] = {{"dxf/l-with-square.dxf", "NestL", true},
                 {"dxf/huge-square.dxf", "NestHuge", false},
                 {"dxf/square-lines.dxf", "NestPlate", false}};
    for (const auto& part : parts) {
        ClickWhenShown("tab", "Start");
        ASSERT_TRUE(WaitFor("page", "Start"));
        ClickWhenShown("ribbon", "From DXF/DWG file");
        ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_input, program, "Open", Testing::FixturePath(part.file), false));
        if (part.outlines) {
            ASSERT_TRUE(WaitFor("dialog", "Part Recognition")) << m_map.Text();
            ClickWhenShown("label", "Import as a single part");
            ASSERT_NO_FATAL_FAILURE(Confirm("Part Recognition"));
        }
        ASSERT_TRUE(WaitFor("notebook", fs::path(part.file).stem().string(), UiMap::Match::Start))
            << part.file << "; the map:\n" << m_map.Text();
        ASSERT_TRUE(WaitFor("page", "Part Edit")) << part.file;
        ClickWhenShown("quick", "Save");
        ASSERT_TRUE(WaitFor("dialog", "Save Data"));
        ASSERT_NO_FATAL_FAILURE(TypeInto("Name:", part.name));
        ASSERT_NO_FATAL_FAILURE(Confirm("Save Data"));
    }

    ClickWhenShown("tab", "Start");
    ASSERT_TRUE(WaitFor("page", "Start"));
    ClickWhenShown("ribbon", "From Auto Nesting");
    ASSERT_TRUE(WaitFor("dialog", "From Auto Nesting")) << m_map.Text();
    ClickWhenShown("button", "Nest Param...");
    ASSERT_TRUE(WaitFor("dialog", "Config Nest Param")) << m_map.Text();
    ClickWhenShown("label", "Nest Parts Inside Cutouts");
    ASSERT_NO_FATAL_FAILURE(Confirm("Config Nest Param"));
    for (const auto& part : parts)
        ASSERT_TRUE(m_map.WaitForSteady("cell", part.name)) << part.name << " is listed; the map:\n" << m_map.Text();

    // Start Nesting with every part checked (one copy each); Stop once the first layout stands.
    ClickWhenShown("button", "Start Nesting");
    const std::optional<UiMapItem> progress = WaitFor("dialog", "Auto Nesting");
    ASSERT_TRUE(progress) << "the progress dialog came up; the map:\n" << m_map.Text();
    ASSERT_TRUE(Eventually(
        [&] {
            const std::optional<UiMapItem> best = m_map.Find("label", "Best utilization so far", UiMap::Match::Start);
            return best && best->label.find('%') != std::string::npos;
        },
        Testing::WaitBound))
        << "the first layout stands; the map:\n" << m_map.Text();
    std::optional<UiMapItem> stop;
    for (const UiMapItem& item : m_map.Read())
        if (item.kind == "button" && item.label == "Cancel" && progress->rect.Contains(item.rect))
            stop = item;
    ASSERT_TRUE(stop) << "the progress dialog's Cancel; the map:\n" << m_map.Text();
    m_map.Click(*stop);
    // One box names the square and why; the program is alive to show it.
    ASSERT_TRUE(WaitFor("button", "OK")) << "the box of the refused part; the map:\n" << m_map.Text();
    bool named = false;
    for (const UiMapItem& item : m_map.Read())
        named = named || (item.label.find("\"NestHuge\"") != std::string::npos &&
                          item.label.find("beyond the range") != std::string::npos);
    EXPECT_TRUE(named) << "the box names the square; the map:\n" << m_map.Text();
    m_map.Click(*m_map.Find("button", "OK"));
    ASSERT_TRUE(m_map.WaitGone("dialog", "From Auto Nesting")) << m_map.Text();
    EXPECT_EQ(::kill(program, 0), 0) << "the program goes on";

    // The task of the layout: the L and the plate on its sheet.
    ASSERT_TRUE(WaitFor("document", "TaskDocument")) << m_map.Text();
    ASSERT_TRUE(WaitFor("page", "Sheet Edit"));
    ASSERT_TRUE(WaitFor("list", "", UiMap::Match::Start)) << "the task lists its sheets";
    // The main window takes the keys again by a click on its ribbon.
    ClickWhenShown("tab", "Start");
    ASSERT_TRUE(WaitFor("page", "Start"));
    ExitAnsweringNo(program);
}

} // namespace
} // namespace Quorvant
