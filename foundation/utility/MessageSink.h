#pragma once
// The one place through which the process shows a message box. The default sink has no
// user interface: it records each message, writes it to standard error and hands it to the
// event-log hook. A program with a running UI installs the toolkit's sink
// ("utility/ui/WxMessageSink.h"), which shows modal boxes on the UI thread.
#include <functional>
#include <memory>
#include <string>

namespace Quorvant {

enum class MessageIcon { None, Error, Warning, Information, Question };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct MessageRequest {
    std::string text;
    // Empty: the application's name.
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;

    // A box with only the OK button tells; a box with a choice asks. A worker thread waits
    // for the answer to a question and never for a box that only tells.
    bool IsQuestion() const { return buttons != MessageButtons::Ok; }
};

class MessageSink {
public:
    // The answers, with the codes of the classic message box.
    static constexpr int AnswerOk = 1;
    static constexpr int AnswerCancel = 2;
    static constexpr int AnswerYes = 6;
    static constexpr int AnswerNo = 7;

    virtual ~MessageSink() = default;

    // Shows or records the message and returns the answer. May be called from any thread.
    virtual int Show(const MessageRequest& request) = 0;

    // Hands the message to the installed sink.
    static int Post(const MessageRequest& request);

    // The installed sink (the headless default when none is installed).
    static std::shared_ptr<MessageSink> Current();
    // Installs a sink for the whole process and returns the one it replaces; null puts the
    // headless default back.
    static std::shared_ptr<MessageSink> Install(std::shared_ptr<MessageSink> sink);
    // The headless sink of the process, in force when no other is installed.
    static std::shared_ptr<MessageSink> Fallback();

    // The event log takes the messages that no user sees. The data-model layer connects the
    // log here; until then the texts go to standard error only.
    using EventLogHook = std::function<void(const std::string& text)>;
    static void SetEventLogHook(EventLogHook hook);
    static void WriteEventLog(const std::string& text);
};

// Installs a sink for the life of the object (tests), putting the previous one back after.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(std::shared_ptr<MessageSink> sink) : m_previous(MessageSink::Install(std::move(sink))) {}
    ~ScopedMessageSink() { MessageSink::Install(m_previous); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    std::shared_ptr<MessageSink> m_previous;
};

} // namespace Quorvant
