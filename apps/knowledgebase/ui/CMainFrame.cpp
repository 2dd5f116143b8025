/*
 * Sets up the main window once in LoadFrame, then turns user clicks and records from other
 * programs into menu commands, queued events or window changes. Ribbon buttons and the buttons of
 * the empty workspace both end as wxEVT_MENU events processed on the frame, so a command has one
 * route whichever button sent it. Records pass from the listener through CallAfter to
 * HandleCopyMsg. GetPages reads the open pages from the notebook on each call instead of keeping a
 * list, and UpdateWorkspace and the windows dialog both rely on it.
 */
#include "knowledgebase/ui/CMainFrame.h"

#include "views/KbText.h"
#include "views/ui/KBConfigDoc.h"

#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvRibbonButton.h"
#include "uilib/ui/RibbonHover.h"
#include "utility/ui/FrameResource.h"
#include "utility/ui/ResourceUi.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace Quorvant::KnowledgeBase {

namespace {

constexpr int FileText = 10560;
constexpr int SaveText = 10563;
constexpr int ExitText = 10566;
constexpr int LibraryText = 17010;
// Picture strips from which StripCell takes one cell: size 16 for the first, 32 for the other two.
constexpr int FileSmallImages = 411;
constexpr int FileLargeImages = 412;
constexpr int LibraryImages = 487;
constexpr int WindowsText = 132;
// What each library keeps, the main program's tips of its library buttons.
constexpr int MachineLibNote = 14172;
constexpr int ExpertLibNote = 14173;
constexpr int MaterialLibNote = 14174;

// One row feeds both the ribbon button and the workspace button of a library, so the two cannot
// drift apart. `image` is the cell in the LibraryImages strip; `note` is used by the workspace
// alone.
struct LibraryButton {
    int command, text, image, note;
};
constexpr LibraryButton LibraryButtons[] = {{CMainFrame::MachineCommand, WndMsg::OpenMachineLib, 1, MachineLibNote},
                                            {CMainFrame::ExpertCommand, WndMsg::OpenExpertLib, 2, ExpertLibNote},
                                            {CMainFrame::MaterialCommand, WndMsg::OpenMaterialLib, 3, MaterialLibNote}};

wxString Text(int id)
{
    return wxString::FromUTF8(KbText::Get(id));
}

// Shared by all frames of the process and kept until replaced; while it is empty the real dialog
// is shown.
CMainFrame::PageChooser g_pageChooser;

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // No record may reach a frame that is going.
    m_listener.Stop();
    // The manager hooks itself into the frame's event handling and must be unhooked before the
    // window goes. LoadFrame may have returned before SetManagedWindow, in which case there is
    // nothing to undo.
    if (m_aui.GetManagedWindow())
        m_aui.UnInit();
}

bool CMainFrame::LoadFrame(int resourceId, long style, wxDocManager* manager, const wxString& fallbackTitle)
{
    if (!manager)
        return false;
    const wxString caption = FrameTitle(resourceId, fallbackTitle);
    if (!Create(manager, nullptr, wxID_ANY, caption, wxDefaultPosition, wxSize(1280, 800), style))
        return false;
    ApplyAcceleratorsAndIcon(this, resourceId);
    BuildRibbon();
    m_aui.SetManagedWindow(this);
    // The minimum height comes from the ribbon's best size, so BuildRibbon must have filled and
    // realized the bar before this.
    m_aui.AddPane(m_ribbon, wxAuiPaneInfo().Name("ribbon").Top().CaptionVisible(false).Floatable(false)
                                .Movable(false).PaneBorder(false).Resizable(false)
                                .MinSize(m_ribbon->GetBestSize()));
    m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    m_aui.Update();
    BuildEmptyWorkspace();
    UpdateWorkspace(0);
    // Of the commands, only Exit and Windows get a handler here; Save and the library commands
    // travel on through the framework's routing of menu events.
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonButton, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ExitCommand);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowWindowsDialog(); }, WindowsCommand);
    // Bound after the framework's own close, so it runs before it.
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    return true;
}

