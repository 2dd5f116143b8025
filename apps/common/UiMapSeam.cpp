#include "common/UiMapSeam.h"

#include "common/TestSeams.h"
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/RibbonGroupsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace Quorvant::Programs {
namespace {

// A text of a ribbon control as its art provider drew it, in the control's coordinates.
struct Drawn {
    const char* kind;
    wxString label;
    wxRect rect;
};

// What each ribbon control drew at its last paint; a control's entry goes with the control.
std::map<const wxWindow*, std::vector<Drawn>>& DrawnTexts()
{
    static std::map<const wxWindow*, std::vector<Drawn>> drawn;
    return drawn;
}

std::vector<Drawn>& Noted(wxWindow* window)
{
    auto& drawn = DrawnTexts();
    auto it = drawn.find(window);
    if (it == drawn.end()) {
        it = drawn.emplace(window, std::vector<Drawn>()).first;
        window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == window)
                DrawnTexts().erase(window);
            event.Skip();
        });
    }
    return it->second;
}

// The default look, noting the texts it draws. A control paints its background first and then
// its texts, so the background starts the control's list afresh.
class NotingRibbonArt : public wxRibbonDefaultArtProvider {
public:
    wxRibbonArtProvider* Clone() const override
    {
        auto* copy = new NotingRibbonArt;
        CloneTo(copy);
        return copy;
    }

    void DrawTabCtrlBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override
    {
        Noted(wnd).clear();
        wxRibbonDefaultArtProvider::DrawTabCtrlBackground(dc, wnd, rect);
    }
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxRibbonPageTabInfo& tab) override
    {
        if (tab.page)
            Noted(wnd).push_back({"tab", tab.page->GetLabel(), tab.rect});
        wxRibbonDefaultArtProvider::DrawTab(dc, wnd, tab);
    }
    void DrawPanelBackground(wxDC& dc, wxRibbonPanel* wnd, const wxRect& rect) override
    {
        Noted(wnd) = {{"panel", wnd->GetLabel(), rect}};
        wxRibbonDefaultArtProvider::DrawPanelBackground(dc, wnd, rect);
    }
    void DrawMinimisedPanel(wxDC& dc, wxRibbonPanel* wnd, const wxRect& rect, wxBitmap& bitmap) override
    {
        Noted(wnd) = {{"panel", wnd->GetLabel(), rect}};
        wxRibbonDefaultArtProvider::DrawMinimisedPanel(dc, wnd, rect, bitmap);
    }
    void DrawButtonBarBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override
    {
        Noted(wnd).clear();
        wxRibbonDefaultArtProvider::DrawButtonBarBackground(dc, wnd, rect);
    }
    void DrawButtonBarButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, wxRibbonButtonKind kind, long state,
                             const wxString& label, const wxBitmap& large, const wxBitmap& small) override
    {
        // A group that shows its pictures alone names each by its tip, as a person finds it.
        wxString shown = label;
        if (auto* panel = dynamic_cast<RibbonGroupsPanel*>(wnd->GetParent()); panel && label.Strip(wxString::both).empty())
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(wnd))
                for (size_t i = 0; i < bar->GetButtonCount(); ++i)
                    if (const int id = bar->GetItemId(bar->GetItem(i)); bar->GetItemRect(id) == rect)
                        shown = panel->LabelOf(id);
        Noted(wnd).push_back({"ribbon", shown, rect});
        // A row lower than a line of its label: the label is drawn over its neighbours'.
        {
            const wxDCFontChanger font(dc, GetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT));
            if (dc.GetTextExtent(label.BeforeFirst('\n')).y > rect.height)
                Noted(wnd).push_back({"cut", label, rect});
        }
        wxRibbonDefaultArtProvider::DrawButtonBarButton(dc, wnd, rect, kind, state, label, large, small);
    }
};

// The menus open now (popups and menus of the bar). The toolkit tells when a menu opens and
// closes, not which menus are up, so the test build watches every event for those two.
class OpenMenus : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE) {
            wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
            if (menu) {
                std::erase(m_menus, menu);
                if (type == wxEVT_MENU_OPEN)
                    m_menus.push_back(menu);
            }
        }
        return Event_Skip;
    }
    const std::vector<wxMenu*>& Menus() const { return m_menus; }

private:
    std::vector<wxMenu*> m_menus;
};

