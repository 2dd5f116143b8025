#pragma once
// What a program of the test build lets its process tests see and steer through its
// environment; a release build ignores both variables.
//   QV_MESSAGE_TRACE=<file>   each record the program handles from another program is
//                             appended to the file as "<code> <argument>\n";
//   QV_BOX_ANSWERS=<id,...>   the program's first message boxes are answered with these
//                             button ids, in order, without showing.
#include "utility/WndMsg.h"

namespace Quorvant::Programs {

class TestSeams {
public:
    // True in the test build.
    static bool Enabled();
    static void TraceMessage(const WndMsg& message);
    // Queues the answers of QV_BOX_ANSWERS (once per process).
    static void QueueBoxAnswers();
};

} // namespace Quorvant::Programs
