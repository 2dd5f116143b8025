/*
 * Runs a drawing view: it creates the canvas, sets up its viewport on first use, paints it, and
 * passes input to the current editor. Events from the binder arrive at Link, which gives them to
 * the host's own zoom action or view offset while one is in force and to the editor otherwise.
 * Wheel, middle button and undo keys are handled by the host directly. CreateView must come before
 * AttachEditors, as the binder needs the canvas. Menu commands enter through OnMenu and are told
 * apart by id range.
 */
#include "frame/ui/EditorViewHost.h"

#include "frame/ui/GlViewSupport.h"
#include "frame/ui/ViewCommands.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "uilib/CommandList.h"
#include "uilib/CommandManager.h"
#include "uilib/IAction.h"
#include "uilib/IEditor.h"
#include "uilib/UiMessages.h"
#include "uilib/ZoomInAction.h"
#include "uilib/ZoomOutAction.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/ViewEventBinder.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>
#include <wx/glcanvas.h>

#include <algorithm>
#include <cmath>

namespace Quorvant {
namespace {

constexpr unsigned kEscapeKey = 27;
// The world widths the view control keeps to.
constexpr double kSmallestWorldWidth = 1e-3;
constexpr double kLargestWorldWidth = 1e8;

} // namespace

// What the binder talks to: the host's zoom or view offset while one is in force, else the
// host's current editor; the host hears of each event first, and the view repaints after it.
class EditorViewHost::Link : public IEditor {
public:
    // Holds a plain reference, so the host has to outlive the binder that owns this link.
    explicit Link(EditorViewHost& host) : m_host(host) {}

    int LButtonDown(double& x, double& y) override
    {
        // The host is told first in every input handler, before it is decided who takes the event,
        // so its hook runs for view control too.
        m_host.BeforeViewEvent();
        if (m_host.m_viewAction)
            return ViewAction([&](IAction& a) { a.LButtonDown(x, y); });
        if (m_host.m_viewOffset) {
            // The pressed world point is kept as the anchor of the drag. Nothing has moved yet, so
            // no repaint is asked for.
            m_host.m_dragFrom = std::make_pair(x, y);
            return 1;
        }
        return After(m_host.Press(&IInteract::LButtonDown, x, y));
    }
    int LButtonUp(double& x, double& y) override
    {
        m_host.BeforeViewEvent();
        if (m_host.m_viewAction)
            return ViewAction([&](IAction& a) { a.LButtonUp(x, y); });
        if (m_host.m_viewOffset) {
            m_host.m_dragFrom.reset();
            return 1;
        }
        return After(m_host.Press(&IInteract::LButtonUp, x, y));
    }
    int LButtonDBClk(double& x, double& y) override
    {
        m_host.BeforeViewEvent();
        // Double clicks are swallowed during view control, so that zooming or panning cannot
        // trigger an editor action underneath.
        if (m_host.m_viewAction || m_host.m_viewOffset)
            return 1;
        return After(m_host.Press(&IInteract::LButtonDBClk, x, y));
    }
    int RButtonUp(double& x, double& y) override
    {
        m_host.BeforeViewEvent();
        if (m_host.m_viewAction || m_host.m_viewOffset)
            return 1;
        m_host.RightButtonUp(x, y);
        return After(1);
    }
    int MovePoint(double& x, double& y) override
    {
        m_host.BeforeViewEvent();
        if (m_host.m_viewAction)
            return ViewAction([&](IAction& a) { a.MovePoint(x, y); });
        if (m_host.m_viewOffset) {
            // Moving without a pressed button does nothing: the anchor exists only between button
            // down and button up.
            if (m_host.m_dragFrom)
                m_host.DragTo(x, y);
            return 1;
        }
        return After(Editor().MovePoint(x, y));
    }
    int OnKeyDown(unsigned c, unsigned r, unsigned f) override
    {
        m_host.BeforeViewEvent();
        if (m_host.m_viewAction)
            return ViewAction([&](IAction& a) { a.OnKeyDown(c, r, f); });
        if (m_host.m_viewOffset) {
            // During a view offset Esc ends only the offset. The editor does not see the key, so
            // its running action survives.
            if (c == kEscapeKey)
                m_host.EndViewControl();
            return After(1);
        }
        // The editor gets Esc before the host does, so its action can react to the key before
        // Escape takes the view back to selection.
        Editor().OnKeyDown(c, r, f);
        if (c == kEscapeKey)
            m_host.Escape();
        return After(1);
    }
    int OnKeyUp(unsigned c, unsigned r, unsigned f) override
    {
        m_host.BeforeViewEvent();
        if (m_host.m_viewAction || m_host.m_viewOffset)
            return 1;
        return After(Editor().OnKeyUp(c, r, f));
    }

