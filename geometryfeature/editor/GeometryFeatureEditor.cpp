/*
 * Keeps one current action and passes mouse and key events to it, while the switching calls
 * replace that action. Each switching call hides the property pane, builds the new action from the
 * editor's present lists and viewport, and stores it in m_pAction; when nothing is built, the old
 * action stays. Edit commands can carry over the outgoing action's selection, so it is read before
 * m_pAction is overwritten. Mouse moves run a snapping step before the action sees them.
 */
#include "geometryfeature/editor/GeometryFeatureEditor.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/DrawAssistor.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/IGeometryFeatureAction.h"
#include "geometryfeature/editor/IPatternPropertyPane.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/ZoomInAction.h"
#include "uilib/ZoomOutAction.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

namespace Quorvant {
namespace {

void HidePane()
{
    PatternPaneLink::Current()->ShowPane(false, false, true);
}

} // namespace

GeometryFeatureEditor::GeometryFeatureEditor(boost::shared_ptr<GlViewPort> viewPort,
    boost::shared_ptr<DrawAssistor> assistor)
    : m_pDrawAssistor(std::move(assistor))
{
    m_pDrawer = std::move(viewPort);
    // Gives the editor a current action before the host picks one.
    SetDummyAction();
}

GeometryFeatureEditor::~GeometryFeatureEditor() = default;

void GeometryFeatureEditor::SetPatternList(PatternListPtr patterns)
{
    m_pPatList = std::move(patterns);
}

void GeometryFeatureEditor::SetPatLoopList(PatternLoopListPtr loops)
{
    m_pPatLoopList = std::move(loops);
}

void GeometryFeatureEditor::SetAction(boost::shared_ptr<IAction> action)
{
    // A null action is ignored, so m_pAction keeps the action it had.
    if (action)
        m_pAction = std::move(action);
}

int GeometryFeatureEditor::SetDrawAction(int id)
{
    HidePane();
    if (GeometryActionTable::Create const* row = GeometryActionTable::FindDrawRow(id))
        SetAction((*row)(m_pPatList, m_pPatLoopList, m_pDrawer));
    return 1;
}

int GeometryFeatureEditor::SetViewAction(int id)
{
    HidePane();
    if (id == VIEW_ZOOM_IN)
        m_pAction = boost::make_shared<ZoomInAction>(m_pDrawer);
    else if (id == VIEW_ZOOM_OUT)
        m_pAction = boost::make_shared<ZoomOutAction>(m_pDrawer);
    return 1;
}

PatternListPtr GeometryFeatureEditor::TakePreselection() const
{
    // Only a selection action can supply patterns. The result is never null, which lets
    // SetEditAction dereference it without a check.
    if (auto select = boost::dynamic_pointer_cast<SelectPatternAction>(m_pAction)) {
        if (PatternListPtr selection = select->GetSelectPats())
            return selection;
    }
    return boost::make_shared<PatternList>();
}

bool GeometryFeatureEditor::RefuseRotation(PatternList const& preselection) const
{
    // A single array anywhere in the preselection refuses the whole rotation. The loop ends there,
    // so the user gets one message however many arrays are selected.
    for (IPatternPtr const& pattern : preselection) {
        if (pattern->IsArrayPat()) {
            MessageRequest box;
            box.text = GeometryText::TranslateString(EditorText::CannotRotateArray);
            box.caption = GeometryText::TranslateString(GeometryText::ProductTitle);
            box.icon = MessageIcon::Warning;
            MessageSink::Post(box);
            return true;
        }
    }
    return false;
}

int GeometryFeatureEditor::SetEditAction(int id)
{
    HidePane();
    GeometryActionTable::EditRowData const* row = GeometryActionTable::FindEditRow(id);
    // EDIT_SELECT_LOOP is turned away even if it has a row, so the current action stays.
    if (!row || id == EDIT_SELECT_LOOP)
        return 1;
    GeometryActionTable::EditContext context{m_pPatList, m_pPatLoopList, m_pDrawer, boost::make_shared<PatternList>()};
    // EDIT_SELECT starts with the empty list made above; the other commands take the current
    // selection.
    if (id != EDIT_SELECT)
        context.preselection = TakePreselection();
    if (id == EDIT_ROTATE && RefuseRotation(*context.preselection))
        return 1;
    boost::shared_ptr<IAction> action = row->create(context);
    if (!action)
        return 1;
    if (row->actAtOnce) {
        PatternList const& pre = *context.preselection;
        // The size test comes first because front() needs a non-empty list. Explode runs at once
        // only for exactly one array or standard shape: with two patterns selected size() is 2, so
        // the action just becomes current. Delete runs at once whatever the count.
        const bool oneShapeOrArray = pre.size() == 1 && (pre.front()->IsArrayPat() || pre.front()->IsStdPat());
        if (id == EDIT_DELETE || (id == EDIT_EXPLODE && oneShapeOrArray))
            row->actAtOnce(*action, pre);
    }
    m_pAction = action;
    return 1;
}

void GeometryFeatureEditor::RunSnappingStep(double x, double y)
{
    if (!m_pDrawAssistor)
        return;
    auto geometry = boost::dynamic_pointer_cast<IGeometryFeatureAction>(m_pAction);
    if (!geometry)
        return;
    if (geometry->IsDrawAssistorEnabled()) {
        // Init runs again on each move, so a new pattern list or a changed first input is taken up
        // at the next one.
        m_pDrawAssistor->Init(m_pPatList, m_pAction->GetFstInput());
        m_pDrawAssistor->RefreshAssistor(x, y);
    } else {
        m_pDrawAssistor->Reset();
    }
}

int GeometryFeatureEditor::LButtonDown(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDown(x, y); });
}

int GeometryFeatureEditor::LButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonUp(x, y); });
}

int GeometryFeatureEditor::LButtonDBClk(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDBClk(x, y); });
}

int GeometryFeatureEditor::RButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.RButtonUp(x, y); });
}

int GeometryFeatureEditor::MovePoint(double& x, double& y)
{
    // The step takes x and y by value, so the action still receives the position that came in.
    RunSnappingStep(x, y);
    return RouteToAction([&](IAction& a) { a.MovePoint(x, y); });
}

int GeometryFeatureEditor::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    return RouteToAction([&](IAction& a) { a.OnKeyDown(nChar, nRepCnt, nFlags); });
}

int GeometryFeatureEditor::OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    return RouteToAction([&](IAction& a) { a.OnKeyUp(nChar, nRepCnt, nFlags); });
}

std::string GeometryFeatureEditor::GetEditorName()
{
    return GeometryText::TranslateString(GeometryText::EditorName);
}

} // namespace Quorvant
