#pragma once
// One entry of the event log: when, how grave, which activity wrote it, and what it says.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

// The level of an entry; its text is string 11600, 11601 or 11602 in the current language.
// An entry read back from a log of another language has no level (0).
enum tagLogMsgLevel : int {
    LOG_MSG_NONE = 0,
    LOG_MSG_INFO = 1,
    LOG_MSG_WARNING = 2,
    LOG_MSG_ERROR = 3,
};

class LogMessage {
public:
    // Empty texts, stamp 0 and no level.
    LogMessage() = default;
    LogMessage(int64_t timeStamp, tagLogMsgLevel level, std::string taskName, std::string content)
        : m_timeStamp(timeStamp), m_level(level), m_taskName(std::move(taskName)), m_content(std::move(content))
    {
    }

    // Seconds since 1970-01-01.
    void SetTimeStamp(int64_t timeStamp) { m_timeStamp = timeStamp; }
    int64_t GetTimeStamp() const { return m_timeStamp; }
    void SetMsgLevel(tagLogMsgLevel level) { m_level = level; }
    tagLogMsgLevel GetMsgLevel() const { return m_level; }
    // A free text chosen by the writer: the activity that wrote the entry.
    void SetTaskName(const std::string& taskName) { m_taskName = taskName; }
    const std::string& GetTaskName() const { return m_taskName; }
    void SetMsgContent(const std::string& content) { m_content = content; }
    const std::string& GetMsgContent() const { return m_content; }

private:
    int64_t m_timeStamp = 0;
    tagLogMsgLevel m_level = LOG_MSG_NONE;
    std::string m_taskName;
    std::string m_content;
};

using LogMessagePtr = boost::shared_ptr<LogMessage>;

} // namespace Quorvant
