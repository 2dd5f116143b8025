#include "frame/ui/StartPagePanel.h"

#include "datamanager/DataItemTracker.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/FrameCommandIds.h"
#include "frame/ui/RibbonIcons.h"
#include "frame/ui/RibbonLayout.h"
#include "uilib/ui/ControlRecorder.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <set>

namespace Quorvant {
namespace {

std::set<StartPagePanel*>& StartPages()
{
    static std::set<StartPagePanel*> pages;
    return pages;
}

wxString StartPageText(int id)
{
    return wxString::FromUTF8(RibbonLayout::Text(id));
}

struct NewAction {
    int group; // the panel title of the ribbon
    int text;
    int command;
    const char* icon;
};

const NewAction kNewActions[] = {
    {14128, 14130, ProgramCommand::NewPartDoc, "part-empty"},
    {14128, 14129, ProgramCommand::NewPartDocFromDxfDwg, "part-from-drawing"},
    {14125, 14126, ProgramCommand::NewTaskDoc, "task-empty-sheet"},
    {14125, 14127, ProgramCommand::NewTaskDocFromNesting, "task-nesting"},
    {14125, 14132, ProgramCommand::NewTaskDocFromCcdPhoto, "task-ccd"},
    {14121, 14121, ProgramCommand::OpenDataCenter, "data-center"},
};

// A heading in the bold font scaled up. The toolkit measures a text as it stood before its font
// changed, which left every heading cut at the width of its text in the plain font: the heading
// takes at least the room of its text measured in its own font.
wxStaticText* Heading(wxWindow* parent, const wxString& text, double scale)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, wxString());
    heading->SetFont(heading->GetFont().Scaled(static_cast<float>(scale)).Bold());
    heading->SetLabel(text);
    const wxSize measured = heading->GetTextExtent(text);
    const wxSize best = heading->GetBestSize();
    heading->SetMinSize(wxSize(std::max(best.x, measured.x + 2), std::max(best.y, measured.y)));
    return heading;
}

// Link ids: one per recent entry.
constexpr int kFirstLink = 1000;

} // namespace

StartPagePanel::StartPagePanel(wxWindow* parent) : wxScrolled<wxPanel>(parent, wxID_ANY)
{
    SetBackgroundColour(*wxWHITE);
    // The recent list may reach below a small window: the page scrolls, by lines of a link.
    SetScrollRate(0, FromDIP(12));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* welcome = Heading(this, StartPageText(WelcomeText), 1.8);
    column->Add(welcome, 0, wxALL, 20);

    int group = 0;
    wxSizer* row = nullptr;
    for (const NewAction& action : kNewActions) {
        if (action.group != group) {
            group = action.group;
            auto* heading = Heading(this, StartPageText(group), 1.2);
            column->Add(heading, 0, wxLEFT | wxTOP, 20);
            row = new wxBoxSizer(wxHORIZONTAL);
            column->Add(row, 0, wxLEFT | wxTOP, 16);
        }
        auto* button = new wxButton(this, wxID_ANY, StartPageText(action.text));
        button->SetBitmap(RibbonIcons::Bundle(action.icon, 32));
        button->Bind(wxEVT_BUTTON, [this, command = action.command](wxCommandEvent& event) {
            event.SetInt(command);
            OnNew(event);
        });
        row->Add(button, 0, wxRIGHT, 8);
    }

    auto* recent = Heading(this, StartPageText(RecentText), 1.2);
    column->Add(recent, 0, wxLEFT | wxTOP, 20);
    m_recent = new wxBoxSizer(wxVERTICAL);
    column->Add(m_recent, 0, wxLEFT | wxTOP, 16);
    SetSizer(column);
    StartPages().insert(this);
    RefreshRecentData();
}

StartPagePanel::~StartPagePanel()
{
    StartPages().erase(this);
}

std::vector<int> StartPagePanel::NewCommands()
{
    std::vector<int> commands;
    for (const NewAction& action : kNewActions)
        commands.push_back(action.command);
    return commands;
}

void StartPagePanel::RefreshAll()
{
    for (StartPagePanel* page : StartPages())
        page->RefreshRecentData();
}

void StartPagePanel::RefreshRecentData()
{
    m_recent->Clear(true);
    if (!DataItemTracker::HasInstance())
        return;
    const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
    const size_t count =
        std::min<size_t>(list ? list->size() : 0, ProgramCommand::RecentDataLast - ProgramCommand::RecentDataFirst + 1);
    for (size_t i = 0; i < count; ++i) {
        const RecentDataPtr& entry = (*list)[i];
        if (!entry)
            continue;
        const wxString path = wxString::FromUTF8(entry->GetDataPath());
        auto* link = new wxHyperlinkCtrl(this, kFirstLink + static_cast<int>(i), path, path, wxDefaultPosition,
                                         wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER);
        link->Bind(wxEVT_HYPERLINK, &StartPagePanel::OnRecent, this);
        m_recent->Add(link, 0, wxBOTTOM, 6);
    }
    Layout();
    FitInside();
}

void StartPagePanel::OnNew(wxCommandEvent& event)
{
    const int command = event.GetInt();
    if (ApplicationCore* hub = ControlRecorder::RecordingHub())
        hub->Add_ClickNewOpenButtonOnStartPageEvent(static_cast<unsigned>(command),
                                                    "点击起始页[" + RibbonLayout::Text(command == ProgramCommand::OpenDataCenter
                                                                                      ? 14121
                                                                                      : 14196) +
                                                        "]按钮");
    Send(command);
}

void StartPagePanel::OnRecent(wxHyperlinkEvent& event)
{
    // The entry is opened by the program, not by the desktop's browser.
    const int index = event.GetId() - kFirstLink;
    if (ApplicationCore* hub = ControlRecorder::RecordingHub())
        hub->Add_ClickRecentDocButtonOnStartPageEvent(index, "点击起始页最近数据[" + std::to_string(index) + "]");
    Send(ProgramCommand::RecentDataFirst + index);
}

void StartPagePanel::Send(int command)
{
    // The program answers the frame's commands; the list may be rebuilt by this one, so the
    // command runs after the click's handler.
    wxWindow* frame = CMainFrame::GetCurrent();
    if (!frame)
        frame = wxGetTopLevelParent(this);
    wxWeakRef<wxWindow> target = frame;
    CallAfter([target, command] {
        if (!target)
            return;
        wxCommandEvent menu(wxEVT_MENU, command);
        menu.SetEventObject(target.get());
        target->GetEventHandler()->ProcessEvent(menu);
    });
}

} // namespace Quorvant
