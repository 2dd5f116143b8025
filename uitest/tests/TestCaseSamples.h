/*
 * Gives tests a full set of sample events and ways to compare and copy them by their concrete
 * class. Each helper expands the event table with its own macro, so a new table row is covered as
 * long as Samples has a Make for its field kinds. SameEvent and CopyOf receive base references and
 * find the class again through dynamic_cast.
 */
#pragma once
// One instance of every event class with every field set away from its default, and a
// field-by-field comparison, both generated from the event table.
#include "uitest/TestCaseEvents.h"
#include "uitest/UiTestCase.h"

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// Sample values; `n` makes the fields of one event differ from each other.
struct Samples {
    // Starts anew for each event. Function arguments have no fixed order of evaluation, so which
    // field gets which number may vary; compare with the object, not with literals.
    int n = 0;
    int Next() { return ++n; }

    int Make(TestCaseFieldKind::Int) { return -1000 * Next() - 7; }
    // The remainder keeps the sum between 0xFFFFFFF0 and 0xFFFFFFFF: too big for int, but without
    // wrapping round.
    unsigned Make(TestCaseFieldKind::UInt) { return 0xFFFFFFF0u + static_cast<unsigned>(Next() % 16); }
    int Make(TestCaseFieldKind::UIntFromInt) { return 3 + Next(); }
    bool Make(TestCaseFieldKind::Bool) { return true; }
    double Make(TestCaseFieldKind::Double) { return 12.5 + Next(); }
    std::int16_t Make(TestCaseFieldKind::Delta) { Next(); return -120; }
    TestCaseFieldKind::BasicType::Value Make(TestCaseFieldKind::BasicType)
    {
        Next();
        return static_cast<TestCaseFieldKind::BasicType::Value>(3);
    }
    std::string Make(TestCaseFieldKind::Text)
    {
        // Holds the five characters XML escapes and some non-ASCII text, so a round trip tests
        // both.
        return "a&b<c>d\"e'f 文本" + std::to_string(Next());
    }
    // Braces are evaluated from left to right, so a first call gives {1, -2}.
    std::vector<int> Make(TestCaseFieldKind::IntList) { return {Next(), -Next()}; }
    std::vector<std::string> Make(TestCaseFieldKind::TextList)
    {
        return {"C:\\图纸\\a&b.dxf" + std::to_string(Next()), "/home/u/<x>.dwg"};
    }
};

#define QV_SAMPLE_ARG(K, Field, ...) , samples.Make(TestCaseFieldKind::K{})
// Needs a variable `list` where it is expanded.
#define QV_SAMPLE_EVENT(Name, Type, Category, FIELDS)                                \
    {                                                                                \
        Samples samples;                                                             \
        auto event = boost::make_shared<Name##Event>(                                \
            QV_TCE_DROP_FIRST(~ FIELDS(QV_SAMPLE_ARG, QV_SAMPLE_ARG)));              \
        event->SetComment(std::string("说明：") + #Name + " & <\"'>");               \
        list.push_back(event);                                                       \
    }

// Every class once, in table order.
inline TestCaseEventList OneOfEveryEvent()
{
    TestCaseEventList list;
    QV_TEST_CASE_EVENT_TABLE(QV_SAMPLE_EVENT)
    return list;
}
#undef QV_SAMPLE_EVENT
#undef QV_SAMPLE_ARG

// Same class, same comment, same fields (doubles compared exactly).
inline bool SameEvent(const ITestCaseEvent& a, const ITestCaseEvent& b)
{
    // The comment is not a table field, so the macros below would miss it.
    if (a.GetComment() != b.GetComment())
        return false;
// The trailing "..." takes one name for a field and two for a list, so one macro serves both.
#define QV_SAME_FIELD(K, Field, Getter, ...) same = same && x->Getter() == y->Getter();
// A class without fields counts as equal once both casts succeed.
#define QV_SAME_EVENT(Name, Type, Category, FIELDS)                             \
    if (const auto* x = dynamic_cast<const Name##Event*>(&a)) {                 \
        const auto* y = dynamic_cast<const Name##Event*>(&b);                   \
        if (!y)                                                                 \
            return false;                                                       \
        bool same = x != nullptr;                                               \
        FIELDS(QV_SAME_FIELD, QV_SAME_FIELD)                                    \
        return same;                                                            \
    }
    QV_TEST_CASE_EVENT_TABLE(QV_SAME_EVENT)
#undef QV_SAME_EVENT
#undef QV_SAME_FIELD
    return false;
}

// A copy made by the copy constructor of the event's class.
inline boost::shared_ptr<ITestCaseEvent> CopyOf(const ITestCaseEvent& event)
{
// Copies through the concrete type, so no field is sliced off; a class outside the table gives a
// null pointer.
#define QV_COPY_EVENT(Name, Type, Category, FIELDS)            \
    if (const auto* x = dynamic_cast<const Name##Event*>(&event)) \
        return boost::make_shared<Name##Event>(*x);
    QV_TEST_CASE_EVENT_TABLE(QV_COPY_EVENT)
#undef QV_COPY_EVENT
    return {};
}

} // namespace Quorvant::Testing
