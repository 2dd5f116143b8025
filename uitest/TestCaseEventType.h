#pragma once
#include "uitest/TestCaseEventTable.h"

namespace Quorvant {

// The number of each event class, grouped by hundreds: 1-21 actions on dialogs and their
// controls, 100-105 mouse and key events in a drawing view, 200 and 201 actions on the
// ribbon and on a property panel, 400-403 checks of controls, 500 a check of data, 700-709
// document and command actions.
enum class TestCaseEventType : int {
#define QV_TCE_ENUMERATOR(Name, Type, Category, FIELDS) Name = Type,
    QV_TEST_CASE_EVENT_TABLE(QV_TCE_ENUMERATOR)
#undef QV_TCE_ENUMERATOR
};

} // namespace Quorvant
