/*
 * Runs geometry editing and cut-feature editing of one part in a single view window. Two editors
 * work on the same pattern list, loop list and viewport; a mode flag decides which one
 * CurrentEditor names, and so which gets the view's events. The cut-feature editor exists only
 * while CAM data is set. Menu commands come in through StartEditorCommand, which leads to an
 * action setter or a modal reset dialog, and the setters end in AfterSwitch for prompt and
 * repaint. Live hosts are also listed in a static set, through which the property pane finds a
 * document view's key.
 */
#include "frame/ui/GeometryEditorHost.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditor.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutfeature/editor/ui/ResetCornerFeatureOnPartDlg.h"
#include "cutfeature/editor/ui/ResetLeadDataOnPartDlg.h"
#include "cutfeature/editor/ui/ResetLoopToolOnPartDlg.h"
#include "cutfeature/editor/ui/ResetMicroJointOnPartDlg.h"
#include "cutfeature/editor/ui/ResetStartCutPointOnPartDlg.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/editor/DrawAssistor.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/GeometryFeatureEditor.h"
#include "geometryfeature/editor/IGeometryFeatureAction.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "geometryfeature/editor/SelectPatternLoopAction.h"
#include "geometryfeature/editor/ui/GeometryFeaturePropertyPanelBase.h"
#include "geometryfeature/editor/ui/PatternPaneAdapter.h"
#include "geometryfeature/editor/ui/PatternPropertyPanel.h"
#include "uilib/IAction.h"

#include <boost/make_shared.hpp>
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

// Climbs the parent chain, so a window counts as inside itself and a null window is inside
// nothing.
bool IsInside(wxWindow* window, wxWindow* ancestor)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// Matches by window nesting: the host whose view window lies somewhere below the document view's
// frame supplies the key. Without a view, a frame or such a host the answer is kNone.
ViewKey KeyOfDocumentView(wxView* view)
{
    wxWindow* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return ViewKeys::kNone;
    for (GeometryEditorHost* host : Hosts()) {
        // A host can outlive its window, and GetView is then null; such a host is passed over.
        if (host->GetView() && IsInside(host->GetView(), frame))
            return host->GetViewKey();
    }
    return ViewKeys::kNone;
}

// The pane once per program, with the main frame as parent, before any editor uses it.
void CreatePaneOnce(wxFrame* mainFrame)
{
    static bool linked = false;
    // The flag is set only once GetInstance has returned a pane, so if it returns none, the next
    // host tries the linking again.
    if (PatternPropertyPanel::GetInstance(mainFrame) && !linked) {
        PatternPaneAdapter::Install();
        GeometryFeaturePropertyPanelBase::SetViewKeySource(&KeyOfDocumentView);
        linked = true;
    }
}

// A reset-on-part dialog on the CAM data set, modal; its result.
template <class Dialog>
int RunReset(wxWindow* parent, const PartCamDataPtr& camData, const EditorData& data)
{
    Dialog dialog(parent);
    dialog.Init(camData, data);
    return dialog.ShowModal();
}

} // namespace

// The order matters: the pane exists before any editor, and m_editor is made before AttachEditors,
// because CurrentEditor dereferences it. The host enters the set last, so a constructor that
// throws earlier leaves no dangling pointer there.
GeometryEditorHost::GeometryEditorHost(wxWindow* parent, wxFrame* mainFrame, PatternListPtr patterns,
                                       PatternLoopListPtr loops)
    : EditorViewHost(mainFrame)
    , m_patterns(std::move(patterns))
    , m_loops(std::move(loops))
{
    CreatePaneOnce(mainFrame);
    CreateView(parent);
    m_assistor = boost::make_shared<DrawAssistor>(GetViewPort());
    m_editor = boost::make_shared<GeometryFeatureEditor>(GetViewPort(), m_assistor);
    m_editor->SetPatternList(m_patterns);
    m_editor->SetPatLoopList(m_loops);
    AttachEditors();
    Hosts().insert(this);
}

GeometryEditorHost::~GeometryEditorHost()
{
    // Keeps KeyOfDocumentView from reaching a destroyed host.
    Hosts().erase(this);
}

