/*
 * Builds the main window and keeps it in step with the active document. LoadFrame puts it together
 * in a fixed order: status bar, managed panes, the ribbon and menu made from the list of those
 * panes, then the event handlers. From then on each idle event runs FollowActiveDocument, which
 * compares the active document with what was shown last and refreshes ribbon, menu, title, status
 * fields and NC pane where they differ. The other handlers answer pane toggles, Esc, cursor moves,
 * replayed test events and the listener's messages. The destructor first cuts the callbacks that
 * reach back into the frame.
 */
#include "frame/ui/CMainFrame.h"

#include "cutfeature/editor/ui/CornerPropertyPanel.h"
#include "cutfeature/editor/ui/MicroJointPropertyPanel.h"
#include "cutfeature/editor/ui/PatternLoopStartCutPropertyPanel.h"
#include "cutfeature/editor/ui/PatternLoopToolPropertyPanel.h"
#include "cutsequence/ui/CutNodeSimulationHost.h"
#include "datamanager/DataItemTracker.h"
#include "frame/ui/BarManager.h"
#include "frame/ui/UIManager.h"
#include "frame/ui/StartPagePanel.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/FrameCommandIds.h"
#include "frame/ui/MainMenuBar.h"
#include "frame/ui/MainRibbon.h"
#include "frame/ui/MainStatusBar.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/RibbonIcons.h"
#include "frame/ui/GeometryEditorHost.h"
#include "frame/ui/PartView.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/SheetPanes.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"
#include "options/QVOptionInfo.h"
#include "uilib/ui/MessageBoxReplay.h"
#include "uilib/ui/ViewEventBinder.h"
#include "uitest/RunOneTestCaseThread.h"
#include "uitest/TestCaseEvents.h"
#include "uitest/ui/WxReplayPoster.h"
#include "utility/ui/FrameResource.h"

#include <wx/aui/auibar.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <initializer_list>

