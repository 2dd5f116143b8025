/*
 * Passes a sheet view's mouse and key events to its one current action, m_pAction, which may be
 * empty. The action changes in two ways: SetAction puts a new simulation in its place, or a key
 * press leaves it naming a next action, which then takes over.
 */
#include "postprocessor/MacRouterEditor.h"

#include "basedata/DataText.h"
#include "postprocessor/NCSimulateAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

MacRouterEditor::MacRouterEditor(boost::shared_ptr<GlViewPort> viewPort)
{
    m_pDrawer = std::move(viewPort);
}

MacRouterEditor::~MacRouterEditor() = default;

int MacRouterEditor::SetAction(int actionType)
{
    if (actionType == MACROUTER_ACTION_NCSIMULATE)
        m_pAction = boost::make_shared<NCSimulateAction>(m_pDrawer);
    return 1;
}

std::string MacRouterEditor::GetEditorName()
{
    std::string name = DataText::TranslateString(EditorNameText);
    return name.empty() ? "NC" : name;
}

int MacRouterEditor::LButtonDown(double& x, double& y)
{
    return RouteToAction([&](IAction& action) { return action.LButtonDown(x, y); });
}

int MacRouterEditor::MovePoint(double& x, double& y)
{
    return RouteToAction([&](IAction& action) { return action.MovePoint(x, y); });
}

int MacRouterEditor::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    if (!m_pAction)
        return 1;
    // A pointer of its own keeps the action alive through its key handler even if m_pAction is
    // replaced meanwhile, and the next action is asked of the one that got the key.
    const boost::shared_ptr<IAction> action = m_pAction;
    action->OnKeyDown(nChar, nRepCnt, nFlags);
    if (boost::shared_ptr<IAction> next = action->GetNextAction())
        m_pAction = std::move(next);
    return 1;
}

int MacRouterEditor::OnKeyUp(unsigned, unsigned, unsigned)
{
    return 1;
}

} // namespace Quorvant