void GeometryEditorHost::SetCamData(PartCamDataPtr camData, ParamConfigPtr config)
{
    // Events go back to the geometry editor before the cut-feature editor is replaced or dropped
    // below.
    LeaveCutFeatureMode();
    m_camData = std::move(camData);
    // Null CAM data takes the cut-feature editor away; the config is then ignored, and
    // SetCutFeatureAction returns false until new data is set.
    if (!m_camData) {
        m_cutEditor.reset();
        Redraw();
        return;
    }
    m_cutEditor = boost::make_shared<CutFeatureEditor>(GetViewPort());
    m_cutEditor->SetPatternList(m_patterns);
    m_cutEditor->SetPatLoopList(m_loops);
    m_cutEditor->SetLoopFeatureList(m_camData->GetLoopFeatureList());
    m_cutEditor->SetParamConfig(std::move(config));
    Redraw();
}

IEditor& GeometryEditorHost::CurrentEditor() const
{
    if (m_cutFeatureMode && m_cutEditor)
        return *m_cutEditor;
    return *m_editor;
}

Rect2D GeometryEditorHost::WorldBox() const
{
    // The whole part in view; a part without geometry shows 0 .. 100.
    Rect2D box(0, 100, 0, 100);
    if (m_patterns && !m_patterns->empty()) {
        // Even a list that isn't empty can make GetRectBox throw; the assignment then never
        // happens and 0 .. 100 stays.
        try {
            box = m_patterns->GetRectBox();
        } catch (std::out_of_range const&) {
        }
    }
    return box;
}

void GeometryEditorHost::PaintContent()
{
    PatternLoopDrawer loops(GetViewPort());
    if (m_loops) {
        loops.DrawPatternLoopList(m_loops, Matrix2D());
        loops.FlagOpenPatternLoops(m_loops);
    }
    // Depends on the CAM data and not on the mode, so cut features stay visible during geometry
    // editing too.
    if (m_camData && m_camData->GetLoopFeatureList()) {
        PatternLoopCutFeatureDrawer features(GetViewPort());
        for (PatternLoopCutFeaturePtr const& feature : *m_camData->GetLoopFeatureList())
            features.DrawLoopFeature(feature);
    }
}

void GeometryEditorHost::PaintOverAction()
{
    if (!m_cutFeatureMode)
        m_assistor->DrawAssistInfo();
}

void GeometryEditorHost::LeaveCutFeatureMode()
{
    // Only the flag falls; the cut-feature editor and its action are left as they are.
    m_cutFeatureMode = false;
}

void GeometryEditorHost::SetDrawAction(int id)
{
    // Must come before AfterSwitch, which shows the current action's prompt and so needs
    // CurrentEditor to name the geometry editor already.
    LeaveCutFeatureMode();
    m_editor->SetDrawAction(id);
    AfterSwitch();
}

void GeometryEditorHost::SetEditAction(int id)
{
    LeaveCutFeatureMode();
    m_editor->SetEditAction(id);
    AfterSwitch();
}

void GeometryEditorHost::SetViewAction(int id)
{
    LeaveCutFeatureMode();
    m_editor->SetViewAction(id);
    AfterSwitch();
}

bool GeometryEditorHost::SetCutFeatureAction(int id)
{
    // Without CAM data there is no such editor; the mode and the running geometry action stay
    // untouched.
    if (!m_cutEditor)
        return false;
    m_cutEditor->SetAction(id);
    m_cutFeatureMode = true;
    AfterSwitch();
    return true;
}

void GeometryEditorHost::ShowLoop(IPatternLoopPtr loop)
{
    LeaveCutFeatureMode();
    auto show = boost::make_shared<SelectPatternLoopAction>(m_loops, GetViewPort());
    // The loop is selected before the editor receives the action, so the first repaint already has
    // it.
    show->SelectLoop(std::move(loop));
    m_editor->SetAction(show);
    AfterSwitch();
}

// Returns 0 when no dialog was opened (no CAM data or an unknown id), otherwise the dialog's own
// result.
int GeometryEditorHost::OpenResetDialog(int which)
{
    if (!m_camData)
        return 0;
    // Carries the cut-feature editor's name, the same one AfterUndoRedo compares with to choose
    // the editor to update.
    const EditorData data(GetViewKey(), m_cutEditor ? m_cutEditor->GetEditorName() : std::string());
    int result = 0;
    switch (which) {
    case ResetCornerAction: result = RunReset<ResetCornerFeatureOnPartDlg>(MainFrame(), m_camData, data); break;
    case ResetLeadAction: result = RunReset<ResetLeadDataOnPartDlg>(MainFrame(), m_camData, data); break;
    case ResetToolAction: result = RunReset<ResetLoopToolOnPartDlg>(MainFrame(), m_camData, data); break;
    case ResetMicroJointAction: result = RunReset<ResetMicroJointOnPartDlg>(MainFrame(), m_camData, data); break;
    case ResetStartCutPointAction:
        result = RunReset<ResetStartCutPointOnPartDlg>(MainFrame(), m_camData, data);
        break;
    default: return 0;
    }
    // A result of 1 reports a change in any case; after other results the handler is told only if
    // the view's commands changed.
    NoteChange(result == 1);
    Redraw();
    return result;
}