namespace Quorvant {

namespace {
CMainFrame* g_current = nullptr;

// The keys of the frame beside those its menu items carry (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Z,
// Ctrl+Y, F1): the resource table's second undo key. Its print and pane keys have no command
// in this program.
wxAcceleratorTable FrameAccelerators()
{
    // Alt+Backspace sends the same id as the Undo command, so it needs no handler of its own.
    wxAcceleratorEntry entries[] = {wxAcceleratorEntry(wxACCEL_ALT, WXK_BACK, FrameworkCommand::Undo)};
    // The count is written by hand and must grow with the array.
    return wxAcceleratorTable(1, entries);
}

// The product's length unit (0 inch, 1 millimetre).
int LengthUnit()
{
    const auto options = QVOptionInfo::GetInstance();
    // Without options, or with options that have no product parameters, the default unit is used.
    return options && options->GetProductParam() ? options->GetProductParam()->GetLengthUnit()
                                                 : OptionDefaults::kLengthUnit;
}
} // namespace

// Makes no window yet. LoadFrame does that and can fail, so the destructor has to cope with a
// frame that was never built.
CMainFrame::CMainFrame() = default;

CMainFrame* CMainFrame::GetCurrent()
{
    // Null until a LoadFrame has run to its end, and again once that frame is destroyed.
    return g_current;
}

CMainFrame::~CMainFrame()
{
    // Only the current frame clears the pointer and the cursor observer, so a frame whose
    // LoadFrame failed does not cut off another one. The observer holds this and must not outlive
    // the frame.
    if (g_current == this) {
        g_current = nullptr;
        ViewEventBinder::SetCursorObserver({});
    }
    // No record may reach a frame that is going.
    m_listener.Stop();
    CutNodeSimulationHost::Uninstall();
    m_ribbon.reset();
    // wxAuiManager has to let go of its window before the window is destroyed. The check covers a
    // frame whose LoadFrame stopped before SetManagedWindow.
    if (m_aui.GetManagedWindow())
        m_aui.UnInit();
}

bool CMainFrame::LoadFrame(int resourceId, long style, wxWindow* parent, wxDocManager* manager,
                           const wxString& fallbackTitle)
{
    if (!manager)
        return false;
    const wxString caption = FrameTitle(resourceId, fallbackTitle);
    // Kept because FollowActiveTask replaces the title with a document's name and needs this one
    // to return to.
    m_productTitle = caption;
    // The menu bar brings its own Window menu.
    if (!Create(manager, static_cast<wxFrame*>(parent), wxID_ANY, caption, wxDefaultPosition, wxSize(1280, 800),
                style | wxFRAME_NO_WINDOW_MENU))
        return false;
    SetIcons(RibbonIcons::ProductIcon());
    SetAcceleratorTable(FrameAccelerators());
    MainStatusBar::Create(this);
    // The manager needs its window before the first AddPane.
    m_aui.SetManagedWindow(this);
    m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    // The dockable panes that the sheet's editors reach, before any sheet view: the cut-node
    // bar of the simulations, the layout panes, the sequence pane and the NC pane.
    CutNodeSimulationHost::Install(this);
    SheetPanes::Create(this);
    SheetPanes::Arrange(this);
    // Takes the panes added so far, so the place of this call decides which get a toggle. The
    // ribbon's pane is not a toolbar pane and would be listed too if PlaceRibbon ran earlier.
    CollectPanes();
    // The cut-feature panes of parts and sheets (loop tool, lead, micro-joint and corner
    // properties), which their editors' actions fill and show; hidden until then, and left
    // out of the pane toggles as the actions bring them.
    CreateCutFeaturePanes();
    // Ribbon and menu both build their toggles from m_panes, so they come after CollectPanes.
    m_ribbon = std::make_unique<MainRibbon>(this, m_panes);
    // The frame owns the menu bar from here on, hence the release.
    SetMenuBar(MainMenuBar::Create(m_panes).release());
    PlaceRibbon();
    // AddPane only registers a pane; this one call lays out the panes added and hidden above.
    m_aui.Update();

    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    // One handler serves the whole range of toggles and finds the pane by its distance from
    // PaneCommand::First.
    Bind(wxEVT_MENU, &CMainFrame::OnPaneToggle, this, PaneCommand::First, PaneCommand::Last);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnPaneToggleUpdate, this, PaneCommand::First, PaneCommand::Last);
    Bind(wxEVT_MENU, &CMainFrame::OnStatusBarToggle, this, FrameworkCommand::StatusBar);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnStatusBarUpdate, this, FrameworkCommand::StatusBar);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ActivateNext(); }, wxID_MDI_WINDOW_NEXT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ActivatePrevious(); }, wxID_MDI_WINDOW_PREV);
    Bind(wxEVT_QV_REPLAY, &CMainFrame::OnReplay, this);
    ViewEventBinder::SetCursorObserver(
        [this](wxWindow* view, bool over, double x, double y) { ShowCursor(view, over, x, y); });
    // Set after the building steps, so GetCurrent does not hand out a half-built frame.
    g_current = this;
    // Fills title, ribbon and status fields at once instead of waiting for the first idle event.
    FollowActiveDocument();
    return true;
}

void CMainFrame::CreateCutFeaturePanes()
{
    for (wxWindow* panel : std::initializer_list<wxWindow*>{
             PatternLoopToolPropertyPanel::GetInstance(this), PatternLoopStartCutPropertyPanel::GetInstance(this),
             MicroJointPropertyPanel::GetInstance(this), CornerPropertyPanel::GetInstance(this)})
        if (wxAuiPaneInfo& pane = m_aui.GetPane(panel); panel && pane.IsOk())
            pane.Hide();
}

// Fills m_panes and m_paneNames in parallel: entry i of both belongs to command PaneCommand::First
// + i. The toggle handlers rely on this, so the two lists must change together.
void CMainFrame::CollectPanes()
{
    m_panes.clear();
    m_paneNames.clear();
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes[i];
        if (pane.dock_direction == wxAUI_DOCK_CENTER || pane.IsToolbar())
            continue;
        // Counts the panes kept, not the loop index, so skipped panes leave no gap: the third pane
        // kept gets First + 2 wherever it stands in the array.
        const int command = PaneCommand::First + static_cast<int>(m_panes.size());
        // The range of ids is used up; further panes go without a toggle.
        if (command > PaneCommand::Last)
            break;
        const wxString caption = pane.caption.empty() ? pane.name : pane.caption;
        m_panes.push_back(RibbonPaneDef{command, caption.utf8_string(), pane.name == SheetPanes::AddPartPaneName});
        m_paneNames.push_back(pane.name);
    }
}

