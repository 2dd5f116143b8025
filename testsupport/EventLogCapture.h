#pragma once
// Tests: collects the lines written to the event log while it lives.
#include "utility/MessageSink.h"

#include <string>
#include <vector>

namespace Quorvant::Testing {

class EventLogCapture {
public:
    EventLogCapture() { MessageSink::SetEventLogHook([this](const std::string& t) { lines.push_back(t); }); }
    ~EventLogCapture() { MessageSink::SetEventLogHook(nullptr); }
    EventLogCapture(const EventLogCapture&) = delete;
    EventLogCapture& operator=(const EventLogCapture&) = delete;

    std::vector<std::string> lines;
};

} // namespace Quorvant::Testing
