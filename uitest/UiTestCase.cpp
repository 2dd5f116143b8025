/*
 * Gives a test case its name and event list, and makes sure that a list exists after construction.
 */
#include "uitest/UiTestCase.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ITestCaseEvent::~ITestCaseEvent() = default;

// The null test comes before the move, so the given list is either taken over or replaced.
ITestCase::ITestCase(std::string name, boost::shared_ptr<TestCaseEventList> events)
    : m_name(std::move(name))
    , m_events(events ? std::move(events) : boost::make_shared<TestCaseEventList>())
{
}

ITestCase::~ITestCase() = default;

UiTestCase::UiTestCase()
    : ITestCase(std::string(), boost::make_shared<TestCaseEventList>())
{
}

UiTestCase::UiTestCase(std::string name, boost::shared_ptr<TestCaseEventList> events)
    : ITestCase(std::move(name), std::move(events))
{
}

UiTestCase::~UiTestCase() = default;

} // namespace Quorvant