    boost::shared_ptr<IAction> GetActionObject() override
    {
        // While the host's zoom is in force, it is the action others see, not the editor's.
        return m_host.m_viewAction ? m_host.m_viewAction : Editor().GetActionObject();
    }
    void SetDummyAction() override { Editor().SetDummyAction(); }
    boost::shared_ptr<GlViewPort> GetDrawer() override { return m_host.m_viewPort; }
    void DisplayPromptMessage() override { Editor().DisplayPromptMessage(); }
    void UpdateActionForUndoRedo() override { Editor().UpdateActionForUndoRedo(); }
    std::string GetEditorName() override { return Editor().GetEditorName(); }

private:
    IEditor& Editor() { return m_host.CurrentEditor(); }
    int After(int result)
    {
        // An event may have added a command; NoteChange finds out by counting, so the editors need
        // not report it themselves.
        m_host.NoteChange();
        m_host.Redraw();
        return result;
    }
    // The host's zoom takes the event; a successor ends it (any key), back to the editor.
    template <class Handler>
    int ViewAction(Handler&& handler)
    {
        // The local copy keeps the action alive until the end of this call, even once m_viewAction
        // is reset below.
        const boost::shared_ptr<IAction> action = m_host.m_viewAction;
        handler(*action);
        // The successor serves only as the sign that the zoom is over. It is not started; the
        // editor's own action takes over again.
        if (action->GetNextAction()) {
            m_host.m_viewAction.reset();
            m_host.AfterSwitch();
        } else {
            // Stays -1 when the action sets no prompt, and is passed on as it is.
            int prompt = -1;
            action->GetPromptMessage(prompt);
            m_host.ShowPrompt(prompt);
            m_host.Redraw();
        }
        return 1;
    }

    EditorViewHost& m_host;
};

EditorViewHost::EditorViewHost(wxFrame* mainFrame)
    : m_mainFrame(mainFrame)
    , m_viewPort(boost::make_shared<GlViewPort>())
{
}

EditorViewHost::~EditorViewHost()
{
    // m_view is null once the window was destroyed first. When it still stands, each handler bound
    // in CreateView has to be unbound here, or the window would call into a dead host; a new Bind
    // there needs its Unbind here.
    if (m_view) {
        m_view->Unbind(wxEVT_PAINT, &EditorViewHost::OnPaint, this);
        m_view->Unbind(wxEVT_SIZE, &EditorViewHost::OnSize, this);
        m_view->Unbind(wxEVT_QV_MESSAGE, &EditorViewHost::OnPrompt, this, UiMessage::EditorPrompt);
        m_view->Unbind(wxEVT_DESTROY, &EditorViewHost::OnDestroy, this);
        m_view->Unbind(wxEVT_MOUSEWHEEL, &EditorViewHost::OnWheel, this);
        m_view->Unbind(wxEVT_MIDDLE_DOWN, &EditorViewHost::OnMiddleDown, this);
        m_view->Unbind(wxEVT_MIDDLE_UP, &EditorViewHost::OnMiddleUp, this);
        m_view->Unbind(wxEVT_MOTION, &EditorViewHost::OnMotion, this);
        m_view->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &EditorViewHost::OnCaptureLost, this);
        m_view->Unbind(wxEVT_KEY_DOWN, &EditorViewHost::OnKeyDown, this);
        // A window must not keep the mouse captured by a drag whose handlers are gone.
        if (m_view->HasCapture())
            m_view->ReleaseMouse();
    }
    // The binder goes first, while the members its link refers to still exist; the viewport's
    // resources go last.
    m_binder.reset();
    ViewportKeys::Unregister(m_viewPort);
    m_viewPort->ReleaseResource();
}

