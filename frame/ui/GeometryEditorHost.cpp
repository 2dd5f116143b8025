#include "frame/ui/GeometryEditorHost.h"

#include "frame/ui/GlViewSupport.h"
#include "frame/ui/ViewCommands.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/editor/DrawAssistor.h"
#include "geometryfeature/editor/GeometryFeatureEditor.h"
#include "geometryfeature/editor/IGeometryFeatureAction.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "geometryfeature/editor/SelectPatternLoopAction.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "geometryfeature/editor/ui/GeometryFeaturePropertyPanelBase.h"
#include "geometryfeature/editor/ui/PatternPaneAdapter.h"
#include "geometryfeature/editor/ui/PatternPropertyPanel.h"
#include "uilib/CommandList.h"
#include "uilib/CommandManager.h"
#include "uilib/IAction.h"
#include "uilib/IEditor.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/ViewEventBinder.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <set>
#include <stdexcept>

namespace Quorvant {
namespace {

// Every live host, for the pane's question which view's key a document view has.
std::set<GeometryEditorHost*>& Hosts()
{
    static std::set<GeometryEditorHost*> hosts;
    return hosts;
}

bool IsInside(wxWindow* window, wxWindow* ancestor)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

ViewKey KeyOfDocumentView(wxView* view)
{
    wxWindow* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return ViewKeys::kNone;
    for (GeometryEditorHost* host : Hosts()) {
        if (host->GetView() && IsInside(host->GetView(), frame))
            return host->GetViewKey();
    }
    return ViewKeys::kNone;
}

// The pane once per program, with the main frame as parent, before any editor uses it.
void CreatePaneOnce(wxFrame* mainFrame)
{
    static bool linked = false;
    if (PatternPropertyPanel::GetInstance(mainFrame) && !linked) {
        PatternPaneAdapter::Install();
        GeometryFeaturePropertyPanelBase::SetViewKeySource(&KeyOfDocumentView);
        linked = true;
    }
}

} // namespace

// What the binder talks to: the editor, with the host's snapping of button presses, its
// right click and a repaint after every event.
class GeometryEditorHost::EditorLink : public IEditor {
public:
    explicit EditorLink(GeometryEditorHost& host) : m_host(host) {}

    int LButtonDown(double& x, double& y) override { return Press(&IInteract::LButtonDown, x, y); }
    int LButtonUp(double& x, double& y) override { return Press(&IInteract::LButtonUp, x, y); }
    int LButtonDBClk(double& x, double& y) override { return Press(&IInteract::LButtonDBClk, x, y); }
    int RButtonUp(double& x, double& y) override
    {
        Editor().RButtonUp(x, y);
        boost::shared_ptr<IAction> const action = Editor().GetActionObject();
        if (!action || !action->IsProcessRightClickEvent())
            m_host.RightClicked(x, y);
        m_host.Redraw();
        return 1;
    }
    int MovePoint(double& x, double& y) override
    {
        Editor().MovePoint(x, y);
        m_host.Redraw();
        return 1;
    }
    int OnKeyDown(unsigned c, unsigned r, unsigned f) override
    {
        Editor().OnKeyDown(c, r, f);
        m_host.Redraw();
        return 1;
    }
    int OnKeyUp(unsigned c, unsigned r, unsigned f) override
    {
        Editor().OnKeyUp(c, r, f);
        m_host.Redraw();
        return 1;
    }

    boost::shared_ptr<IAction> GetActionObject() override { return Editor().GetActionObject(); }
    void SetDummyAction() override { Editor().SetDummyAction(); }
    boost::shared_ptr<GlViewPort> GetDrawer() override { return Editor().GetDrawer(); }
    void DisplayPromptMessage() override { Editor().DisplayPromptMessage(); }
    void UpdateActionForUndoRedo() override { Editor().UpdateActionForUndoRedo(); }
    std::string GetEditorName() override { return Editor().GetEditorName(); }

private:
    GeometryFeatureEditor& Editor() { return *m_host.m_editor; }

    int Press(int (IInteract::*handler)(double&, double&), double& x, double& y)
    {
        auto const snapping = boost::dynamic_pointer_cast<IGeometryFeatureAction>(Editor().GetActionObject());
        if (snapping && snapping->IsDrawAssistorEnabled()) {
            if (boost::shared_ptr<Point2D> const snap = m_host.m_assistor->GetSnapPt()) {
                x = snap->X();
                y = snap->Y();
            }
        }
        (Editor().*handler)(x, y);
        m_host.Redraw();
        return 1;
    }

