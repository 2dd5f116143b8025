#include "uilib/DummyAction.h"

#include "geometrybase/CursorDrawer.h"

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
    CursorDrawer::DrawDefaultCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
