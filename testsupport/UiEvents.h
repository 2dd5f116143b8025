#pragma once
// Window tests: waiting for what the last requests caused, without fixed pauses.
#include <chrono>

namespace Quorvant::Testing {

// Makes the X server handle every request sent so far (and the events of simulated input
// that it generates), then runs the event loop until neither the window system nor the event
// loop has anything left for `quiet`, or until `most` has passed.
void DrainEvents(std::chrono::milliseconds most, std::chrono::milliseconds quiet = std::chrono::milliseconds(40));

// Call before simulating the press of a pointer button. A press where the one before was is a
// double click for the toolkit when it comes within the double-click time. Waits end sooner
// than the fixed pauses (`most` of DrainEvents) they replace, so such a press is held back as
// long as those pauses would have kept it apart from the one before (up to past the
// double-click time): the toolkit tells single and double clicks apart as it did.
void BeforePress();

} // namespace Quorvant::Testing
