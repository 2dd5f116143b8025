/*
 * Writes a text map of what the main window and the open dialogs show, one line per item with its
 * kind, label and screen rectangle. A timer rebuilds the whole map in memory on each tick: first
 * the ribbon, then the status bar, the sheet, the frame's child windows, the dialogs and the
 * active document. The Map functions append to one shared stream, and the file is replaced only
 * when the text differs from the last one. Start sets this going, and only in a test set-up that
 * names the file.
 */
#include "main/UiMapSeam.h"

#include "common/TestSeams.h"
#include "drawwrapper/GlViewPort.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/COrvaneDoc.h"
#include "frame/ui/MainRibbon.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/glcanvas.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

// Tabs part the three fields and a newline ends the line, so both become spaces inside a label. A
// button labelled "Save" and "as" on two lines, at 10,20 and 80 by 24 in size, gives "button",
// "Save as" and "10 20 80 24".
void MapLine(std::ostringstream& out, const char* kind, const wxString& label, const wxRect& rect)
{
    wxString text = label;
    text.Replace("\t", " ");
    text.Replace("\n", " ");
    out << kind << '\t' << text.utf8_string() << '\t' << rect.x << ' ' << rect.y << ' ' << rect.width << ' '
        << rect.height << '\n';
}

// Takes the whole window with its borders, not just the client area.
wxRect OnScreen(const wxWindow* window)
{
    return wxRect(window->GetScreenPosition(), window->GetSize());
}

// The cells of a grid that its window shows, each clipped to the window.
void MapCells(std::ostringstream& out, const wxGrid& grid)
{
    const wxWindow* cells = grid.GetGridWindow();
    const wxRect shown(cells->GetClientSize());
    const wxPoint top = grid.CalcUnscrolledPosition(wxPoint(0, 0));
    // Starts at the row under the window's upper edge, so rows scrolled away above cost nothing;
    // max turns a "not found" of -1 into row 0.
    const int first = std::max(grid.YToRow(top.y, true), 0);
    for (int row = first; row < grid.GetNumberRows(); ++row) {
        for (int column = 0; column < grid.GetNumberCols(); ++column) {
            if (!grid.IsColShown(column))
                continue;
            wxRect rect = grid.CellToRect(row, column);
            rect.SetPosition(grid.CalcScrolledPosition(rect.GetPosition()));
            // Rows follow each other downwards, so the first cell below the window ends the whole
            // walk, not just its row.
            if (rect.GetTop() >= shown.GetBottom())
                return;
            rect.Intersect(shown);
            // Cells scrolled out to the left or right have nothing left after the intersection and
            // get no line.
            if (rect.IsEmpty())
                continue;
            rect.SetPosition(cells->ClientToScreen(rect.GetPosition()));
            MapLine(out, "cell", grid.GetCellValue(row, column), rect);
        }
    }
}

// The label of a text field as a person reads it: the text beside it on its left, else the
// text above it.
wxString FieldLabel(const wxWindow* field)
{
    // GetRect is relative to the parent, which the siblings share, so the rectangles compare
    // directly without conversion.
    const wxRect at = field->GetRect();
    const wxStaticText* beside = nullptr;
    const wxStaticText* above = nullptr;
    for (const wxWindow* sibling : field->GetParent()->GetChildren()) {
        const auto* text = dynamic_cast<const wxStaticText*>(sibling);
        if (!text || !text->IsShown())
            continue;
        const wxRect rect = text->GetRect();
        const bool sameRow = rect.GetTop() <= at.GetBottom() && rect.GetBottom() >= at.GetTop();
        const bool sameColumn = rect.GetLeft() <= at.GetRight() && rect.GetRight() >= at.GetLeft();
        // The text whose right edge is nearest to the field wins: for a field starting at 200, a
        // text ending at 190 replaces one ending at 90. The test for the text above does the same
        // with bottom edges.
        if (sameRow && rect.GetRight() <= at.GetLeft() && (!beside || rect.GetRight() > beside->GetRect().GetRight()))
            beside = text;
        if (sameColumn && rect.GetBottom() <= at.GetTop() && (!above || rect.GetBottom() > above->GetRect().GetBottom()))
            above = text;
    }
    return beside ? beside->GetLabelText() : above ? above->GetLabelText() : wxString();
}