void CMainFrame::BuildRibbon()
{
    // Window ids stop below 32767, so the bar has one of wx's own.
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_DEFAULT_STYLE & ~wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS);
    ForgetStaleRibbonHover(m_ribbon);
    // The frame owns the button objects through m_buttons, while the pages, panels and bars below
    // belong to their parent windows.
    auto addButton = [this](wxRibbonButtonBar* bar, int id, int textId, const wxBitmap& large, const wxBitmap& small) {
        m_buttons.push_back(std::make_unique<QvRibbonButton>(id, Text(textId), large, small));
        m_buttons.back()->AddTo(bar);
    };

    auto* file = new wxRibbonPage(m_ribbon, wxID_ANY, Text(FileText));
    auto* fileBar = new wxRibbonButtonBar(new wxRibbonPanel(file, wxID_ANY, wxString()));
    const wxBitmap fileSmall = ResourceUi::LoadBitmap(FileSmallImages);
    const wxBitmap fileLarge = ResourceUi::LoadBitmap(FileLargeImages);
    addButton(fileBar, SaveCommand, SaveText, ResourceUi::StripCell(fileLarge, 2, 32), ResourceUi::StripCell(fileSmall, 2, 16));
    addButton(fileBar, ExitCommand, ExitText, ResourceUi::StripCell(fileLarge, 4, 32), ResourceUi::StripCell(fileSmall, 4, 16));

    auto* library = new wxRibbonPage(m_ribbon, wxID_ANY, Text(LibraryText));
    auto* libraryBar = new wxRibbonButtonBar(new wxRibbonPanel(library, wxID_ANY, wxString()));
    const wxBitmap libraryImages = ResourceUi::LoadBitmap(LibraryImages);
    for (const LibraryButton& page : LibraryButtons)
        addButton(libraryBar, page.command, page.text, ResourceUi::StripCell(libraryImages, page.image, 32), wxNullBitmap);
    // Realize lays out what has been added so far, so it follows the last button.
    m_ribbon->Realize();
    // The window opens on the library buttons, from which every page is opened (no page opens
    // by itself); File holds only Save and Exit.
    m_ribbon->SetActivePage(library);
}

void CMainFrame::BuildEmptyWorkspace()
{
    // Over the tabs' area, which it fills while it shows.
    wxWindow* const tabs = GetClientWindow();
    // A child of the notebook but never added as a page, so GetPages does not count it.
    auto* panel = new wxPanel(tabs, wxID_ANY, wxPoint(0, 0), tabs->GetClientSize());
    // No sizer manages the panel, so it follows the notebook's size by hand. Skip lets the
    // notebook lay out its own tabs as well.
    tabs->Bind(wxEVT_SIZE, [this, tabs](wxSizeEvent& event) {
        event.Skip();
        if (m_empty && m_empty->IsShown())
            m_empty->SetSize(tabs->GetClientSize());
    });
    panel->SetBackgroundColour(wxColour(239, 247, 253));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxStaticText(panel, wxID_ANY, Text(LibraryText));
    heading->SetFont(heading->GetFont().Bold().Scaled(1.4f));
    column->Add(heading, 0, wxALL, 16);
    auto* grid = new wxFlexGridSizer(2, 12, 16);
    grid->AddGrowableCol(1, 1);
    const wxBitmap images = ResourceUi::LoadBitmap(LibraryImages);
    for (const LibraryButton& page : LibraryButtons) {
        auto* button = new wxButton(panel, page.command, Text(page.text));
        const wxBitmap image = ResourceUi::StripCell(images, page.image, 32);
        if (image.IsOk())
            button->SetBitmap(image);
        button->Bind(wxEVT_BUTTON, [this, command = page.command](wxCommandEvent&) {
            wxCommandEvent open(wxEVT_MENU, command);
            open.SetEventObject(this);
            ProcessWindowEvent(open);
        });
        grid->Add(button, 0, wxEXPAND);
        grid->Add(new wxStaticText(panel, wxID_ANY, Text(page.note)), 0, wxALIGN_CENTER_VERTICAL);
    }
    column->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 16);
    panel->SetSizer(column);
    m_empty = panel;
}