wxGLCanvas* EditorViewHost::CreateView(wxWindow* parent)
{
    // The parent window owns the canvas; m_view only points to it and is cleared in OnDestroy.
    // wxWANTS_CHARS lets keys such as Tab and Enter reach the view instead of moving the focus.
    m_view = new wxGLCanvas(parent, GlCanvasSurface::DisplayAttributes(), wxID_ANY, wxDefaultPosition,
                            wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    // OnPaint draws the whole surface, so the system must not erase the background before it,
    // which would flicker.
    m_view->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_view->Bind(wxEVT_PAINT, &EditorViewHost::OnPaint, this);
    m_view->Bind(wxEVT_SIZE, &EditorViewHost::OnSize, this);
    m_view->Bind(wxEVT_QV_MESSAGE, &EditorViewHost::OnPrompt, this, UiMessage::EditorPrompt);
    m_view->Bind(wxEVT_DESTROY, &EditorViewHost::OnDestroy, this);
    m_view->Bind(wxEVT_MOUSEWHEEL, &EditorViewHost::OnWheel, this);
    m_view->Bind(wxEVT_MIDDLE_DOWN, &EditorViewHost::OnMiddleDown, this);
    m_view->Bind(wxEVT_MIDDLE_UP, &EditorViewHost::OnMiddleUp, this);
    m_view->Bind(wxEVT_MOTION, &EditorViewHost::OnMotion, this);
    m_view->Bind(wxEVT_MOUSE_CAPTURE_LOST, &EditorViewHost::OnCaptureLost, this);
    m_view->Bind(wxEVT_KEY_DOWN, &EditorViewHost::OnKeyDown, this);
    return m_view;
}

void EditorViewHost::AttachEditors()
{
    m_binder = std::make_unique<ViewEventBinder>(m_view);
    // The view key comes from the binder, so registering has to follow its creation. Before that
    // GetViewKey answers kNone.
    ViewportKeys::Register(m_viewPort, m_binder->GetViewKey());
    m_binder->SetEditor(boost::make_shared<Link>(*this));
}

ViewKey EditorViewHost::GetViewKey() const
{
    return m_binder ? m_binder->GetViewKey() : ViewKeys::kNone;
}

bool EditorViewHost::SetUpViewPort()
{
    if (m_ready)
        return true;
    // Set up on first use and not at creation. A failure leaves m_ready false, so the next paint
    // tries again.
    m_ready = GlViewSupport::SetUp(m_view, *m_viewPort, WorldBox());
    return m_ready;
}

void EditorViewHost::OnPaint(wxPaintEvent&)
{
    // The paint DC is needed even when nothing can be drawn: without it the system would regard
    // the area as still unpainted and keep sending paint events.
    wxPaintDC dc(m_view);
    if (SetUpViewPort())
        PaintView();
}

void EditorViewHost::PaintView()
{
    if (!m_ready || !m_viewPort->BindRendContext())
        return;
    m_viewPort->ClearScreen();
    // Every frame from plain drawing: no raster operation or stipple that the last one left.
    m_viewPort->SetROP(ROP_NORMAL);
    m_viewPort->SetLineStipple(false, 1, 0xFFFF);
    m_viewPort->SetLineWidth(1);
    // The order gives the layers: the content, the editor action's preview, what PaintOverAction
    // adds, and on top the host's own zoom.
    PaintContent();
    if (boost::shared_ptr<IAction> const action = CurrentEditor().GetActionObject())
        action->DrawBeforeFinish();
    PaintOverAction();
    if (m_viewAction)
        m_viewAction->DrawBeforeFinish();
    m_viewPort->SwapBuffers();
}

void EditorViewHost::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Until the viewport is set up there is nothing to adapt.
    if (!m_ready)
        return;
    GlViewSupport::FollowSize(m_view, *m_viewPort, WorldBox());
    Redraw();
}

void EditorViewHost::OnPrompt(QvMessageEvent& event)
{
    ShowPrompt(static_cast<int>(event.GetWParam()));
}

