#include "knowledgebase/ui/CMainFrame.h"

#include "views/KbText.h"
#include "views/ui/KBConfigDoc.h"

#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvRibbonButton.h"
#include "uilib/ui/RibbonHover.h"
#include "utility/ui/FrameResource.h"
#include "utility/ui/ResourceUi.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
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
constexpr int FileSmallImages = 411;
constexpr int FileLargeImages = 412;
constexpr int LibraryImages = 487;
constexpr int WindowsText = 132;

wxString Text(int id)
{
    return wxString::FromUTF8(KbText::Get(id));
}

CMainFrame::PageChooser g_pageChooser;

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // No record may reach a frame that is going.
    m_listener.Stop();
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
    m_aui.AddPane(m_ribbon, wxAuiPaneInfo().Name("ribbon").Top().CaptionVisible(false).Floatable(false)
                                .Movable(false).PaneBorder(false).Resizable(false)
                                .MinSize(m_ribbon->GetBestSize()));
    m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    m_aui.Update();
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
    const struct {
        int command, text, image;
    } pages[] = {{MachineCommand, WndMsg::OpenMachineLib, 1},
                 {ExpertCommand, WndMsg::OpenExpertLib, 2},
                 {MaterialCommand, WndMsg::OpenMaterialLib, 3}};
    for (const auto& page : pages)
        addButton(libraryBar, page.command, page.text, ResourceUi::StripCell(libraryImages, page.image, 32), wxNullBitmap);
    m_ribbon->Realize();
    // The window opens on the library buttons, from which every page is opened (no page opens
    // by itself); File holds only Save and Exit.
    m_ribbon->SetActivePage(library);
}

void CMainFrame::OnRibbonButton(wxRibbonButtonBarEvent& event)
{
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

bool CMainFrame::StartListening(const std::string& title)
{
    return m_listener.Start(
        title, [this](const WndMsg& message) { HandleCopyMsg(message); },
        [this](std::function<void()> task) { CallAfter(std::move(task)); });
}

void CMainFrame::HandleCopyMsg(const WndMsg& message)
{
    switch (message.code) {
    case WndMsg::ShowAndAct:
        wxQueueEvent(wxTheApp, new QvMessageEvent(ShowLibraryPageMessage, message.argument, 0));
        ShowMaximised();
        break;
    case WndMsg::ShowYourself:
        ShowMaximised();
        break;
    default:
        break;
    }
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
    int chosen = -1;
    if (g_pageChooser) {
        chosen = g_pageChooser(titles);
    } else {
        wxString caption = Text(WindowsText);
        caption.Replace("&", "");
        caption.Replace("...", "");
        wxSingleChoiceDialog dialog(this, caption, caption, titles);
        if (dialog.ShowModal() == wxID_OK)
            chosen = dialog.GetSelection();
    }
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
    event.Skip();
}

} // namespace Quorvant::KnowledgeBase
