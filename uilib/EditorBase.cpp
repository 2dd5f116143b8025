/*
 * Holds an editor's current action and swaps it for the successor the action names. Each routed
 * event runs the handler, then AdoptNextAction, then DisplayPromptMessage, so the prompt comes
 * from the new action.
 */
#include "uilib/EditorBase.h"

#include "uilib/DummyAction.h"
#include "uilib/PromptTarget.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

EditorBase::EditorBase() = default;

EditorBase::~EditorBase() = default;

boost::shared_ptr<IAction> EditorBase::GetActionObject()
{
    return m_pAction;
}

void EditorBase::SetDummyAction()
{
    m_pAction = boost::make_shared<DummyAction>(m_pDrawer);
}

boost::shared_ptr<GlViewPort> EditorBase::GetDrawer()
{
    return m_pDrawer;
}

void EditorBase::DisplayPromptMessage()
{
    if (!m_pAction)
        return;
    // This -1 is what reaches the prompt target if the action leaves the id unset.
    int id = -1;
    m_pAction->GetPromptMessage(id);
    PromptTarget::Current()->ShowPrompt(m_pDrawer, id);
}

void EditorBase::UpdateActionForUndoRedo()
{
    if (m_pAction)
        m_pAction->UpdateForUndoRedo();
}

std::string EditorBase::GetEditorName()
{
    return {};
}

void EditorBase::AdoptNextAction()
{
    if (!m_pAction)
        return;
    boost::shared_ptr<IAction> next = m_pAction->GetNextAction();
    if (next)
        m_pAction = std::move(next);
}

} // namespace Quorvant