void EditorViewHost::ShowPrompt(int id)
{
    m_promptId = id;
    m_promptText = GlViewSupport::ShowPrompt(m_mainFrame, id, PromptAddition(id));
}

void EditorViewHost::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events travel up from child windows, so one that is not about the canvas itself must
    // not tear the host down.
    if (event.GetEventObject() != m_view)
        return;
    // The hook runs while m_view and the view key are still valid; the pointer is cleared last.
    // From then on Redraw, ZoomAll and the destructor's unbinding see null and skip the window.
    ViewDestroyed();
    // The binder drops the view's commands too; doing it here keeps it so whatever handler
    // runs first.
    CommandManager::GetInstance()->PurgeView(GetViewKey());
    ViewportKeys::Unregister(m_viewPort);
    m_view = nullptr;
    m_ready = false;
}

void EditorViewHost::AfterSwitch()
{
    // The prompt shown last belonged to the view control, so the current editor has to show its
    // own again.
    CurrentEditor().DisplayPromptMessage();
    Redraw();
}

void EditorViewHost::NoteChange(bool always)
{
    const boost::shared_ptr<CommandList> mine =
        CommandManager::GetInstance()->GetUndoCommands()->GetCommandByView(GetViewKey());
    const size_t count = mine ? mine->size() : 0;
    // A change is recognized by the number of undoable commands of this view: going from 3 to 4
    // reports once, and the next mouse move finds 4 again and stays quiet. Undo and redo pass
    // `always` and report whatever the count says; the count is stored then too, so the following
    // event does not report the same change again.
    const bool changed = always || count != m_commandCount;
    m_commandCount = count;
    if (changed && m_changed)
        m_changed();
}

void EditorViewHost::Redraw()
{
    // Only marks the window for repainting, so several calls during one event lead to a single
    // paint.
    if (m_view)
        m_view->Refresh(false);
}

int EditorViewHost::Press(int (IInteract::*handler)(double&, double&), double& x, double& y)
{
    return (CurrentEditor().*handler)(x, y);
}

void EditorViewHost::RightButtonUp(double& x, double& y)
{
    CurrentEditor().RButtonUp(x, y);
}

// ---- undo and redo ----------------------------------------------------------------------

bool EditorViewHost::UndoRedo(bool undo)
{
    const ViewKey key = GetViewKey();
    // The name has to be read before the step is taken, because afterwards another command is the
    // newest one. AfterUndoRedo receives the editor whose command was undone or redone.
    std::string const editor = ViewCommands::NewestEditorName(key, undo);
    if (!(undo ? ViewCommands::UndoNewest(key) : ViewCommands::RedoNewest(key)))
        return false;
    AfterUndoRedo(editor);
    NoteChange(true);
    Redraw();
    return true;
}

bool EditorViewHost::Undo()
{
    return UndoRedo(true);
}

bool EditorViewHost::Redo()
{
    return UndoRedo(false);
}

bool EditorViewHost::CanUndo() const
{
    return ViewCommands::HasNewest(GetViewKey(), true);
}

bool EditorViewHost::CanRedo() const
{
    return ViewCommands::HasNewest(GetViewKey(), false);
}

// ---- view control -------------------------------------------------------------------------

void EditorViewHost::ZoomAll()
{
    // Can be called before the first paint, so it sets up the viewport itself, whereas ZoomAt and
    // Pan simply return when it is not ready.
    if (!m_view || !SetUpViewPort())
        return;
    GlViewSupport::FitBox(m_view, *m_viewPort, WorldBox());
    Redraw();
}

void EditorViewHost::ZoomAt(double factor, const wxPoint& pixel)
{
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!m_ready || !(factor > 0))
        return;
    double width = 0, cw = 0, ch = 0, left = 0, bottom = 0;
    m_viewPort->GetDrawingArea(width, cw, ch, left, bottom);
    // A factor above 1 zooms in: a width of 200 with factor 1.25 gives 160, and the viewport is
    // scaled by 0.8 around the pixel. The clamp stops at the limits: a width of 0.001 with factor
    // 2 would give 0.0005, is held at 0.001 and so changes nothing.
    const double wanted = std::clamp(width / factor, kSmallestWorldWidth, kLargestWorldWidth);
    if (!(width > 0) || wanted == width)
        return;
    m_viewPort->ZoomViewPort(wanted / width, pixel.x, pixel.y);
    Redraw();
}

