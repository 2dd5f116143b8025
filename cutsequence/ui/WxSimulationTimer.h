#pragma once
// The cutting simulation's timer over wxTimer: a repeating timer of the UI thread whose every
// tick runs CutNodeSimulator::TimerFunc from the event loop (GTK resolves 1 ms).
#include "cutsequence/ISimulationTimer.h"

#include <wx/timer.h>

namespace Quorvant {

class WxSimulationTimer : public ISimulationTimer {
public:
    WxSimulationTimer() = default;
    WxSimulationTimer(const WxSimulationTimer&) = delete;
    WxSimulationTimer& operator=(const WxSimulationTimer&) = delete;
    ~WxSimulationTimer() override { m_timer.Stop(); }

    void Start(int milliseconds) override { m_timer.Start(milliseconds, wxTIMER_CONTINUOUS); }
    void Stop() override { m_timer.Stop(); }
    bool IsRunning() const { return m_timer.IsRunning(); }
    int GetInterval() const { return m_timer.GetInterval(); }

private:
    class Ticker : public wxTimer {
    public:
        void Notify() override;
    };
    Ticker m_timer;
};

} // namespace Quorvant