// Both bars sit in layer 20, outside the panes of lower layers, with row 0 of the quick-access bar
// above row 1 of the ribbon. The ribbon's minimum height is its best height at this moment;
// FollowActiveDocument sets it anew when the context changes.
void CMainFrame::PlaceRibbon()
{
    wxRibbonBar* bar = m_ribbon->GetBar();
    m_aui.AddPane(m_ribbon->GetQuickAccessBar(), wxAuiPaneInfo()
                                                     .Name(BarManager::QuickAccessName)
                                                     .Top()
                                                     .Layer(20)
                                                     .Row(0)
                                                     .ToolbarPane()
                                                     .Gripper(false)
                                                     .Floatable(false)
                                                     .Movable(false)
                                                     .DockFixed()
                                                     .PaneBorder(false));
    m_aui.AddPane(bar, wxAuiPaneInfo()
                           .Name(BarManager::RibbonName)
                           .Top()
                           .Layer(20)
                           .Row(1)
                           .CaptionVisible(false)
                           .CloseButton(false)
                           .Floatable(false)
                           .Movable(false)
                           .DockFixed()
                           .Resizable(false)
                           .PaneBorder(false)
                           .MinSize(wxSize(-1, bar->GetBestSize().GetHeight())));
}

RibbonContext CMainFrame::ActiveContext()
{
    // With no active document both casts give null and the context is None, as for a document of
    // another type.
    COrvaneDoc* document = DocManager::GetActiveDocument();
    if (dynamic_cast<PartDocument*>(document))
        return RibbonContext::PartEdit;
    if (dynamic_cast<TaskDocument*>(document))
        return RibbonContext::SheetEdit;
    return RibbonContext::None;
}

void CMainFrame::FollowActivePrompt()
{
    // The prompt is the active document's: its editor's last one, none on the start page (a
    // part's "select geometry" does not stay over the task that came after it).
    wxDocument* active = DocManager::GetActiveDocument();
    // Works only when the active document changes; in between, the field is left as it is and a
    // prompt written there stays.
    if (!GetStatusBar() || active == m_promptDocument)
        return;
    m_promptDocument = active;
    wxString prompt;
    // With several views, the last one that has a host supplies the prompt. If there is none, the
    // empty text clears the field.
    if (active)
        for (wxView* view : active->GetViewsVector()) {
            if (auto* part = dynamic_cast<PartView*>(view); part && part->GetHost())
                prompt = part->GetHost()->GetPromptText();
            else if (auto* task = dynamic_cast<TaskView*>(view); task && task->GetSheetHost())
                prompt = task->GetSheetHost()->GetPromptText();
        }
    SetStatusText(prompt, MainStatusBar::PromptField);
}

// Runs at every idle event, so each step compares before it writes. Size, prompt and title come
// before the early return because they can change while the context stays the same, as between two
// tasks.
void CMainFrame::FollowActiveDocument()
{
    ShowSheetSize();
    FollowActivePrompt();
    FollowActiveTask();
    const RibbonContext context = ActiveContext();
    // A part or task just opened brings its page into view, as the first one did, though the
    // ribbon shows another page (Start) while the context stays the same.
    const bool opened = NewlyOpened(DocManager::GetActiveDocument());
    // m_followed lets the first pass through even if the ribbon already has this context, so that
    // menu and work mode are set once.
    if (m_followed && m_ribbon && m_ribbon->GetContext() == context) {
        if (opened)
            m_ribbon->ShowContext(context, true);
        return;
    }
    m_followed = true;
    if (m_ribbon) {
        // Needs the ribbon's old context, so it must come before ShowContext replaces it.
        m_contextPanes.Follow(m_ribbon->GetContext(), context);
        m_ribbon->ShowContext(context, opened);
        if (wxAuiPaneInfo& pane = m_aui.GetPane(m_ribbon->GetBar()); pane.IsOk()) {
            // The pages of the new context may need another height, and the docked pane takes it
            // only through MinSize and Update.
            pane.MinSize(wxSize(-1, m_ribbon->GetBar()->GetBestSize().GetHeight()));
            m_aui.Update();
        }
    }
    MainMenuBar::ShowContext(GetMenuBar(), context);
    if (GetStatusBar())
        MainStatusBar::SetField(this, MainStatusBar::WorkModeField, MainStatusBar::WorkMode(context),
                                MainStatusBar::WorkMode(context, true));
}