// `going` discounts pages that are closing but still listed. When the last page closes, 1 <= 1
// holds and the panel shows; with two pages open, 2 <= 1 fails and the tabs stay. A negative value
// is raised to 0, since as a size_t it would be huge and always show the panel.
void CMainFrame::UpdateWorkspace(int going)
{
    // Pages destroyed along with the frame still call this, and by then the panel must be left
    // alone.
    if (!m_empty || IsBeingDeleted())
        return;
    const bool none = GetPages().size() <= static_cast<size_t>(std::max(0, going));
    if (none) {
        // The size handler ignores a hidden panel, so its size may be out of date here.
        m_empty->SetSize(GetClientWindow()->GetClientSize());
        m_empty->Raise();
    }
    m_empty->Show(none);
}

void CMainFrame::OnRibbonButton(wxRibbonButtonBarEvent& event)
{
    // The ribbon's own event type would not match the wxEVT_MENU bindings. A click on Exit becomes
    // a menu event with id 57665 and so reaches Close().
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

bool CMainFrame::StartListening(const std::string& title)
{
    // The second function queues each task on this frame for the event loop; tasks still pending
    // when the frame is destroyed go with it.
    return m_listener.Start(
        title, [this](const WndMsg& message) { HandleCopyMsg(message); },
        [this](std::function<void()> task) { CallAfter(std::move(task)); });
}

void CMainFrame::HandleCopyMsg(const WndMsg& message)
{
    switch (message.code) {
    case WndMsg::ShowAndAct:
        // wxQueueEvent takes ownership of the event, hence the bare new.
        wxQueueEvent(wxTheApp, new QvMessageEvent(ShowLibraryPageMessage, message.argument, 0));
        ShowMaximised();
        break;
    case WndMsg::ShowYourself:
        ShowMaximised();
        break;
    default:
        break;
    }
    // Called after the switch, so the observer finds the window already brought forward, though a
    // requested page is still only queued.
    if (m_observer)
        m_observer(message);
}

void CMainFrame::ShowMaximised()
{
    Show(true);
    if (IsIconized())
        Iconize(false);
    Maximize(true);
    Raise();
    ++m_broughtForward;
}

// In tab order, without ownership: a pointer is good only while its page stays open. Without a
// notebook the result is empty.
std::vector<wxAuiMDIChildFrame*> CMainFrame::GetPages() const
{
    std::vector<wxAuiMDIChildFrame*> pages;
    if (wxAuiNotebook* tabs = GetNotebook())
        for (size_t i = 0; i < tabs->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<wxAuiMDIChildFrame*>(tabs->GetPage(i)))
                pages.push_back(page);
    return pages;
}

void CMainFrame::ShowWindowsDialog()
{
    const std::vector<wxAuiMDIChildFrame*> pages = GetPages();
    if (pages.empty())
        return;
    wxArrayString titles;
    for (wxAuiMDIChildFrame* page : pages)
        titles.Add(page->GetTitle());
    // Stays -1 when the dialog is cancelled, which the range check below turns into no action.
    int chosen = -1;
    if (g_pageChooser) {
        chosen = g_pageChooser(titles);
    } else {
        // The text is written for a menu: something like "&Windows..." would become "Windows".
        wxString caption = Text(WindowsText);
        caption.Replace("&", "");
        caption.Replace("...", "");
        wxSingleChoiceDialog dialog(this, caption, caption, titles);
        if (dialog.ShowModal() == wxID_OK)
            chosen = dialog.GetSelection();
    }
    // Titles were added in the order of `pages`, so the index fits both. The check also covers a
    // chooser that returns a number out of range.
    if (chosen >= 0 && static_cast<size_t>(chosen) < pages.size())
        pages[static_cast<size_t>(chosen)]->Activate();
}

void CMainFrame::SetPageChooser(PageChooser chooser)
{
    g_pageChooser = std::move(chooser);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (wxDocManager* manager = GetDocumentManager())
        for (wxDocument* doc : manager->GetDocumentsVector())
            if (auto* page = dynamic_cast<KBConfigDoc*>(doc))
                page->UpdateModifiedFlag();
    // Without Skip the framework's close handler would not run, and the window would stay open.
    event.Skip();
}

} // namespace Quorvant::KnowledgeBase