    GeometryEditorHost& m_host;
};

GeometryEditorHost::GeometryEditorHost(wxWindow* parent, wxFrame* mainFrame, PatternListPtr patterns,
    PatternLoopListPtr loops)
    : m_mainFrame(mainFrame)
    , m_patterns(std::move(patterns))
    , m_loops(std::move(loops))
    , m_viewPort(boost::make_shared<GlViewPort>())
{
    CreatePaneOnce(mainFrame);
    m_view = new wxGLCanvas(parent, GlCanvasSurface::DisplayAttributes(), wxID_ANY, wxDefaultPosition,
        wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    m_view->SetBackgroundStyle(wxBG_STYLE_PAINT);

    m_assistor = boost::make_shared<DrawAssistor>(m_viewPort);
    m_editor = boost::make_shared<GeometryFeatureEditor>(m_viewPort, m_assistor);
    m_editor->SetPatternList(m_patterns);
    m_editor->SetPatLoopList(m_loops);

    m_binder = std::make_unique<ViewEventBinder>(m_view);
    ViewportKeys::Register(m_viewPort, m_binder->GetViewKey());
    m_binder->SetEditor(boost::make_shared<EditorLink>(*this));

    m_view->Bind(wxEVT_PAINT, &GeometryEditorHost::OnPaint, this);
    m_view->Bind(wxEVT_SIZE, &GeometryEditorHost::OnSize, this);
    m_view->Bind(wxEVT_QV_MESSAGE, &GeometryEditorHost::OnPrompt, this, UiMessage::EditorPrompt);
    m_view->Bind(wxEVT_DESTROY, &GeometryEditorHost::OnDestroy, this);
    Hosts().insert(this);
}

GeometryEditorHost::~GeometryEditorHost()
{
    Hosts().erase(this);
    if (m_view) {
        m_view->Unbind(wxEVT_PAINT, &GeometryEditorHost::OnPaint, this);
        m_view->Unbind(wxEVT_SIZE, &GeometryEditorHost::OnSize, this);
        m_view->Unbind(wxEVT_QV_MESSAGE, &GeometryEditorHost::OnPrompt, this, UiMessage::EditorPrompt);
        m_view->Unbind(wxEVT_DESTROY, &GeometryEditorHost::OnDestroy, this);
    }
    m_binder.reset();
    ViewportKeys::Unregister(m_viewPort);
    m_viewPort->ReleaseResource();
}

ViewKey GeometryEditorHost::GetViewKey() const
{
    return m_binder ? m_binder->GetViewKey() : ViewKeys::kNone;
}

bool GeometryEditorHost::SetUpViewPort()
{
    if (m_ready)
        return true;
    // The whole part in view; a part without geometry shows 0 .. 100.
    Rect2D box(0, 100, 0, 100);
    if (m_patterns && !m_patterns->empty()) {
        try {
            box = m_patterns->GetRectBox();
        } catch (std::out_of_range const&) {
        }
    }
    m_ready = GlViewSupport::SetUp(m_view, *m_viewPort, box);
    return m_ready;
}

void GeometryEditorHost::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_view);
    if (SetUpViewPort())
        PaintView();
}

void GeometryEditorHost::PaintView()
{
    if (!m_ready || !m_viewPort->BindRendContext())
        return;
    m_viewPort->ClearScreen();
    PatternLoopDrawer loops(m_viewPort);
    if (m_loops) {
        loops.DrawPatternLoopList(m_loops, Matrix2D());
        loops.FlagOpenPatternLoops(m_loops);
    }
    if (boost::shared_ptr<IAction> const action = m_editor->GetActionObject())
        action->DrawBeforeFinish();
    m_assistor->DrawAssistInfo();
    m_viewPort->SwapBuffers();
}

void GeometryEditorHost::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_ready)
        return;
    GlViewSupport::FollowSize(m_view, *m_viewPort);
    Redraw();
}

void GeometryEditorHost::OnPrompt(QvMessageEvent& event)
{
    m_promptId = static_cast<int>(event.GetWParam());
    m_promptText = GlViewSupport::ShowPrompt(m_mainFrame, m_promptId);
}

void GeometryEditorHost::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_view)
        return;
    // The binder drops the view's commands too; doing it here keeps it so whatever handler
    // runs first.
    CommandManager::GetInstance()->PurgeView(GetViewKey());
    ViewportKeys::Unregister(m_viewPort);
    m_view = nullptr;
    m_ready = false;
}

void GeometryEditorHost::AfterSwitch()
{
    m_editor->DisplayPromptMessage();
    Redraw();
}

void GeometryEditorHost::SetDrawAction(int id)
{
    m_editor->SetDrawAction(id);
    AfterSwitch();
}

void GeometryEditorHost::SetEditAction(int id)
{
    m_editor->SetEditAction(id);
    AfterSwitch();
}

void GeometryEditorHost::SetViewAction(int id)
{
    m_editor->SetViewAction(id);
    AfterSwitch();
}

void GeometryEditorHost::ShowLoop(IPatternLoopPtr loop)
{
    auto show = boost::make_shared<SelectPatternLoopAction>(m_loops, m_viewPort);
    show->SelectLoop(std::move(loop));
    m_editor->SetAction(show);
    AfterSwitch();
}

bool GeometryEditorHost::Undo()
{
    if (!ViewCommands::UndoNewest(GetViewKey()))
        return false;
    m_editor->UpdateActionForUndoRedo();
    Redraw();
    return true;
}

bool GeometryEditorHost::Redo()
{
    if (!ViewCommands::RedoNewest(GetViewKey()))
        return false;
    m_editor->UpdateActionForUndoRedo();
    Redraw();
    return true;
}

void GeometryEditorHost::RightClicked(double x, double y)
{
    if (m_rightClick)
        m_rightClick(x, y);
}

void GeometryEditorHost::Redraw()
{
    if (m_view)
        m_view->Refresh(false);
}

} // namespace Quorvant
