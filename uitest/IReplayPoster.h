#pragma once
#include "uitest/ITestCaseEvent.h"
#include "uitest/ReplayMessage.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// Hands the replay worker's messages to the main window without waiting for it. The event
// travels with message 10300 and lives as long as the message; the other messages carry none.
class IReplayPoster {
public:
    virtual ~IReplayPoster() = default;
    // Called on the worker thread.
    virtual void Post(ReplayMessage message, boost::shared_ptr<ITestCaseEvent> event) = 0;
};

} // namespace Quorvant
