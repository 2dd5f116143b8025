#pragma once
// What a program of the test build lets its process tests see and steer through its
// environment; a release build ignores these variables.
//   QV_MESSAGE_TRACE=<file>   each record the program handles from another program is
//                             appended to the file as "<code> <argument>\n";
//   QV_BOX_ANSWERS=<id,...>   the program's first message boxes are answered with these
//                             button ids, in order, without showing;
//   QV_CNC_ENDPOINT=<url>     the main program sends NC files to the controller at this
//                             endpoint in place of its fixed one (a test's controller on a
//                             free port);
//   QV_START_THROWS=1         the program's start throws an exception before anything else
//                             (what a fault in the start does).
#include "utility/WndMsg.h"

namespace Quorvant::Programs {

class TestSeams {
public:
    // True in the test build.
    static bool Enabled();
    static void TraceMessage(const WndMsg& message);
    // Queues the answers of QV_BOX_ANSWERS (once per process).
    static void QueueBoxAnswers();
    // QV_CNC_ENDPOINT's value; null when it is not set or in a release build.
    static const char* ControllerEndpoint();
    // Throws std::runtime_error when QV_START_THROWS is set.
    static void ThrowAtStartIfAsked();
};

} // namespace Quorvant::Programs
