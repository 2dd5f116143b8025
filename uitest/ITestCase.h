#pragma once
#include "uitest/ITestCaseEvent.h"

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

namespace Quorvant {

// The events of a test case in recording order, shared by whoever holds the pointer.
using TestCaseEventList = std::vector<boost::shared_ptr<ITestCaseEvent>>;

// A recorded UI test case: its name and its events. Copies share one event list, so an
// event appended through one copy is seen through every other; the list is never null.
class ITestCase {
public:
    virtual ~ITestCase();

    const std::string& GetName() const { return m_name; }
    // The events, for reading.
    const TestCaseEventList* GetTestCaseEvents() const { return m_events.get(); }
    // The shared list itself; the recorder appends through it.
    const boost::shared_ptr<TestCaseEventList>& GetTestCaseEvents_FW() { return m_events; }

protected:
    // A null list is replaced by a new, empty one.
    ITestCase(std::string name, boost::shared_ptr<TestCaseEventList> events);
    ITestCase(const ITestCase&) = default;
    ITestCase& operator=(const ITestCase&) = default;

private:
    std::string m_name;
    boost::shared_ptr<TestCaseEventList> m_events;
};

// A list of test cases, for users outside this library.
using TestCaseList = std::vector<boost::shared_ptr<ITestCase>>;

} // namespace Quorvant
