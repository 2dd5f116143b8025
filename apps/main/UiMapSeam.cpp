#include "main/UiMapSeam.h"

#include "common/TestSeams.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/COrvaneDoc.h"
#include "frame/ui/MainRibbon.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

void MapLine(std::ostringstream& out, const char* kind, const wxString& label, const wxRect& rect)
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

void MapChildren(std::ostringstream& out, const wxWindow* window)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        if (const auto* button = dynamic_cast<const wxButton*>(child))
            MapLine(out, "button", button->GetLabelText(), OnScreen(button));
        if (const auto* list = dynamic_cast<const wxListBox*>(child))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                MapLine(out, "list", list->GetString(i), OnScreen(list));
        // Dialogs are mapped on their own; the notebook's document frames are inside.
        if (!dynamic_cast<const wxDialog*>(child))
            MapChildren(out, child);
    }
}

class UiMapWriter : public wxTimer {
public:
    UiMapWriter(CMainFrame* frame, std::filesystem::path file) : m_frame(frame), m_file(std::move(file)) {}

    void Notify() override
    {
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
                if (!buttons || ribbon->PageOf(*button) != active || !buttons->IsShownOnScreen())
                    continue;
                wxRect rect = buttons->GetItemRect(static_cast<int>(button->GetCommandId()));
                rect.SetPosition(buttons->ClientToScreen(rect.GetPosition()));
                MapLine(out, "ribbon", button->GetText(), rect);
            }
        }
        MapChildren(out, frame);
        for (const wxWindow* top : wxTopLevelWindows) {
            const auto* dialog = dynamic_cast<const wxDialog*>(top);
            if (!dialog || !dialog->IsShownOnScreen())
                continue;
            MapLine(out, "dialog", dialog->GetTitle(), OnScreen(dialog));
            MapChildren(out, dialog);
        }
        if (COrvaneDoc* document = DocManager::GetActiveDocument())
            MapLine(out, "document", document->GetClassInfo()->GetClassName(), wxRect());
        const std::string text = out.str();
        if (text == m_last)
            return;
        m_last = text;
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
    if (!Programs::TestSeams::Enabled() || !frame || !file || !*file)
        return;
    // Owned by the frame's lifetime: it stops when the frame goes and is freed with the program.
    static UiMapWriter* writer = nullptr;
    delete writer;
    writer = new UiMapWriter(frame, file);
    writer->Start(200);
}

} // namespace Quorvant
