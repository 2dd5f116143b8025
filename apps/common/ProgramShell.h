#pragma once
// What every program of the suite does around its own start-up: the resource module is
// loaded by name, and a program started with QV_AUTOCLOSE_MS in its environment closes its
// main window after that many milliseconds (used by the smoke tests).
#include "utility/ResourceModule.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdlib>

namespace Quorvant::Programs {

inline bool LoadResources()
{
    return ResourceModule::Load();
}

inline void ArmAutoClose(wxFrame* frame)
{
    const char* ms = std::getenv("QV_AUTOCLOSE_MS");
    if (!ms || !*ms)
        return;
    auto* timer = new wxTimer(frame);
    frame->Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(true); }, timer->GetId());
    timer->StartOnce(std::atoi(ms));
}

} // namespace Quorvant::Programs
