#pragma once
// Entries of the event log in order. Copies share the entries.
#include "basedata/LogMessage.h"

#include <vector>

namespace Quorvant {

class LogMessageList;
using LogMessageListPtr = boost::shared_ptr<LogMessageList>;

class LogMessageList : public std::vector<LogMessagePtr> {
public:
    using std::vector<LogMessagePtr>::vector;

    // A new list of the entries whose task name equals the text exactly (letter case counts),
    // in list order; an empty list, never an empty pointer, when none has it.
    LogMessageListPtr GetLogMsgByTaskName(const std::string& taskName) const;
};

} // namespace Quorvant
