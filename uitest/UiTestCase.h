#pragma once
#include "uitest/ITestCase.h"

namespace Quorvant {

// The one concrete test case.
class UiTestCase : public ITestCase {
public:
    // An empty name and a new, empty event list (what the recorder starts from).
    UiTestCase();
    // The given name and list; a null list is replaced by a new, empty one.
    UiTestCase(std::string name, boost::shared_ptr<TestCaseEventList> events);
    UiTestCase(const UiTestCase&) = default;
    UiTestCase& operator=(const UiTestCase&) = default;
    ~UiTestCase() override;
};

} // namespace Quorvant
