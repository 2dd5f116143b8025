// The recording hub: run mode, the held test case and the 44 Add_ methods.
#include "uilib/ApplicationCore.h"
#include "uitest/TestCaseEvents.h"
#include "uitest/tests/WarningCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace Quorvant {
namespace {

using Testing::WarningCapture;
using Testing::WarningText;

// What the recording methods must be: class, event type and warning code of each.
struct Expected {
    // Compared with the type in the event table, which the recorded event must also report.
    int type;
    // The number whose warning text a call outside recording must produce.
    int code;
};
const std::map<std::string, Expected>& ExpectedMethods()
{
    // Written out separately from QV_TEST_CASE_EVENT_TABLE, so a type changed there no longer
    // matches here. The keys are the method names without their Add_ prefix.
    static const std::map<std::string, Expected> table = {
        {"ClickButtonOnRibbonEvent", {200, 216934}},
        {"VerifyButtonOnRibbonEvent", {403, 451398}},
        {"SelectTreeItemOnDialogEvent", {6, 640138}},
        {"DoubleClickTreeItemOnDialogEvent", {21, 312187}},
        {"SelectTableRowOnDialogEvent", {5, 210347}},
        {"ClickButtonOnDialogEvent", {2, 457832}},
        {"ExecutePopupMenuCommandInDialogEvent", {708, 458796}},
        {"ExecutePopupMenuCommandInViewEvent", {709, 213804}},
        {"ClickColorButtonOnDialogEvent", {19, 321097}},
        {"ClickImageStaticOnDialogEvent", {15, 214986}},
        {"LButtonDownOnDialogEvent", {17, 302143}},
        {"ClickMenuButtonItemOnDialogEvent", {9, 219786}},
        {"ClickCheckBoxOnDialogEvent", {4, 213975}},
        {"ClickRadioButtonOnDialogEvent", {13, 323174}},
        {"ModifyEditBoxContentOnDialogEvent", {7, 541387}},
        {"ClickButtonOnTaskManagementWidgetEvent", {3, 654135}},
        {"MoveMouseOnViewEvent", {102, 654128}},
        {"MouseWheelOnViewEvent", {104, 568432}},
        {"LButtonDownOnViewEvent", {100, 791354}},
        {"MButtonDownOnViewEvent", {105, 653171}},
        {"UndoRedoEvent", {704, 512793}},
        {"ClickConfigItemButtonOnParamConfigPageEvent", {14, 348921}},
        {"LButtonUpOnViewEvent", {101, 654793}},
        {"KeyDownOnViewEvent", {103, 521953}},
        {"CloseDocumentEvent", {700, 654832}},
        {"ClickButtonOnMessageBoxEvent", {8, 694582}},
        {"SelectComboBoxItemOnDialogEvent", {1, 634122}},
        {"SelectListBoxItemOnDialogEvent", {18, 567439}},
        {"SelectTabCtrlTabOnDialogEvent", {16, 147963}},
        {"VerifyControlOnDialogEvent", {400, 634871}},
        {"AddDxfdwgToNestOnNestScheduleDialogEvent", {701, 635478}},
        {"AddDxfdwgToTaskOnTaskPartManagementDialogEvent", {703, 639785}},
        {"AddDxfdwgToMaterialLibOnDialogEvent", {702, 639746}},
        {"ModifyGridCellTextOnDialogEvent", {10, 641879}},
        {"VerifyCloseButtonOfDocCanbePressedEvent", {401, 641873}},
        {"VerifyEditBoxContentOnDialogEvent", {402, 642532}},
        {"ClickCheckBoxOfTableOnDialogEvent", {11, 621320}},
        {"ClickNewOpenButtonOnStartPageEvent", {12, 217965}},
        {"ClickRecentDocButtonOnStartPageEvent", {20, 546823}},
        {"PropertyChangedOfPropertyGridOnPanelEvent", {201, 978458}},
        {"VerifyPartPlacementCountOnViewEvent", {500, 564731}},
        {"OpenDataCenterDialogEvent", {705, 657953}},
        {"SaveCurrentDocEvent", {706, 645317}},
        {"SaveAsCurrentDocEvent", {707, 563187}},
    };
    return table;
}

// A value per field, told apart by the field's name, so that a field that lands in another
// one's place is seen.
unsigned Seed(const char* field)
{
    // The hash is stable within one run, which is enough because the call and the check both
    // compute it there. The remainder lies in 0 to 9972, and the ranges of the samples below rest
    // on that bound; two names may still share a seed.
    return static_cast<unsigned>(std::hash<std::string>()(field) % 9973u);
}

// Left without a general definition, so a field kind that has no specialisation breaks the build
// instead of being tested with some default value.
template <class Kind>
typename Kind::Value Sample(const char* field);

// Runs from -5000 to 4972, so negative values are covered as well.
template <>
int Sample<TestCaseFieldKind::Int>(const char* field) { return static_cast<int>(Seed(field)) - 5000; }
// Lies above the largest signed 32-bit int, and the highest value, 4000009972, still fits in 32
// unsigned bits.
template <>
unsigned Sample<TestCaseFieldKind::UInt>(const char* field) { return 4000000000u + Seed(field); }
template <>
unsigned Sample<TestCaseFieldKind::UIntFromInt>(const char* field) { return Seed(field); }
// Only two values exist, so two swapped flags go unnoticed when their seeds have the same parity.
template <>
bool Sample<TestCaseFieldKind::Bool>(const char* field) { return Seed(field) % 2 == 1; }
// A quarter is exact in binary, so the check can compare with plain equality, and a value cut to
// an integer on the way would fail it.
template <>
double Sample<TestCaseFieldKind::Double>(const char* field) { return Seed(field) + 0.25; }
template <>
std::int16_t Sample<TestCaseFieldKind::Delta>(const char* field)
{
    // The seed becomes an int before the minus sign, since negating an unsigned value would wrap
    // around. The lowest result, -9972, fits in 16 bits.
    return static_cast<std::int16_t>(-static_cast<int>(Seed(field)));
}
template <>
tagBasicDataType Sample<TestCaseFieldKind::BasicType>(const char*)
{
    // The field's name is not used, so fields of this kind all get the same value and a swap
    // between two of them would not show.
    return static_cast<tagBasicDataType>(3);
}
template <>
std::string Sample<TestCaseFieldKind::Text>(const char* field) { return std::string("text of ") + field; }
template <>
std::vector<int> Sample<TestCaseFieldKind::IntList>(const char* field)
{
    // The tail 2, 1 is descending, so a list that came back sorted upwards would fail the
    // comparison.
    return {static_cast<int>(Seed(field)), 2, 1};
}
template <>
std::vector<std::string> Sample<TestCaseFieldKind::TextList>(const char* field)
{
    // Only the first text depends on the field; the second shows that the list keeps its length
    // and order.
    return {std::string("first ") + field, "second"};
}

// One recording method with its signature hidden behind two std::function members, so the tests
// can loop over methods that take different arguments.
struct Method {
    std::string name;
    int type;
    // Calls the method with the sample values and the comment.
    std::function<void(ApplicationCore&, const std::string&)> call;
    // Checks that the event is of the method's class with the sample values.
    std::function<void(const ITestCaseEvent&)> check;
};

// The comma belongs to the argument, so the comment can follow the list directly, and an event
// without fields leaves the comment as the sole argument.
#define QV_SAMPLE_ARG(Kind, Field, Getter, ...) Sample<TestCaseFieldKind::Kind>(#Field),
// Computes the sample again from the field's name instead of storing what was passed; a failure
// prints that name.
#define QV_SAMPLE_CHECK(Kind, Field, Getter, ...) \
    EXPECT_EQ(typed->Getter(), Sample<TestCaseFieldKind::Kind>(#Field)) << #Field;
// Turns one table row into a Method. The name SaveCurrentDoc, for example, yields the entry
// "SaveCurrentDocEvent", a call of Add_SaveCurrentDocEvent and a cast to SaveCurrentDocEvent. A
// failed ASSERT_NE leaves only the check lambda, so the calling test goes on with the next method.
#define QV_METHOD_ROW(Name, Type, Category, FIELDS)                                              \
    {#Name "Event", Type,                                                                        \
     [](ApplicationCore& app, const std::string& comment) {                                      \
         app.Add_##Name##Event(FIELDS(QV_SAMPLE_ARG, QV_SAMPLE_ARG) comment);                    \
     },                                                                                          \
     [](const ITestCaseEvent& event) {                                                           \
         const auto* typed = dynamic_cast<const Name##Event*>(&event);                           \
         ASSERT_NE(typed, nullptr) << #Name;                                                     \
         FIELDS(QV_SAMPLE_CHECK, QV_SAMPLE_CHECK)                                                \
     }},

const std::vector<Method>& Methods()
{
    // Expands the whole event table, so a row added there is exercised by the loops below without
    // further code. The helper macros have done their work after this line.
    static const std::vector<Method> methods = {QV_TEST_CASE_EVENT_TABLE(QV_METHOD_ROW)};
    return methods;
}

#undef QV_METHOD_ROW
#undef QV_SAMPLE_CHECK
#undef QV_SAMPLE_ARG

TEST(ApplicationCore, TheRecordingMethodsAreTheTableOfTheApplication)
{
    // Equal sizes, together with every name being found below, show that neither table has an
    // entry the other lacks, provided that no name repeats.
    ASSERT_EQ(Methods().size(), ExpectedMethods().size());
    for (const Method& method : Methods()) {
        const auto expected = ExpectedMethods().find(method.name);
        // Has to stop the test on a miss, because the next line reads through the iterator.
        ASSERT_NE(expected, ExpectedMethods().end()) << method.name;
        EXPECT_EQ(method.type, expected->second.type) << method.name;
    }
}

TEST(ApplicationCore, OutsideRecordingEachMethodWarnsItsCodeAndRecordsNothing)
{
    // Both modes other than recording are tried, each on a fresh hub.
    for (AppRunningMode mode : {APP_RUNNING_NORMAL, APP_RUNNING_REPLAYING}) {
        ApplicationCore app;
        app.SetAppRunningMode(mode);
        // Kept to show afterwards that the calls neither replaced the test case nor added to it.
        const auto testCase = app.GetTestCase();
        for (const Method& method : Methods()) {
            // A new capture for each method, so the comparison below sees that method's warning
            // alone and also fails on a second one.
            WarningCapture warnings;
            method.call(app, "comment");
            const std::string code = std::to_string(ExpectedMethods().at(method.name).code);
            EXPECT_EQ(warnings.Texts(), std::vector<std::string>{WarningText(code)}) << method.name;
        }
        EXPECT_EQ(app.GetTestCase(), testCase);
        EXPECT_TRUE(testCase->GetTestCaseEvents()->empty());
    }
}

TEST(ApplicationCore, WhileRecordingEachMethodAppendsItsEventWithTheComment)
{
    ApplicationCore app;
    app.SetAppRunningMode(APP_RUNNING_RECORDING);
    // Spans the whole loop: while recording, no method may warn.
    WarningCapture warnings;
    for (const Method& method : Methods()) {
        const auto& events = *app.GetTestCase()->GetTestCaseEvents();
        // The events pile up in one test case, so each call is judged by the growth of the list
        // and by its last element.
        const size_t before = events.size();
        method.call(app, "did " + method.name);
        // Must hold before back() is used, which is undefined on an empty list.
        ASSERT_EQ(events.size(), before + 1) << method.name;
        const ITestCaseEvent& event = *events.back();
        EXPECT_EQ(static_cast<int>(event.GetType()), method.type) << method.name;
        EXPECT_EQ(event.GetComment(), "did " + method.name);
        method.check(event);
    }
    EXPECT_TRUE(warnings.Texts().empty());
}

TEST(ApplicationCore, CallsAreRecordedInOrderAndEachRecordingHasItsOwnCase)
{
    ApplicationCore app;
    // A hub has a test case even before the first recording, and asking again returns the same
    // one.
    const auto initial = app.GetTestCase();
    ASSERT_TRUE(initial);
    EXPECT_EQ(app.GetTestCase(), app.GetTestCase());

    app.SetAppRunningMode(APP_RUNNING_RECORDING);
    const auto first = app.GetTestCase();
    app.Add_ClickButtonOnDialogEvent(100, 1, "one");
    app.Add_SaveCurrentDocEvent("two");
    app.Add_KeyDownOnViewEvent("Part", 13, true, "three");
    // Setting the mode that is already in force must not begin a new case, or the three events
    // would be lost from view.
    app.SetAppRunningMode(APP_RUNNING_RECORDING); // still the same recording
    EXPECT_EQ(app.GetTestCase(), first);
    // Refers into the first case, which the local handle keeps alive after the hub moves on to the
    // second.
    const auto& events = *first->GetTestCaseEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->GetComment(), "one");
    EXPECT_EQ(events[1]->GetComment(), "two");
    EXPECT_EQ(events[2]->GetComment(), "three");
    EXPECT_EQ(events[2]->GetType(), TestCaseEventType::KeyDownOnView);

    // Stop, and record again: the second case holds only its own events.
    app.SetAppRunningMode(APP_RUNNING_NORMAL);
    // Stopping leaves the finished case in place; it is replaced only when the next recording
    // begins.
    EXPECT_EQ(app.GetTestCase(), first);
    app.SetAppRunningMode(APP_RUNNING_RECORDING);
    const auto second = app.GetTestCase();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->GetTestCaseEvents()->empty());
    app.Add_UndoRedoEvent("Part", true, "four");
    EXPECT_EQ(second->GetTestCaseEvents()->size(), 1u);
    // The first case keeps its three events, so the fourth went to the second case alone.
    EXPECT_EQ(first->GetTestCaseEvents()->size(), 3u);
}

TEST(ApplicationCore, TheBaseStartAndStopOnlyWarn)
{
    ApplicationCore app;
    WarningCapture warnings;
    // Called directly on the base class, these two produce a warning each and leave the mode and
    // the test case as they were.
    app.StartRecordTestCase();
    app.StopRecordTestCase();
    EXPECT_EQ(warnings.Texts(), (std::vector<std::string>{WarningText("546321"), WarningText("987531")}));
    EXPECT_EQ(app.GetAppRunningMode(), APP_RUNNING_NORMAL);
    EXPECT_TRUE(app.GetTestCase()->GetTestCaseEvents()->empty());
}

TEST(ApplicationCore, TheFieldsAndTheirAccessors)
{
    ApplicationCore app;
    // The values before any setter has run.
    EXPECT_EQ(app.GetAppRunningMode(), APP_RUNNING_NORMAL);
    EXPECT_FALSE(app.GetIsApplicationInitialized());
    EXPECT_FALSE(app.GetIsHoldCtrlKeyDown());
    EXPECT_EQ(app.GetDialogHandleOfExternalTestTool(), 0u);
    EXPECT_TRUE(app.GetRecordingFolder().empty());
    app.SetIsApplicationInitialized(true);
    app.SetIsHoldCtrlKeyDown(true);
    app.SetDialogHandleOfExternalTestTool(0x2a00007);
    app.SetRecordingFolder("/tmp/rec");
    EXPECT_TRUE(app.GetIsApplicationInitialized());
    EXPECT_TRUE(app.GetIsHoldCtrlKeyDown());
    EXPECT_EQ(app.GetDialogHandleOfExternalTestTool(), 0x2a00007u);
    EXPECT_EQ(app.GetRecordingFolder(), "/tmp/rec");
}

TEST(ApplicationCore, TheCurrentHubIsTheOneATestPointsAt)
{
    {
        // This capture lives in its own block, so it is gone before the hubs below are created.
        WarningCapture warnings;
        EXPECT_EQ(ApplicationCore::GetCurrent(), nullptr); // no application object here
        EXPECT_EQ(warnings.Texts(), std::vector<std::string>{WarningText("65452")});
    }
    // Constructing a hub does not make it the current one; only the scope object does.
    ApplicationCore app;
    {
        ScopedApplicationCore scope(&app);
        EXPECT_EQ(ApplicationCore::GetCurrent(), &app);
        ApplicationCore inner;
        {
            // Scopes nest: the inner one hides the outer hub, and its end brings that hub back
            // rather than clearing the pointer.
            ScopedApplicationCore nested(&inner);
            EXPECT_EQ(ApplicationCore::GetCurrent(), &inner);
        }
        EXPECT_EQ(ApplicationCore::GetCurrent(), &app);
    }
    // The hub still exists here, but with its scope gone there is no current one. The capture
    // takes up the warning that this lookup gives.
    WarningCapture warnings;
    EXPECT_EQ(ApplicationCore::GetCurrent(), nullptr);
}

} // namespace
} // namespace Quorvant
