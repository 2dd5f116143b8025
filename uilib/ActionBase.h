#pragma once
#include "uilib/IAction.h"
#include "uilib/InteractBase.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;
class Point2DList;

// The common part of every action: the points entered so far, the viewport, the successor
// and the prompt. Copies share the point list, the viewport and the successor.
class ActionBase : public virtual IAction, public InteractBase {
public:
    ActionBase();
    ActionBase(const ActionBase&) = default;
    ActionBase& operator=(const ActionBase&) = default;
    ~ActionBase() override;

    boost::shared_ptr<Point2D> GetFstInput() override;
    void GetPromptMessage(int& id) const override;
    boost::shared_ptr<IAction> GetNextAction() override;
    // Nothing to refresh.
    void UpdateForUndoRedo() override;
    // False: the editor may use the right button.
    bool IsProcessRightClickEvent() const override;

protected:
    // The points that the user has entered so far; subclasses append to it. Never null.
    boost::shared_ptr<Point2DList> m_pInputPoints;
    // The viewport of the view; every subclass constructor sets it.
    boost::shared_ptr<GlViewPort> m_pDrawer;
    // The successor, picked up by the editor after the event that stored it.
    boost::shared_ptr<IAction> m_pNextAction;
    // The string-table id of the prompt; -1 until set.
    int m_iPromptID = -1;
};

} // namespace Quorvant