// Answers true once for each part or task and remembers it in the same call, so a second call in
// one pass would get false. A part gives true when first seen, and false when the user comes back
// to it from a task.
bool CMainFrame::NewlyOpened(wxDocument* document)
{
    if (!dynamic_cast<PartDocument*>(document) && !dynamic_cast<TaskDocument*>(document))
        return false;
    // The weak references turn null when their documents are destroyed. Dropping them keeps the
    // list short, and a new document at an old address still counts as new.
    std::erase_if(m_openedDocuments, [](const wxWeakRef<wxDocument>& seen) { return !seen; });
    if (std::any_of(m_openedDocuments.begin(), m_openedDocuments.end(),
                    [document](const wxWeakRef<wxDocument>& seen) { return seen.get() == document; }))
        return false;
    m_openedDocuments.emplace_back(document);
    return true;
}

void CMainFrame::FollowActiveTask()
{
    // The window's title names the active part or task (with its "*" while it has changes),
    // the program's name elsewhere.
    COrvaneDoc* document = DocManager::GetActiveDocument();
    const bool named = dynamic_cast<PartDocument*>(document) || dynamic_cast<TaskDocument*>(document);
    wxString title = m_productTitle;
    if (named) {
        // The document cannot be null here: named is true only if one of the casts succeeded.
        title = document->GetUserReadableName();
        if (document->IsModified())
            title << "*";
    }
    // Without the comparison the title would be set again at every idle event.
    if (GetTitle() != title)
        SetTitle(title);
    // A stored part or task worked on is the newest entry of the recent data (the menu and
    // the start page show it, and the list is stored at exit).
    DataItemPtr item;
    if (auto* part = dynamic_cast<PartDocument*>(document))
        item = part->GetDataItem();
    else if (auto* task = dynamic_cast<TaskDocument*>(document))
        item = task->GetDataItem();
    // Only an item with an id above 0 counts as stored; a document without an item is passed over.
    if (item && item->GetDataID() > 0) {
        // The menu and the start pages are rebuilt only when the tracker answers true, not at
        // every idle event.
        if (DataItemTracker::GetInstance()->NoteRecentData(item->GetDataID(), DataItemTracker::RecentPathOf(*item))) {
            if (UIManager::HasInstance())
                UIManager::GetInstance()->UpdateRecentDataMenu();
            StartPagePanel::RefreshAll();
        }
    }
    // The NC pane follows the task made active.
    if (document == m_followedDocument)
        return;
    // Title and recent data were checked above on every pass, as a save or an edit can change them
    // while the document stays active. The NC pane is handed over once for each change of
    // document.
    m_followedDocument = document;
    if (auto* task = dynamic_cast<TaskDocument*>(document))
        for (wxView* view : task->GetViewsVector())
            if (auto* taskView = dynamic_cast<TaskView*>(view); taskView && taskView->GetSheetHost())
                taskView->GetSheetHost()->TakeNcPane();
}

void CMainFrame::ShowSheetSize()
{
    if (!GetStatusBar())
        return;
    // The sheet that the active task shows; nothing for a part, the start page or a task
    // without sheets.
    wxString text, brief;
    if (auto* task = dynamic_cast<TaskDocument*>(DocManager::GetActiveDocument()))
        for (wxView* view : task->GetViewsVector())
            if (auto* taskView = dynamic_cast<TaskView*>(view); taskView && taskView->GetSheetHost())
                if (const std::optional<Rect2D> sheet = taskView->GetSheetHost()->GetSheetRect()) {
                    // The size is the extent, not the far corner: a sheet from x 100 to x 3100 is
                    // 3000 wide.
                    const double width = sheet->GetXMax() - sheet->GetXMin(), height = sheet->GetYMax() - sheet->GetYMin();
                    text = MainStatusBar::SheetSize(width, height, LengthUnit());
                    brief = MainStatusBar::SheetSize(width, height, LengthUnit(), true);
                }
    // Compared with the field's whole text rather than the brief one, so an unchanged size is not
    // written again. Empty text clears the field when no sheet is shown.
    if (MainStatusBar::WholeText(this, MainStatusBar::SheetSizeField) != text)
        MainStatusBar::SetField(this, MainStatusBar::SheetSizeField, text, brief);
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    // Skipping lets wxWidgets go on with its own idle work.
    event.Skip();
    FollowActiveDocument();
}

void CMainFrame::OnPaneToggle(wxCommandEvent& event)
{
    // An id below First would turn into a huge index and fail the range test below, as does an id
    // to which CollectPanes gave no pane.
    const size_t index = static_cast<size_t>(event.GetId() - PaneCommand::First);
    if (index >= m_paneNames.size())
        return;
    // Looked up by name each time; a pane that has since left the manager comes back invalid and
    // is ignored.
    wxAuiPaneInfo& pane = m_aui.GetPane(m_paneNames[index]);
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    m_aui.Update();
}

