#include "uitest/ui/WxReplayPoster.h"

#include <wx/app.h>
#include <wx/window.h>

#include <memory>

namespace Quorvant {

wxDEFINE_EVENT(wxEVT_QV_REPLAY, wxThreadEvent);

boost::shared_ptr<ITestCaseEvent> GetReplayEvent(const wxThreadEvent& message)
{
    if (message.GetId() != ReplayMsg_Event)
        return {};
    return message.GetPayload<boost::shared_ptr<ITestCaseEvent>>();
}

WxReplayPoster::WxReplayPoster(wxEvtHandler* handler)
    : m_handler(handler)
{
}

void WxReplayPoster::Post(ReplayMessage message, boost::shared_ptr<ITestCaseEvent> event)
{
    auto* threadEvent = new wxThreadEvent(wxEVT_QV_REPLAY, message);
    if (message == ReplayMsg_Event)
        threadEvent->SetPayload(event);
    if (m_handler) {
        wxQueueEvent(m_handler, threadEvent);
        return;
    }
    wxAppConsole* app = wxAppConsole::GetInstance();
    auto* guiApp = dynamic_cast<wxApp*>(app);
    std::shared_ptr<wxThreadEvent> owned(threadEvent);
    if (!guiApp)
        return; // no UI to deliver to
    // The top window is looked up on the UI thread, where the window list may be read.
    guiApp->CallAfter([owned] {
        if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
            top->GetEventHandler()->ProcessEvent(*owned);
    });
}

} // namespace Quorvant