void MapLine(std::ostringstream& out, const char* kind, const wxString& label, const wxRect& rect = wxRect())
{
    wxString text = label;
    text.Replace("\t", " ");
    text.Replace("\n", " ");
    out << kind << '\t' << text.utf8_string() << '\t' << rect.x << ' ' << rect.y << ' ' << rect.width << ' '
        << rect.height << '\n';
}

wxRect OnScreen(const wxWindow* window)
{
    return wxRect(window->GetScreenPosition(), window->GetSize());
}

void MapMenu(std::ostringstream& out, const wxMenu* menu)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        MapLine(out, "menuitem", item->GetItemLabelText());
        if (const wxMenu* sub = item->GetSubMenu())
            MapMenu(out, sub);
    }
}

// The cells of a grid that its window shows, each clipped to the window.
void MapCells(std::ostringstream& out, const wxGrid& grid)
{
    const wxWindow* cells = grid.GetGridWindow();
    const wxRect shown(cells->GetClientSize());
    const wxPoint top = grid.CalcUnscrolledPosition(wxPoint(0, 0));
    const int first = std::max(grid.YToRow(top.y, true), 0);
    for (int row = first; row < grid.GetNumberRows(); ++row) {
        for (int column = 0; column < grid.GetNumberCols(); ++column) {
            if (!grid.IsColShown(column))
                continue;
            wxRect rect = grid.CellToRect(row, column);
            rect.SetPosition(grid.CalcScrolledPosition(rect.GetPosition()));
            if (rect.GetTop() >= shown.GetBottom())
                return;
            rect.Intersect(shown);
            if (rect.IsEmpty())
                continue;
            rect.SetPosition(cells->ClientToScreen(rect.GetPosition()));
            MapLine(out, "cell", grid.GetCellValue(row, column), rect);
        }
    }
}

// A grid's column headings; one narrower than its text in the label font, or shown in a
// column that the grid's width cuts short, is cut.
void MapColumns(std::ostringstream& out, const wxGrid& grid)
{
    const wxFont font = grid.GetLabelFont();
    const int shown = grid.GetGridWindow()->GetClientSize().x;
    const int scrolled = grid.CalcUnscrolledPosition(wxPoint(0, 0)).x;
    for (int i = 0; i < grid.GetNumberCols(); ++i) {
        const wxString heading = grid.GetColLabelValue(i);
        MapLine(out, "column", heading, OnScreen(&grid));
        if (!grid.IsColShown(i) || heading.empty())
            continue;
        int width = 0, height = 0;
        grid.GetTextExtent(heading, &width, &height, nullptr, nullptr, &font);
        int left = -scrolled;
        for (int pos = 0; pos < grid.GetColPos(i); ++pos)
            if (const int before = grid.GetColAt(pos); grid.IsColShown(before))
                left += grid.GetColSize(before);
        const int room = std::min(grid.GetColSize(i), shown - left);
        if (left < shown && width + QvListCtrl::HeadingPadding > room)
            MapLine(out, "cut", heading, OnScreen(&grid));
    }
}

// The text an empty grid list shows, line by line; a line beyond its window is cut.
void MapEmptyText(std::ostringstream& out, QvListCtrl& list)
{
    wxWindow* cells = list.GetGridWindow();
    wxClientDC dc(cells);
    const wxRect shown(cells->GetClientSize());
    for (const QvListCtrl::EmptyTextLine& line : list.LayOutEmptyText(dc)) {
        const wxRect rect(cells->ClientToScreen(line.rect.GetPosition()), line.rect.GetSize());
        MapLine(out, "label", line.text, rect);
        if (!shown.Contains(line.rect))
            MapLine(out, "cut", line.text, rect);
    }
}

// The rows of a list of data that its window shows: each cell with its text, a check cell as
// "[x]" or "[ ]".
void MapDataCells(std::ostringstream& out, const wxDataViewListCtrl& list)
{
    const wxRect shown(wxPoint(0, 0), list.GetClientSize());
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const wxDataViewItem item = list.RowToItem(row);
        for (unsigned column = 0; column < list.GetColumnCount(); ++column) {
            wxRect rect = list.GetItemRect(item, list.GetColumn(column));
            rect.Intersect(shown);
            if (rect.IsEmpty())
                continue;
            wxVariant value;
            const_cast<wxDataViewListCtrl&>(list).GetValue(value, static_cast<unsigned>(row), column);
            const wxString text = value.GetType() == "bool" ? wxString(value.GetBool() ? "[x]" : "[ ]") : value.GetString();
            rect.SetPosition(list.ClientToScreen(rect.GetPosition()));
            MapLine(out, "cell", text, rect);
        }
    }
    // A heading wider than its column (the header's button pads its text on both sides) is cut.
    for (unsigned column = 0; column < list.GetColumnCount(); ++column) {
        const wxDataViewColumn* shown = list.GetColumn(column);
        const wxString heading = shown->GetTitle();
        if (!heading.empty() && !shown->IsHidden() && list.GetTextExtent(heading).x + 16 > shown->GetWidth())
            MapLine(out, "cut", heading, OnScreen(&list));
    }
}

