#include "utility/MessageSink.h"

#include "utility/HeadlessMessageSink.h"

#include <mutex>

namespace Quorvant {

namespace {

struct SinkState {
    std::mutex lock;
    std::shared_ptr<MessageSink> installed;
    std::shared_ptr<MessageSink> fallback = std::make_shared<HeadlessMessageSink>();
    MessageSink::EventLogHook hook;
};

// Never destroyed: warnings may come from destructors of other static objects at exit.
SinkState& State()
{
    static SinkState* state = new SinkState;
    return *state;
}

} // namespace

int MessageSink::Post(const MessageRequest& request)
{
    // The sink is called outside the lock: it may block for the user's answer.
    return Current()->Show(request);
}

std::shared_ptr<MessageSink> MessageSink::Current()
{
    SinkState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    return s.installed ? s.installed : s.fallback;
}

std::shared_ptr<MessageSink> MessageSink::Install(std::shared_ptr<MessageSink> sink)
{
    SinkState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    std::shared_ptr<MessageSink> previous = s.installed;
    s.installed = std::move(sink);
    return previous;
}

std::shared_ptr<MessageSink> MessageSink::Fallback()
{
    return State().fallback;
}

void MessageSink::SetEventLogHook(EventLogHook hook)
{
    SinkState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    s.hook = std::move(hook);
}

void MessageSink::WriteEventLog(const std::string& text)
{
    EventLogHook hook;
    {
        SinkState& s = State();
        std::lock_guard<std::mutex> lock(s.lock);
        hook = s.hook;
    }
    if (hook)
        hook(text);
}

} // namespace Quorvant