// Walks the window tree depth first, writing a window before its children. A hidden window is left
// out with everything inside it.
void MapChildren(std::ostringstream& out, const wxWindow* window)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        if (const auto* button = dynamic_cast<const wxButton*>(child))
            MapLine(out, "button", button->GetLabelText(), OnScreen(button));
        // Each entry carries the rectangle of the whole list box, so the lines tell which entries
        // exist but not where each one stands.
        if (const auto* list = dynamic_cast<const wxListBox*>(child))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                MapLine(out, "list", list->GetString(i), OnScreen(list));
        if (const auto* grid = dynamic_cast<const wxGrid*>(child))
            MapCells(out, *grid);
        if (const auto* field = dynamic_cast<const wxTextCtrl*>(child))
            MapLine(out, "field", FieldLabel(field), OnScreen(field));
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
            MapLine(out, "text", text->GetLabelText(), OnScreen(text));
        // Dialogs are mapped on their own; the notebook's document frames are inside.
        if (!dynamic_cast<const wxDialog*>(child))
            MapChildren(out, child);
    }
}

// The page's scroll buttons while it is wider than the bar: "left" and "right", by the side
// of the page they stand on (beside it: the page gives them room).
void MapPageScrolls(std::ostringstream& out, const wxRibbonBar& bar, const wxRibbonPage& page)
{
    const wxRect area = OnScreen(&page);
    for (const wxWindow* parent : {static_cast<const wxWindow*>(&bar), static_cast<const wxWindow*>(&page)})
        for (const wxWindow* child : parent->GetChildren()) {
            // A scroll button is recognised by exclusion: a visible ribbon control that is neither
            // a page nor a panel.
            if (!dynamic_cast<const wxRibbonControl*>(child) || dynamic_cast<const wxRibbonPage*>(child) ||
                dynamic_cast<const wxRibbonPanel*>(child) || !child->IsShownOnScreen())
                continue;
            const wxRect rect = OnScreen(child);
            // Overlapping the page's height rules out controls in the tab row. The page's middle
            // then decides the side: with a page at 100 that is 800 wide the middle is 500, so a
            // button at 90 is "left" and one at 880 is "right".
            if (rect.GetTop() <= area.GetBottom() && rect.GetBottom() >= area.GetTop())
                MapLine(out, "scroll", rect.GetLeft() < area.GetLeft() + area.GetWidth() / 2 ? "left" : "right", rect);
        }
}

// The outline of the sheet that the active task shows, by the sheet's name.
void MapSheet(std::ostringstream& out)
{
    auto* task = dynamic_cast<TaskDocument*>(DocManager::GetActiveDocument());
    auto* view = task ? dynamic_cast<TaskView*>(task->GetFirstView()) : nullptr;
    const SheetEditorHost* host = view ? view->GetSheetHost() : nullptr;
    // Each test guards the calls after it; without a ready, visible view there is no valid mapping
    // to the screen, and the map simply has no sheet line.
    if (!host || !host->IsViewReady() || !host->GetMatSize() || !host->GetView() || !host->GetView()->IsShownOnScreen())
        return;
    const Rect2D box = host->GetMatSize()->GetOuterRect();
    double left = box.GetXMin(), bottom = box.GetYMin(), right = box.GetXMax(), top = box.GetYMax();
    host->GetViewPort()->WToD(left, bottom);
    host->GetViewPort()->WToD(right, top);
    // The corners may come out of WToD in either vertical order. With bottom at 580 and top at 20,
    // the corner gets y 20 and the height is 560.
    const wxPoint corner = host->GetView()->ClientToScreen(wxPoint(static_cast<int>(std::min(left, right) + 0.5),
                                                                   static_cast<int>(std::min(bottom, top) + 0.5)));
    MapLine(out, "sheet", wxString::FromUTF8(view->GetCurrentSheet()->GetName()),
            wxRect(corner, wxSize(static_cast<int>(std::abs(right - left) + 0.5), static_cast<int>(std::abs(top - bottom) + 0.5))));
}

// Holds the last text written, so that it can tell whether anything changed between ticks.
class UiMapWriter : public wxTimer {
public:
    UiMapWriter(CMainFrame* frame, std::filesystem::path file) : m_frame(frame), m_file(std::move(file)) {}