// The label of a text field as a person reads it: the text beside it on its left, else the
// text above it.
wxString FieldLabel(const wxWindow* field)
{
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
        if (sameRow && rect.GetRight() <= at.GetLeft() && (!beside || rect.GetRight() > beside->GetRect().GetRight()))
            beside = text;
        if (sameColumn && rect.GetBottom() <= at.GetTop() && (!above || rect.GetBottom() > above->GetRect().GetBottom()))
            above = text;
    }
    return beside ? beside->GetLabelText() : above ? above->GetLabelText() : wxString();
}

// The page's scroll buttons while it is wider than the bar: "left" and "right", by the side
// of the page they stand on (beside it: the page gives them room).
void MapPageScrolls(std::ostringstream& out, const wxRibbonBar& bar, const wxRibbonPage& page)
{
    const wxRect area = OnScreen(&page);
    for (const wxWindow* parent : {static_cast<const wxWindow*>(&bar), static_cast<const wxWindow*>(&page)})
        for (const wxWindow* child : parent->GetChildren()) {
            if (!dynamic_cast<const wxRibbonControl*>(child) || dynamic_cast<const wxRibbonPage*>(child) ||
                dynamic_cast<const wxRibbonPanel*>(child) || !child->IsShownOnScreen())
                continue;
            const wxRect rect = OnScreen(child);
            if (rect.GetTop() <= area.GetBottom() && rect.GetBottom() >= area.GetTop())
                MapLine(out, "scroll", rect.GetLeft() < area.GetLeft() + area.GetWidth() / 2 ? "left" : "right", rect);
        }
}

void MapTree(std::ostringstream& out, const wxTreeCtrl* tree)
{
    for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk(); item = tree->GetNextVisible(item)) {
        wxRect rect;
        if (!tree->GetBoundingRect(item, rect, true))
            continue;
        rect.SetPosition(tree->ClientToScreen(rect.GetPosition()));
        MapLine(out, "treeitem", tree->GetItemText(item), rect);
    }
}

// The texts that the window itself shows, beside those of its children.
// A control narrower than its text needs in its own font (a pixel spare), or lower than a line
// of it: its text is cut.
void NoteCut(std::ostringstream& out, const wxControl* control)
{
    if (control->GetBestSize().x > control->GetSize().x + 1 || control->GetSize().y + 1 < control->GetCharHeight())
        MapLine(out, "cut", control->GetLabelText(), OnScreen(control));
}

// A group box's caption is cut when the box is narrower than the caption and its frame's
// ends, or when a window beside the box (not one of its members below the caption) lies over
// the caption's line.
void NoteCaptionCut(std::ostringstream& out, const wxStaticBox* box)
{
    const wxString caption = box->GetLabelText();
    if (caption.empty())
        return;
    const wxSize text = box->GetTextExtent(caption);
    const wxRect line(box->GetPosition(), wxSize(std::min(box->GetSize().x, text.x + 2 * box->GetCharWidth()), text.y));
    bool covered = text.x + 2 * box->GetCharWidth() > box->GetSize().x;
    if (const wxWindow* parent = box->GetParent())
        for (const wxWindow* sibling : parent->GetChildren())
            if (sibling != box && !sibling->IsTopLevel() && sibling->IsShownOnScreen() &&
                sibling->GetRect().Intersects(line))
                covered = true;
    if (covered)
        MapLine(out, "cut", caption, OnScreen(box));
}

