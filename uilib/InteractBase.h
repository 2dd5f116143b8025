#pragma once
#include "uilib/IInteract.h"

namespace Quorvant {

// Handlers that do nothing and answer 1: actions and editors inherit them for every event
// that they do not handle.
class InteractBase : public virtual IInteract {
public:
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int LButtonDBClk(double& x, double& y) override;
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
};

} // namespace Quorvant