void EditorViewHost::Pan(const wxPoint& offset)
{
    if (!m_ready)
        return;
    m_viewPort->PanViewPort(offset.x, offset.y);
    Redraw();
}

void EditorViewHost::DragTo(double x, double y)
{
    // The pressed world point goes back under the cursor.
    double width = 0, cw = 0, ch = 0, left = 0, bottom = 0;
    m_viewPort->GetDrawingArea(width, cw, ch, left, bottom);
    // With the left edge at 100 and the press at x = 130, a move to 140 shifts the edge to 90,
    // which puts 130 under the cursor again. The anchor therefore stays as it is for the whole
    // drag. m_dragFrom must be set when this is called.
    m_viewPort->SetLeftBottomPt(left - (x - m_dragFrom->first), bottom - (y - m_dragFrom->second));
    Redraw();
}

void EditorViewHost::StartZoomWindow(bool zoomIn)
{
    // At most one view control is in force, so the previous one ends before the next begins.
    EndViewControl();
    const int type = zoomIn ? ZoomInAction::kActionType : ZoomOutAction::kActionType;
    // The derived view may let its editor run the zoom as an ordinary action; only when it
    // declines does the host run one of its own, on top of the editor.
    if (StartEditorZoom(type)) {
        AfterSwitch();
        return;
    }
    if (zoomIn)
        m_viewAction = boost::make_shared<ZoomInAction>(m_viewPort);
    else
        m_viewAction = boost::make_shared<ZoomOutAction>(m_viewPort);
    int prompt = -1;
    m_viewAction->GetPromptMessage(prompt);
    ShowPrompt(prompt);
    Redraw();
}

void EditorViewHost::StartViewOffset()
{
    EndViewControl();
    m_viewOffset = true;
    // The command's id doubles as the id of its prompt.
    ShowPrompt(ViewOffsetCommand);
    Redraw();
}

void EditorViewHost::EndViewControl()
{
    // Noted before the reset, so that the editor's prompt is shown again only when a view control
    // really ended. Callers can thus call this without checking first.
    const bool was = m_viewAction || m_viewOffset;
    m_viewAction.reset();
    m_viewOffset = false;
    m_dragFrom.reset();
    if (was)
        AfterSwitch();
}

bool EditorViewHost::Escape()
{
    BackToSelection();
    return true;
}

void EditorViewHost::OnWheel(wxMouseEvent& event)
{
    // A wheel that reports no step size is counted with 120 per notch, which also avoids a
    // division by zero.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const double notches = static_cast<double>(event.GetWheelRotation()) / delta;
    // Notches become a power, so equal turns forth and back cancel out: a rotation of -240 at 120
    // per notch gives -2, the inverse of +2. Finer wheels give fractions, such as 30 for a quarter
    // notch. Sideways scrolling is ignored.
    if (notches != 0 && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
        ZoomAt(std::pow(WheelFactor, notches), event.GetPosition());
}

void EditorViewHost::OnMiddleDown(wxMouseEvent& event)
{
    event.Skip();
    m_middleFrom = event.GetPosition();
    // With the mouse captured, the pan goes on when the pointer leaves the view, and the button's
    // release is still received.
    if (m_view && !m_view->HasCapture())
        m_view->CaptureMouse();
}

void EditorViewHost::OnMiddleUp(wxMouseEvent& event)
{
    event.Skip();
    m_middleFrom.reset();
    if (m_view && m_view->HasCapture())
        m_view->ReleaseMouse();
}

void EditorViewHost::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // The button state is checked too, so a release that was not received does not leave the view
    // following the pointer.
    if (!m_middleFrom || !event.MiddleIsDown())
        return;
    const wxPoint now = event.GetPosition();
    Pan(now - *m_middleFrom);
    // Pan takes the step since the last event, so the starting pixel moves along. Keeping the
    // first one would add the earlier steps again each time.
    m_middleFrom = now;
}