void MapWindow(std::ostringstream& out, wxWindow* window)
{
    if (const auto drawn = DrawnTexts().find(window); drawn != DrawnTexts().end())
        for (const Drawn& text : drawn->second)
            MapLine(out, text.kind, text.label,
                    wxRect(window->ClientToScreen(text.rect.GetPosition()), text.rect.GetSize()));
    if (auto* bar = dynamic_cast<wxRibbonBar*>(window)) {
        if (!dynamic_cast<NotingRibbonArt*>(bar->GetArtProvider())) {
            // The bar hands the provider to its pages, panels and button bars and owns it.
            bar->SetArtProvider(new NotingRibbonArt);
            bar->Refresh();
        }
        if (const int active = bar->GetActivePage(); active != wxNOT_FOUND) {
            const wxRibbonPage* page = bar->GetPage(active);
            MapLine(out, "page", page->GetLabel(), OnScreen(page));
            MapPageScrolls(out, *bar, *page);
        }
    } else if (const auto* tools = dynamic_cast<const wxAuiToolBar*>(window)) {
        for (size_t i = 0; i < tools->GetToolCount(); ++i) {
            const wxAuiToolBarItem* tool = tools->FindToolByIndex(static_cast<int>(i));
            wxRect rect = tools->GetToolRect(tool->GetId());
            rect.SetPosition(tools->ClientToScreen(rect.GetPosition()));
            MapLine(out, "quick", tool->GetLabel(), rect);
        }
    } else if (const auto* button = dynamic_cast<const wxButton*>(window)) {
        MapLine(out, "button", button->GetLabelText(), OnScreen(button));
        NoteCut(out, button);
    } else if (dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxCheckBox*>(window) ||
               dynamic_cast<const wxRadioButton*>(window) || dynamic_cast<const wxStaticBox*>(window)) {
        MapLine(out, "label", static_cast<const wxControl*>(window)->GetLabelText(), OnScreen(window));
        if (const auto* box = dynamic_cast<const wxStaticBox*>(window))
            NoteCaptionCut(out, box);
        else
            NoteCut(out, static_cast<const wxControl*>(window));
    } else if (const auto* link = dynamic_cast<const wxHyperlinkCtrl*>(window)) {
        MapLine(out, "link", link->GetLabel(), OnScreen(link));
    } else if (const auto* field = dynamic_cast<const wxTextCtrl*>(window)) {
        MapLine(out, "field", FieldLabel(field), OnScreen(field));
    } else if (const auto* radios = dynamic_cast<const wxRadioBox*>(window)) {
        MapLine(out, "label", radios->GetLabelText(), OnScreen(radios));
        for (unsigned i = 0; i < radios->GetCount(); ++i)
            MapLine(out, "label", radios->GetString(i), OnScreen(radios));
    } else if (const auto* choice = dynamic_cast<const wxChoice*>(window)) {
        MapLine(out, "choice", choice->GetStringSelection(), OnScreen(choice));
    } else if (const auto* list = dynamic_cast<const wxListBox*>(window)) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            MapLine(out, "list", list->GetString(i), OnScreen(list));
    } else if (const auto* book = dynamic_cast<const wxBookCtrlBase*>(window)) {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            MapLine(out, "notebook", book->GetPageText(i), OnScreen(book));
    } else if (const auto* tree = dynamic_cast<const wxTreeCtrl*>(window)) {
        MapTree(out, tree);
    } else if (const auto* report = dynamic_cast<const wxListCtrl*>(window); report && report->InReportView()) {
        for (int i = 0; i < report->GetColumnCount(); ++i) {
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT);
            if (report->GetColumn(i, column))
                MapLine(out, "column", column.GetText(), OnScreen(report));
        }
    } else if (const auto* data = dynamic_cast<const wxDataViewListCtrl*>(window)) {
        for (unsigned i = 0; i < data->GetColumnCount(); ++i)
            MapLine(out, "column", data->GetColumn(i)->GetTitle(), OnScreen(data));
        MapDataCells(out, *data);
    } else if (auto* grid = dynamic_cast<wxGrid*>(window)) {
        MapColumns(out, *grid);
        MapCells(out, *grid);
        if (auto* list = dynamic_cast<QvListCtrl*>(grid); list && list->GetNumberRows() == 0)
            MapEmptyText(out, *list);
    } else if (const auto* status = dynamic_cast<const wxStatusBar*>(window)) {
        for (int i = 0; i < status->GetFieldsCount(); ++i) {
            wxRect rect;
            // (a field that gave way to a long prompt shows nothing)
            if (status->GetStatusText(i).empty() || !status->GetFieldRect(i, rect) || rect.width <= 0)
                continue;
            rect.SetPosition(status->ClientToScreen(rect.GetPosition()));
            MapLine(out, "status", status->GetStatusText(i), rect);
            // A field narrower than its text and the margins the bar draws it within is cut,
            // unless its text is longer than the whole bar (a long prompt, whose whole text
            // the bar gives as a tip).
            // The size grip covers the end of the last field while the window can be resized.
            const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxStatusBar*>(status)));
            const bool grip = i + 1 == status->GetFieldsCount() && status->HasFlag(wxSTB_SIZEGRIP) && top &&
                              top->HasFlag(wxRESIZE_BORDER) && !top->IsMaximized();
            const int room = rect.width - (grip ? status->GetClientSize().y - 2 : 0);
            const int text = status->GetTextExtent(status->GetStatusText(i)).x;
            if (text + 4 > room && text <= status->GetClientSize().x)
                MapLine(out, "cut", status->GetStatusText(i), rect);
        }
    }
    if (wxAuiManager* manager = wxAuiManager::GetManager(window); manager && manager->GetManagedWindow() == window) {
        const wxAuiPaneInfoArray& panes = manager->GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (panes[i].IsShown() && !panes[i].caption.empty())
                MapLine(out, "pane", panes[i].caption, panes[i].window ? OnScreen(panes[i].window) : wxRect());
    }
}

