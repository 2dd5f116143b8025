/*
 * Filters a log list by task name; the result shares its entries with the source, and null entries
 * are passed over.
 */
#include "basedata/LogMessageList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LogMessageListPtr LogMessageList::GetLogMsgByTaskName(const std::string& taskName) const
{
    auto found = boost::make_shared<LogMessageList>();
    for (const LogMessagePtr& message : *this)
        if (message && message->GetTaskName() == taskName)
            found->push_back(message);
    return found;
}

} // namespace Quorvant