// None means the editor kind isn't handled here, while false means a known kind whose action can't
// start now.
std::optional<bool> GeometryEditorHost::CanStartEditorCommand(EditorKind editor, int actionId) const
{
    switch (editor) {
    case EditorKind::Geometry:
        return actionId != EDIT_SELECT_LOOP &&
               (GeometryActionTable::FindDrawRow(actionId) || GeometryActionTable::FindEditRow(actionId));
    case EditorKind::CutFeature:
        // The range test relies on the reset ids being consecutive; a new one needs a case in
        // OpenResetDialog as well. The dialogs need just the CAM data, not a row in the action
        // table.
        if (actionId >= ResetCornerAction && actionId <= ResetStartCutPointAction)
            return m_camData != nullptr;
        return m_cutEditor && CutFeatureActionTable::FindRow(actionId);
    default: return std::nullopt;
    }
}

bool GeometryEditorHost::StartEditorCommand(EditorKind editor, int actionId)
{
    if (editor == EditorKind::Geometry) {
        // The draw table is asked first, so an id found in both tables would start as a draw
        // action.
        if (GeometryActionTable::FindDrawRow(actionId))
            SetDrawAction(actionId);
        else
            SetEditAction(actionId);
        return true;
    }
    // A reset dialog runs without changing the mode or the current action; any result but 0 counts
    // as started.
    if (actionId >= ResetCornerAction && actionId <= ResetStartCutPointAction)
        return OpenResetDialog(actionId) != 0;
    return SetCutFeatureAction(actionId);
}

bool GeometryEditorHost::StartEditorZoom(int viewActionType)
{
    // The view action belongs to the geometry editor, which gets no events in cut-feature mode, so
    // the zoom is left to the base class.
    if (m_cutFeatureMode)
        return false;
    m_editor->SetViewAction(viewActionType);
    return true;
}

void GeometryEditorHost::BackToSelection()
{
    // A selection action already in force is kept, not replaced by a fresh one. From cut-feature
    // mode the switch always happens, since SetEditAction also leaves that mode.
    if (!m_cutFeatureMode) {
        if (boost::shared_ptr<IAction> const action = m_editor->GetActionObject())
            if (action->GetActionType() == EDIT_SELECT)
                return;
    }
    SetEditAction(EDIT_SELECT);
}

void GeometryEditorHost::AfterUndoRedo(const std::string& editorName)
{
    // Any name other than the present cut-feature editor's, also when that editor is gone, updates
    // the geometry editor.
    if (m_cutEditor && editorName == m_cutEditor->GetEditorName())
        m_cutEditor->UpdateActionForUndoRedo();
    else
        m_editor->UpdateActionForUndoRedo();
}

// Replaces the pressed point by the snap point when the geometry action allows it: with the cursor
// at (10.2, 4.9) and a snap point at (10, 5), the handler gets (10, 5). As x and y are references,
// the caller sees the snapped values too. Without a snap point, or in cut-feature mode, the raw
// point goes on.
int GeometryEditorHost::Press(int (IInteract::*handler)(double&, double&), double& x, double& y)
{
    if (!m_cutFeatureMode) {
        auto const snapping = boost::dynamic_pointer_cast<IGeometryFeatureAction>(m_editor->GetActionObject());
        if (snapping && snapping->IsDrawAssistorEnabled()) {
            if (boost::shared_ptr<Point2D> const snap = m_assistor->GetSnapPt()) {
                x = snap->X();
                y = snap->Y();
            }
        }
    }
    return EditorViewHost::Press(handler, x, y);
}

void GeometryEditorHost::RightButtonUp(double& x, double& y)
{
    CurrentEditor().RButtonUp(x, y);
    // Fetched after the editor has handled the click, since that may end or replace the action.
    // The right-click handler runs only if no action remains or the remaining one doesn't claim
    // right clicks.
    boost::shared_ptr<IAction> const action = CurrentEditor().GetActionObject();
    if ((!action || !action->IsProcessRightClickEvent()) && m_rightClick)
        m_rightClick(x, y);
}

} // namespace Quorvant