void MapChildren(std::ostringstream& out, wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        // Frames and dialogs are mapped on their own.
        if (!child->IsShownOnScreen() || child->IsTopLevel())
            continue;
        MapWindow(out, child);
        MapChildren(out, child);
    }
}

void MapTopLevel(std::ostringstream& out, wxTopLevelWindow* top)
{
    MapLine(out, dynamic_cast<wxDialog*>(top) ? "dialog" : "frame", top->GetTitle(), OnScreen(top));
    if (auto* frame = dynamic_cast<wxFrame*>(top))
        if (const wxMenuBar* menus = frame->GetMenuBar())
            for (size_t i = 0; i < menus->GetMenuCount(); ++i) {
                MapLine(out, "menu", menus->GetMenuLabelText(i));
                MapMenu(out, menus->GetMenu(i));
            }
    MapWindow(out, top);
    MapChildren(out, top);
}

class UiMapWriter : public wxTimer {
public:
    UiMapWriter(std::filesystem::path file, UiMapSeam::Source programItems)
        : m_file(std::move(file)), m_programItems(std::move(programItems))
    {
        wxEvtHandler::AddFilter(&m_openMenus);
    }

    void SetProgramItems(UiMapSeam::Source programItems) { m_programItems = std::move(programItems); }

    void Notify() override
    {
        std::ostringstream out;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && top->IsShownOnScreen())
                MapTopLevel(out, top);
        for (const wxMenu* menu : m_openMenus.Menus())
            for (const wxMenuItem* item : menu->GetMenuItems())
                if (!item->IsSeparator())
                    MapLine(out, "popup", item->GetItemLabelText());
        if (m_programItems) {
            std::vector<UiMapSeam::Item> items;
            m_programItems(items);
            for (const UiMapSeam::Item& item : items)
                MapLine(out, item.kind, item.label, item.rect);
        }
        if (const wxDocManager* documents = wxDocManager::GetDocumentManager())
            if (const wxDocument* document = documents->GetCurrentDocument())
                MapLine(out, "document", document->GetClassInfo()->GetClassName());
        // Written at every tick, also when nothing changed: the file's time tells a reader that
        // the program still runs its event loop, so that a map which stays the same because the
        // program is busy is not taken for one that has settled.
        const std::string text = out.str();
        const std::filesystem::path temporary = m_file.string() + ".new";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << text;
        }
        std::error_code ec;
        std::filesystem::rename(temporary, m_file, ec);
    }

private:
    std::filesystem::path m_file;
    UiMapSeam::Source m_programItems;
    OpenMenus m_openMenus;
};

} // namespace

void UiMapSeam::Start(Source programItems)
{
    const char* file = std::getenv("QV_UI_MAP");
    static UiMapWriter* writer = nullptr;
    if (!TestSeams::Enabled() || !file || !*file)
        return;
    if (writer) {
        // Started before (for the boxes of the start-up): the program's own lines join.
        if (programItems)
            writer->SetProgramItems(std::move(programItems));
        return;
    }
    // Lives as long as the process; no timer fires once the event loop has ended.
    writer = new UiMapWriter(file, std::move(programItems));
    writer->Start(200);
}

} // namespace Quorvant::Programs