void EditorViewHost::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so only the drag is ended and nothing is released.
    m_middleFrom.reset();
}

void EditorViewHost::OnKeyDown(wxKeyEvent& event)
{
    // Modifiers are compared for equality, so Ctrl+Alt+Z is not taken as undo. The undo and redo
    // keys are used up here even when there is nothing to undo; other keys are skipped on.
    if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'Z') {
        Undo();
        return;
    }
    if ((event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'Y') ||
        (event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT) && event.GetKeyCode() == 'Z')) {
        Redo();
        return;
    }
    event.Skip();
}

// ---- menu commands ------------------------------------------------------------------------

bool EditorViewHost::RunCommand(int id)
{
    // The result says whether the command belongs to this view, not whether it had an effect: an
    // undo with an empty history still returns true and the event goes no further.
    switch (id) {
    case wxID_UNDO:
    case UndoCommand: Undo(); return true;
    case wxID_REDO:
    case RedoCommand: Redo(); return true;
    case ZoomAllCommand: ZoomAll(); return true;
    case ZoomInCommand: StartZoomWindow(true); return true;
    case ZoomOutCommand: StartZoomWindow(false); return true;
    case ViewOffsetCommand: StartViewOffset(); return true;
    default: break;
    }
    // The id carries both editor and action: 42005 is 2005 above the first id, which gives range 2
    // (Layout) and action 5.
    const std::optional<EditorKind> editor = EditorCommandIds::Editor(id);
    if (!editor)
        return false;
    const int action = EditorCommandIds::ActionId(id);
    // There are three answers: none means this view does not know the command and lets it pass on,
    // false means it is known but cannot start now and is used up, and true starts it.
    const std::optional<bool> can = CanStartEditorCommand(*editor, action);
    if (!can)
        return false;
    if (*can) {
        // View control has to end first, or it would keep taking the input meant for the new
        // action.
        EndViewControl();
        StartEditorCommand(*editor, action);
    }
    return true;
}

std::optional<bool> EditorViewHost::IsCommandEnabled(int id) const
{
    switch (id) {
    case wxID_UNDO:
    case UndoCommand: return CanUndo();
    case wxID_REDO:
    case RedoCommand: return CanRedo();
    case ZoomAllCommand:
    case ZoomInCommand:
    case ZoomOutCommand:
    // These need only a canvas; they stay enabled before the viewport is set up.
    case ViewOffsetCommand: return m_view != nullptr;
    default: break;
    }
    const std::optional<EditorKind> editor = EditorCommandIds::Editor(id);
    if (!editor)
        return std::nullopt;
    return CanStartEditorCommand(*editor, EditorCommandIds::ActionId(id));
}

void EditorViewHost::BindCommands(wxEvtHandler* target)
{
    if (!target)
        return;
    // Bound without an id, so these handlers receive every menu and update event that reaches the
    // target. Each pair needs an UnbindCommands with the same target before the host is destroyed.
    target->Bind(wxEVT_MENU, &EditorViewHost::OnMenu, this);
    target->Bind(wxEVT_UPDATE_UI, &EditorViewHost::OnUpdateUI, this);
}

void EditorViewHost::UnbindCommands(wxEvtHandler* target)
{
    if (!target)
        return;
    target->Unbind(wxEVT_MENU, &EditorViewHost::OnMenu, this);
    target->Unbind(wxEVT_UPDATE_UI, &EditorViewHost::OnUpdateUI, this);
}

void EditorViewHost::OnMenu(wxCommandEvent& event)
{
    // Skipping lets the event travel on to the handlers that know the command, such as the
    // frame's.
    if (!RunCommand(event.GetId()))
        event.Skip();
}

void EditorViewHost::OnUpdateUI(wxUpdateUIEvent& event)
{
    // An id without an answer is skipped and not disabled, so that its real owner can still set
    // the state.
    if (const std::optional<bool> enabled = IsCommandEnabled(event.GetId()))
        event.Enable(*enabled);
    else
        event.Skip();
}

} // namespace Quorvant