    void Notify() override
    {
        // The weak reference turns null once the frame is destroyed; the timer then stops itself
        // instead of touching a dead window.
        CMainFrame* frame = m_frame.get();
        if (!frame) {
            Stop();
            return;
        }
        std::ostringstream out;
        if (MainRibbon* ribbon = frame->GetRibbon()) {
            wxRibbonBar* bar = ribbon->GetBar();
            wxRibbonPage* active = bar->GetActivePage() == wxNOT_FOUND ? nullptr : bar->GetPage(bar->GetActivePage());
            if (active)
                MapLine(out, "page", active->GetLabel(), OnScreen(active));
            // The tabs of the pages in view: the spans of the tab row where the bar's hit test
            // finds each page.
            const int row = active ? active->GetPosition().y / 2 : 10;
            int first = 0, index = -1;
            // Runs one step past the last pixel, where the page counts as -1, so that a tab
            // reaching the right edge is closed as well. If page 0 answers from x 10 to 59, the
            // change at 60 writes a span starting at 10 with width 50.
            for (int x = 0; x <= bar->GetClientSize().x; ++x) {
                const int here = x < bar->GetClientSize().x ? ribbon->TabAt(wxPoint(x, row)) : -1;
                if (here == index)
                    continue;
                if (index >= 0)
                    MapLine(out, "tab", bar->GetPage(index)->GetLabel(),
                            wxRect(bar->ClientToScreen(wxPoint(first, row - 5)), wxSize(x - first, 10)));
                index = here;
                first = x;
            }
            for (const auto& button : ribbon->GetButtons()) {
                wxRibbonButtonBar* buttons = button->GetBar();
                // Buttons of pages that are not active are left out, since they cannot be clicked
                // until their tab is chosen.
                if (!buttons || ribbon->PageOf(*button) != active || !buttons->IsShownOnScreen())
                    continue;
                // The item is looked up by its command id, and its rectangle is relative to the
                // button bar, hence the shift to the screen.
                wxRect rect = buttons->GetItemRect(static_cast<int>(button->GetCommandId()));
                rect.SetPosition(buttons->ClientToScreen(rect.GetPosition()));
                MapLine(out, "ribbon", button->GetText(), rect);
            }
            if (active)
                MapPageScrolls(out, *bar, *active);
            if (const wxAuiToolBar* quick = ribbon->GetQuickAccessBar(); quick && quick->IsShownOnScreen())
                for (size_t i = 0; i < quick->GetToolCount(); ++i) {
                    const wxAuiToolBarItem* tool = quick->FindToolByIndex(static_cast<int>(i));
                    wxRect rect = quick->GetToolRect(tool->GetId());
                    rect.SetPosition(quick->ClientToScreen(rect.GetPosition()));
                    MapLine(out, "quick", tool->GetLabel(), rect);
                }
        }
        if (const wxStatusBar* status = frame->GetStatusBar(); status && status->IsShownOnScreen())
            for (int field = 0; field < status->GetFieldsCount(); ++field) {
                wxRect rect;
                status->GetFieldRect(field, rect);
                rect.SetPosition(status->ClientToScreen(rect.GetPosition()));
                MapLine(out, "status", status->GetStatusText(field), rect);
            }
        MapSheet(out);
        MapChildren(out, frame);
        // Dialogs are taken from the list of top-level windows because MapChildren passes over
        // them. Each title line comes before the lines of that dialog's contents, which ties them
        // together for a reader.
        for (const wxWindow* top : wxTopLevelWindows) {
            const auto* dialog = dynamic_cast<const wxDialog*>(top);
            if (!dialog || !dialog->IsShownOnScreen())
                continue;
            MapLine(out, "dialog", dialog->GetTitle(), OnScreen(dialog));
            MapChildren(out, dialog);
        }
        // This line names the document's class and has no place on the screen, so its rectangle
        // reads "0 0 0 0".
        if (COrvaneDoc* document = DocManager::GetActiveDocument())
            MapLine(out, "document", document->GetClassInfo()->GetClassName(), wxRect());
        const std::string text = out.str();
        // An unchanged window leaves the file untouched, so its modification time tells when the
        // map last changed.
        if (text == m_last)
            return;
        m_last = text;
        // The text goes into a neighbouring file first and is then renamed over the real one, so a
        // reader does not meet a half-written map. The inner block closes the stream, and so
        // flushes it, before the rename.
        const std::filesystem::path temporary = m_file.string() + ".new";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << text;
        }
        std::error_code ec;
        std::filesystem::rename(temporary, m_file, ec);
    }

private:
    wxWeakRef<CMainFrame> m_frame;
    std::filesystem::path m_file;
    std::string m_last;
};

} // namespace

void UiMapSeam::Start(CMainFrame* frame)
{
    const char* file = std::getenv("QV_UI_MAP");
    // When one of these conditions fails nothing starts, and a writer from an earlier call keeps
    // running.
    if (!Programs::TestSeams::Enabled() || !frame || !file || !*file)
        return;
    // Owned by the frame's lifetime: it stops when the frame goes and is freed with the program.
    static UiMapWriter* writer = nullptr;
    // A second call replaces the writer; deleting a wxTimer stops it, so two never write to the
    // same file.
    delete writer;
    writer = new UiMapWriter(frame, file);
    // The timer repeats, so the map trails the window by up to about 200 ms, and longer while the
    // event loop is busy.
    writer->Start(200);
}

} // namespace Quorvant
