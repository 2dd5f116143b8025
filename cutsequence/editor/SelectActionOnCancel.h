#pragma once
// Leaving a sequence action with the cancel key (Esc): the sheet view goes back to its
// placement-or-loop selection (14997 with 3) and a new select action over the same layout
// data, list, configuration and viewport becomes the next action. Other keys do nothing.
// LeaveToSelection<Base> gives an action of the base that OnKeyDown.
#include "cutsequence/editor/CutSequenceActionBase.h"

namespace Quorvant {

// The select action for the cancel key, after the post; null for any other key.
boost::shared_ptr<IAction> SelectActionOnCancel(const CutSequenceActionBase& action,
                                                const boost::shared_ptr<GlViewPort>& viewPort, unsigned key);

template <class Base>
class LeaveToSelection : public Base {
public:
    using Base::Base;

    int OnKeyDown(unsigned nChar, unsigned, unsigned) override
    {
        if (boost::shared_ptr<IAction> next = SelectActionOnCancel(*this, this->m_pDrawer, nChar))
            this->m_pNextAction = next;
        return 1;
    }
};

} // namespace Quorvant
