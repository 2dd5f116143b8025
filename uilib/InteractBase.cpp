/*
 * Default handlers that answer 1 to every mouse and key event and leave the coordinates unchanged,
 * so a subclass overrides only the events it needs.
 */
#include "uilib/InteractBase.h"

namespace Quorvant {

int InteractBase::LButtonDown(double&, double&) { return 1; }
int InteractBase::LButtonUp(double&, double&) { return 1; }
int InteractBase::LButtonDBClk(double&, double&) { return 1; }
int InteractBase::RButtonUp(double&, double&) { return 1; }
int InteractBase::MovePoint(double&, double&) { return 1; }
int InteractBase::OnKeyDown(unsigned, unsigned, unsigned) { return 1; }
int InteractBase::OnKeyUp(unsigned, unsigned, unsigned) { return 1; }

} // namespace Quorvant