void CMainFrame::OnPaneToggleUpdate(wxUpdateUIEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - PaneCommand::First);
    if (index >= m_paneNames.size())
        return;
    const wxAuiPaneInfo& pane = m_aui.GetPane(m_paneNames[index]);
    // The item of a pane that is no longer managed is greyed out and unchecked.
    event.Enable(pane.IsOk());
    event.Check(pane.IsOk() && pane.IsShown());
}

void CMainFrame::OnStatusBarToggle(wxCommandEvent&)
{
    if (wxStatusBar* bar = GetStatusBar()) {
        bar->Show(!bar->IsShown());
        // Show alone does not lay the frame out again; the size event gives the bar's space to the
        // panes or takes it back.
        SendSizeEvent();
    }
}

void CMainFrame::OnStatusBarUpdate(wxUpdateUIEvent& event)
{
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    // Skipped first, so the key still reaches the focused window whatever happens below. Esc with
    // a modifier is not a cancel.
    event.Skip();
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
        return;
    // Only in a drawing view: elsewhere Esc is the control's or the dialog's own.
    if (!dynamic_cast<wxGLCanvas*>(wxWindow::FindFocus()))
        return;
    // Sent as a menu command, so Esc takes the same route to its handler as a menu pick.
    wxCommandEvent cancel(wxEVT_MENU, ViewCommand::CancelAction);
    cancel.SetEventObject(this);
    GetEventHandler()->ProcessEvent(cancel);
}

void CMainFrame::ShowCursor(wxWindow*, bool over, double x, double y)
{
    if (!GetStatusBar())
        return;
    // The coordinates count only while the cursor is over a view; otherwise the field is emptied
    // so that no old position stays.
    if (!over) {
        SetStatusText(wxString(), MainStatusBar::CursorField);
        return;
    }
    MainStatusBar::SetField(this, MainStatusBar::CursorField, MainStatusBar::CursorPosition(x, y, LengthUnit()),
                            MainStatusBar::CursorPosition(x, y, LengthUnit(), true));
}

// Handles the replay's messages on the frame's side: an end message is only kept as the outcome, a
// message-box event is performed here, and a ribbon event is answered first and clicked
// afterwards.
void CMainFrame::OnReplay(wxThreadEvent& message)
{
    if (message.GetId() == ReplayMsg_Passed || message.GetId() == ReplayMsg_Failed) {
        m_replayOutcome = message.GetId();
        return;
    }
    if (message.GetId() != ReplayMsg_Event || !m_replay)
        return;
    const boost::shared_ptr<ITestCaseEvent> event = GetReplayEvent(message);
    if (const auto* box = dynamic_cast<const ClickButtonOnMessageBoxEvent*>(event.get())) {
        // Held while the box is answered and until the result is stored, so the result is written
        // under the replay's mutex.
        std::unique_lock<std::timed_mutex> busy(m_replay->GetMutex());
        m_replay->SetResultFromMainThread(MessageBoxReplay::Perform(*box));
        return;
    }
    const auto* click = dynamic_cast<const ClickButtonOnRibbonEvent*>(event.get());
    if (!click || !m_ribbon)
        return;
    const bool ready = m_ribbon->IsInView(click->GetButtonID());
    {
        // The lock ends with this block, before the click. A command that opens a modal dialog
        // would otherwise hold the mutex for as long as the dialog stays open.
        std::unique_lock<std::timed_mutex> busy(m_replay->GetMutex());
        // Result_Done is reported before the click is made; with Result_NotYet no click follows.
        m_replay->SetResultFromMainThread(ready ? Result_Done : Result_NotYet);
    }
    if (ready)
        m_ribbon->PerformClick(click->GetButtonID());
}

// The listener gets two callbacks: one that handles a message and one that queues work with
// CallAfter, to run later in the main event loop. Both hold this, which is why the destructor
// stops the listener.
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
        // A minimised window has to be restored before Raise can bring it to the front.
        if (IsIconized())
            Iconize(false);
        Raise();
    }
    // The observer gets every message, ShowYourself included, after the frame has acted on it.
    if (m_observer)
        m_observer(message);
}

} // namespace Quorvant
