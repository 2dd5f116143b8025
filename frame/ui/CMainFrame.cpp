#include "frame/ui/CMainFrame.h"

#include "cutsequence/ui/CutNodeSimulationHost.h"
#include "frame/ui/SheetPanes.h"
#include "utility/ui/FrameResource.h"
#include "utility/ui/ResourceUi.h"

#include <wx/menu.h>

namespace Quorvant {

namespace {
CMainFrame* g_current = nullptr;
}

CMainFrame::CMainFrame() = default;

CMainFrame* CMainFrame::GetCurrent()
{
    return g_current;
}

CMainFrame::~CMainFrame()
{
    if (g_current == this)
        g_current = nullptr;
    // No record may reach a frame that is going.
    m_listener.Stop();
    CutNodeSimulationHost::Uninstall();
    if (m_aui.GetManagedWindow())
        m_aui.UnInit();
}

bool CMainFrame::LoadFrame(int resourceId, long style, wxWindow* parent, wxDocManager* manager,
                           const wxString& fallbackTitle)
{
    if (!manager)
        return false;
    const wxString caption = FrameTitle(resourceId, fallbackTitle);
    if (!Create(manager, static_cast<wxFrame*>(parent), wxID_ANY, caption, wxDefaultPosition, wxSize(1280, 800),
                style))
        return false;
    if (std::unique_ptr<wxMenuBar> menuBar = ResourceUi::LoadMenuBar(resourceId))
        SetMenuBar(menuBar.release());
    ApplyAcceleratorsAndIcon(this, resourceId);
    CreateStatusBar();
    m_aui.SetManagedWindow(this);
    m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    m_aui.Update();
    // The dockable panes that the sheet's editors reach, before any sheet view: the cut-node
    // bar of the simulations, the layout panes, the sequence pane and the NC pane.
    CutNodeSimulationHost::Install(this);
    SheetPanes::Create(this);
    g_current = this;
    return true;
}

bool CMainFrame::StartListening(const std::string& title)
{
    return m_listener.Start(
        title, [this](const WndMsg& message) { HandleCopyMsg(message); },
        [this](std::function<void()> task) { CallAfter(std::move(task)); });
}

void CMainFrame::HandleCopyMsg(const WndMsg& message)
{
    if (message.code == WndMsg::ShowYourself) {
        Show(true);
        if (IsIconized())
            Iconize(false);
        Raise();
    }
    if (m_observer)
        m_observer(message);
}

} // namespace Quorvant
