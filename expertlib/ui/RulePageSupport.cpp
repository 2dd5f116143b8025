/*
 * Gives rule pages a shared background colour, control placement and run mode queries, through
 * static functions that keep no state.
 */
#include "expertlib/ui/RulePageSupport.h"

#include "uilib/ApplicationCore.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/DialogLook.h"

#include <wx/sizer.h>

namespace Quorvant {

namespace {

AppRunningMode RunningMode()
{
    // Without a current application core the mode counts as normal, so IsReplaying and IsRecording
    // both return false.
    const ApplicationCore* core = ApplicationCore::GetCurrent();
    return core ? core->GetAppRunningMode() : APP_RUNNING_NORMAL;
}

} // namespace

wxColour RulePageSupport::Background()
{
    return DialogLook::Background();
}

void RulePageSupport::AnchorTopLeft(QVResizablePage& page)
{
    for (wxWindow* child : page.GetChildren())
        if (child->GetId() != wxID_ANY)
            page.GetLayout().AddAnchor(child->GetId(), TOP_LEFT, TOP_LEFT);
}

void RulePageSupport::TakePlaceOf(wxWindow* control, wxWindow* placeholder)
{
    // The size, sizer item and tab position are read from the placeholder, so it has to live until
    // Destroy at the end. A placeholder outside a sizer passes on just its least size and tab
    // position.
    control->SetMinSize(placeholder->GetMinSize());
    if (wxSizer* sizer = placeholder->GetContainingSizer())
        sizer->Replace(placeholder, control);
    control->MoveAfterInTabOrder(placeholder);
    placeholder->Destroy();
}

void RulePageSupport::PlaceOver(wxWindow* page, wxWindow* frame)
{
    DialogBuilder::PlaceOver(page, frame);
}

bool RulePageSupport::IsReplaying()
{
    return RunningMode() == APP_RUNNING_REPLAYING;
}

bool RulePageSupport::IsRecording()
{
    return RunningMode() == APP_RUNNING_RECORDING;
}

} // namespace Quorvant
