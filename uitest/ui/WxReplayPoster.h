#pragma once
#include "uitest/IReplayPoster.h"

#include <wx/event.h>

namespace Quorvant {

// The replay's messages as wxWidgets events: a wxThreadEvent of this type whose id is the
// message number (10300 to 10304); with 10300 the payload is the
// boost::shared_ptr<ITestCaseEvent> to perform or check.
wxDECLARE_EVENT(wxEVT_QV_REPLAY, wxThreadEvent);

// The event carried by a 10300 message (empty for the others).
boost::shared_ptr<ITestCaseEvent> GetReplayEvent(const wxThreadEvent& message);

// Queues the replay's messages to a handler, or, when none is given, to the application's
// top window as it is when the message arrives on the UI thread. Safe on any thread.
class WxReplayPoster final : public IReplayPoster {
public:
    explicit WxReplayPoster(wxEvtHandler* handler = nullptr);
    void Post(ReplayMessage message, boost::shared_ptr<ITestCaseEvent> event) override;

private:
    wxEvtHandler* m_handler;
};

} // namespace Quorvant
