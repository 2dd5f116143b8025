#pragma once
// The 44 event classes, one per row of the event table. Each has a constructor from its
// fields in table order (comment empty), copies that copy the comment and every field (lists
// entry by entry), const accessors, and the two constant getters. No event class derives
// from another. A class without fields has only the default constructor.
#include "uitest/ITestCaseEvent.h"
#include "uitest/TestCaseEventTable.h"
#include "uitest/TestCaseFieldKind.h"

#include <utility>

namespace Quorvant {

#define QV_TCE_PARAM(Kind, Field, Getter, ...) , TestCaseFieldKind::Kind::Param Field
#define QV_TCE_INIT(Kind, Field, Getter, ...) , m_##Field(std::move(Field))
#define QV_TCE_GETTER(Kind, Field, Getter, ...) \
    TestCaseFieldKind::Kind::Result Getter() const { return m_##Field; }
#define QV_TCE_MEMBER(Kind, Field, Getter, ...) TestCaseFieldKind::Kind::Value m_##Field;

#define QV_TCE_CLASS(Name, Type, Category, FIELDS)                                        \
    class Name##Event final : public ITestCaseEvent {                                     \
    public:                                                                               \
        static constexpr TestCaseEventType kType = TestCaseEventType::Name;               \
        static constexpr TestCaseEventCategory kCategory = TestCaseEventCategory::Category; \
        static constexpr const char* kElementName = #Name;                                \
                                                                                          \
        explicit Name##Event(QV_TCE_DROP_FIRST(~ FIELDS(QV_TCE_PARAM, QV_TCE_PARAM)))     \
            : ITestCaseEvent() FIELDS(QV_TCE_INIT, QV_TCE_INIT)                           \
        {                                                                                 \
        }                                                                                 \
        Name##Event(const Name##Event&) = default;                                        \
        Name##Event& operator=(const Name##Event&) = default;                             \
                                                                                          \
        TestCaseEventCategory GetCategory() const override { return kCategory; }          \
        TestCaseEventType GetType() const override { return kType; }                      \
        FIELDS(QV_TCE_GETTER, QV_TCE_GETTER)                                              \
                                                                                          \
    private:                                                                              \
        FIELDS(QV_TCE_MEMBER, QV_TCE_MEMBER)                                              \
    };

QV_TEST_CASE_EVENT_TABLE(QV_TCE_CLASS)

#undef QV_TCE_CLASS
#undef QV_TCE_MEMBER
#undef QV_TCE_GETTER
#undef QV_TCE_INIT
#undef QV_TCE_PARAM

} // namespace Quorvant
