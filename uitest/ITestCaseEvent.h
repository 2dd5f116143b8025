#pragma once
#include "uitest/TestCaseEventCategory.h"
#include "uitest/TestCaseEventType.h"

#include <string>

namespace Quorvant {

// Base of every recorded event. The comment is a sentence for the reader of a test script;
// the replay ignores it. Events are fixed at construction except for their comment.
class ITestCaseEvent {
public:
    virtual ~ITestCaseEvent();

    virtual TestCaseEventCategory GetCategory() const = 0;
    virtual TestCaseEventType GetType() const = 0;

    const std::string& GetComment() const { return m_comment; }
    void SetComment(const std::string& comment) { m_comment = comment; }

protected:
    ITestCaseEvent() = default;
    ITestCaseEvent(const ITestCaseEvent&) = default;
    ITestCaseEvent& operator=(const ITestCaseEvent&) = default;

private:
    std::string m_comment;
};

} // namespace Quorvant
