#pragma once
// The timer of the cutting simulation: a repeating timer of the UI thread that calls
// CutNodeSimulator::TimerFunc on every tick. The wx layer gives one over wxTimer; tests give
// one that records its intervals and ticks by hand.
namespace Quorvant {

class ISimulationTimer {
public:
    virtual ~ISimulationTimer() = default;

    // (Re)starts the timer with the interval in milliseconds.
    virtual void Start(int milliseconds) = 0;
    // Stops it; a stopped timer may be stopped again.
    virtual void Stop() = 0;
};

} // namespace Quorvant
