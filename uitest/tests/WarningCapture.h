/*
 * Collects warnings in memory while a test runs, so that their texts can be compared with what
 * WarningText gives for the expected codes.
 */
#pragma once
// Records the warnings shown while the object lives.
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class WarningCapture {
public:
    WarningCapture()
        : m_sink(MakeSink())
        , m_scope(m_sink)
    {
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_sink->Messages())
            texts.push_back(message.text);
        return texts;
    }

private:
    static std::shared_ptr<HeadlessMessageSink> MakeSink()
    {
        auto sink = std::make_shared<HeadlessMessageSink>();
        sink->SetEchoToStderr(false);
        return sink;
    }

    // Must stay declared before m_scope, which is constructed from it and, being destroyed first,
    // ends while the sink still exists.
    std::shared_ptr<HeadlessMessageSink> m_sink;
    ScopedMessageSink m_scope;
};

inline std::string WarningText(const std::string& code)
{
    return DebugWarner::Text(code);
}

} // namespace Quorvant::Testing
