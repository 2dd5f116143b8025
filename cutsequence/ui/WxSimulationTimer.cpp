/*
 * Forwards each timer tick to the simulator's static TimerFunc.
 */
#include "cutsequence/ui/WxSimulationTimer.h"

#include "cutsequence/CutNodeSimulator.h"

namespace Quorvant {

void WxSimulationTimer::Ticker::Notify()
{
    CutNodeSimulator::TimerFunc();
}

} // namespace Quorvant
