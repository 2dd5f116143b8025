/*
 * Sets up the idle action with its viewport and prompt id; drawing only forwards to the cursor
 * drawer, which accepts an empty viewport.
 */
#include "uilib/DummyAction.h"

#include "uilib/CursorDrawerStub.h"

namespace Quorvant {

DummyAction::DummyAction(boost::shared_ptr<GlViewPort> drawer)
{
    m_pDrawer = std::move(drawer);
    m_iPromptID = kPromptId;
}

int DummyAction::GetActionType() const
{
    return kActionType;
}

int DummyAction::DrawBeforeFinish()
{
    Stub::CursorDrawer::DrawDefaultCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
