/*
 * Gives actions their default behaviour, answering queries from the stored points, prompt id and
 * successor.
 */
#include "uilib/ActionBase.h"

#include "geometrybase/Point2DList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ActionBase::ActionBase()
    : m_pInputPoints(boost::make_shared<Point2DList>())
{
}

ActionBase::~ActionBase() = default;

boost::shared_ptr<Point2D> ActionBase::GetFstInput()
{
    if (!m_pInputPoints || m_pInputPoints->empty())
        return {};
    // A new point is built, so changing it leaves the list untouched.
    return boost::make_shared<Point2D>(m_pInputPoints->front());
}

void ActionBase::GetPromptMessage(int& id) const
{
    id = m_iPromptID;
}

boost::shared_ptr<IAction> ActionBase::GetNextAction()
{
    // The member is not cleared, so a repeated call returns the same successor.
    return m_pNextAction;
}

void ActionBase::UpdateForUndoRedo()
{
}

bool ActionBase::IsProcessRightClickEvent() const
{
    return false;
}

} // namespace Quorvant
