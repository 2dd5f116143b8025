/*
 * Checks the event classes and UiTestCase in memory, without files or threads. The first test
 * expands the event table into one object per class and compares the results with a literal list,
 * so a changed number, name or order in the table shows up. The others check field types and
 * accessors, and what a copy owns or shares: an event copies its lists and comment, while a test
 * case copies only the pointer to its event list.
 */
#include "uitest/TestCaseEvents.h"
#include "uitest/UiTestCase.h"

#include "TestCaseSamples.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <map>
#include <typeinfo>

namespace Quorvant {
namespace {

// Plain numbers, so the expected values do not follow a change in the enums. Rows are compared by
// index and must stand in table order.
struct Row {
    const char* element;
    int type;
    int category;
};

// The 44 kinds as the script format and the replay know them.
const Row kExpected[] = {
    {"SelectComboBoxItemOnDialog", 1, 2}, {"ClickButtonOnDialog", 2, 2},
    {"ClickButtonOnTaskManagementWidget", 3, 2}, {"ClickCheckBoxOnDialog", 4, 2},
    {"SelectTableRowOnDialog", 5, 2}, {"SelectTreeItemOnDialog", 6, 2},
    {"ModifyEditBoxContentOnDialog", 7, 2}, {"ClickButtonOnMessageBox", 8, 2},
    {"ClickMenuButtonItemOnDialog", 9, 2}, {"ModifyGridCellTextOnDialog", 10, 2},
    {"ClickCheckBoxOfTableOnDialog", 11, 2}, {"ClickNewOpenButtonOnStartPage", 12, 2},
    {"ClickRadioButtonOnDialog", 13, 2}, {"ClickConfigItemButtonOnParamConfigPage", 14, 2},
    {"ClickImageStaticOnDialog", 15, 2}, {"SelectTabCtrlTabOnDialog", 16, 2},
    {"LButtonDownOnDialog", 17, 2}, {"SelectListBoxItemOnDialog", 18, 2},
    {"ClickColorButtonOnDialog", 19, 2}, {"ClickRecentDocButtonOnStartPage", 20, 2},
    {"DoubleClickTreeItemOnDialog", 21, 2}, {"LButtonDownOnView", 100, 2},
    {"LButtonUpOnView", 101, 2}, {"MoveMouseOnView", 102, 2}, {"KeyDownOnView", 103, 2},
    {"MouseWheelOnView", 104, 2}, {"MButtonDownOnView", 105, 2}, {"ClickButtonOnRibbon", 200, 2},
    {"PropertyChangedOfPropertyGridOnPanel", 201, 2}, {"VerifyControlOnDialog", 400, 0},
    {"VerifyCloseButtonOfDocCanbePressed", 401, 0}, {"VerifyEditBoxContentOnDialog", 402, 0},
    {"VerifyButtonOnRibbon", 403, 0}, {"VerifyPartPlacementCountOnView", 500, 1},
    {"CloseDocument", 700, 2}, {"AddDxfdwgToNestOnNestScheduleDialog", 701, 2},
    {"AddDxfdwgToMaterialLibOnDialog", 702, 2}, {"AddDxfdwgToTaskOnTaskPartManagementDialog", 703, 2},
    {"UndoRedo", 704, 2}, {"OpenDataCenterDialog", 705, 2}, {"SaveCurrentDoc", 706, 2},
    {"SaveAsCurrentDoc", 707, 2}, {"ExecutePopupMenuCommandInDialog", 708, 2},
    {"ExecutePopupMenuCommandInView", 709, 2},
};

TEST(TestCaseEvents, EveryClassHasItsTypeCategoryAndElementName)
{
    // What one class reports about itself, kept after the object is gone.
    struct Made {
        std::string element;
        int type;
        int category;
        std::string className;
    };
    std::vector<Made> made;
// Turns each field into a comma and a default value. Two fields give "~ , A{}, B{}", and
// QV_TCE_DROP_FIRST takes off the "~" with its comma; with no fields only the "~" is there and the
// argument list becomes empty.
#define QV_DEFAULT_ARG(K, Field, ...) , TestCaseFieldKind::K::Param{}
// Reads type and category through the base reference, so the virtual functions are tested, and
// typeid gives the class of the object instead of the base.
#define QV_MAKE(Name, Type, Category, FIELDS)                                              \
    {                                                                                      \
        const Name##Event event{QV_TCE_DROP_FIRST(~ FIELDS(QV_DEFAULT_ARG, QV_DEFAULT_ARG))}; \
        const ITestCaseEvent& base = event;                                                \
        made.push_back({Name##Event::kElementName, static_cast<int>(base.GetType()),       \
            static_cast<int>(base.GetCategory()), typeid(base).name()});                   \
    }
    QV_TEST_CASE_EVENT_TABLE(QV_MAKE)
#undef QV_MAKE
#undef QV_DEFAULT_ARG

    ASSERT_EQ(std::size(kExpected), made.size());
    // Counts objects per class name. Two table rows that led to one class would leave fewer
    // entries than objects, and the comparison after the loop would fail.
    std::map<std::string, int> classes;
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(kExpected[i].element);
        EXPECT_EQ(kExpected[i].element, made[i].element);
        EXPECT_EQ(kExpected[i].type, made[i].type);
        EXPECT_EQ(kExpected[i].category, made[i].category);
        // The class is the element name with "Event" after it.
        EXPECT_NE(std::string::npos, made[i].className.find(made[i].element + "Event"));
        ++classes[made[i].className];
    }
    EXPECT_EQ(made.size(), classes.size());
}

TEST(TestCaseEvents, FieldsKeepTheirTypes)
{
    // The value has its top bit set and is beyond the range of int.
    const ClickButtonOnRibbonEvent ribbon(0x80000001u);
    EXPECT_EQ(0x80000001u, ribbon.GetButtonID());
    // Comparing values cannot tell int from unsigned, because the comparison converts them; the
    // type itself is therefore pinned at compile time.
    static_assert(std::is_same_v<decltype(ribbon.GetButtonID()), unsigned int>);
    EXPECT_EQ(0xFFFFFFFFu, VerifyButtonOnRibbonEvent(0xFFFFFFFFu).GetButtonID());

    const MouseWheelOnViewEvent wheel("View", -120, 1.5, -2.5);
    EXPECT_EQ(-120, wheel.GetDelta());
    static_assert(std::is_same_v<decltype(wheel.GetDelta()), std::int16_t>);

    // The constructor takes an int and the getter returns unsigned, so -1 comes back as 2^32 - 1.
    const ClickNewOpenButtonOnStartPageEvent start(-1);
    EXPECT_EQ(0xFFFFFFFFu, start.GetNewOpenDocActionType());

    // The accessors whose names are not Get + field.
    EXPECT_TRUE(ClickButtonOnTaskManagementWidgetEvent(true, 1, 2).GetIsTaskPartInfoDlg());
    EXPECT_EQ(9, ClickMenuButtonItemOnDialogEvent(1, 2, 9).GetMenuID());
    EXPECT_TRUE(LButtonUpOnViewEvent("v", 0, 0, true).GetIsCtrlKeyDown());
    EXPECT_TRUE(KeyDownOnViewEvent("v", 65, true).GetIsCtrlKeyDown());
    EXPECT_TRUE(MoveMouseOnViewEvent("v", 0, 0, true).GetIsMButtonDown());
    EXPECT_FALSE(UndoRedoEvent("v", false).GetIsUndo());
    EXPECT_EQ("p", DoubleClickTreeItemOnDialogEvent(1, 2, "p").GetTreeItemPath());

    const SaveCurrentDocEvent save;
    EXPECT_EQ("", save.GetComment());
    static_assert(sizeof(SaveCurrentDocEvent) == sizeof(OpenDataCenterDialogEvent));
}

TEST(TestCaseEvents, CopiesHaveTheirOwnListsAndComment)
{
    // The rows are out of order on purpose of the check: sorting them in a copy would be noticed.
    SelectTableRowOnDialogEvent rows(10, 20, {3, 1, 2});
    rows.SetComment("选择");
    const SelectTableRowOnDialogEvent copy = rows;
    EXPECT_EQ((std::vector<int>{3, 1, 2}), copy.GetRowIndexs());
    // Different addresses prove two separate arrays; equal contents alone would not.
    EXPECT_NE(rows.GetRowIndexs().data(), copy.GetRowIndexs().data());
    EXPECT_EQ("选择", copy.GetComment());

    AddDxfdwgToTaskOnTaskPartManagementDialogEvent task({}, "Folder", "Item", "Config");
    // Starts with two paths and full list storage, so the assignment from an event with an empty
    // list must clear it, not add to it.
    AddDxfdwgToTaskOnTaskPartManagementDialogEvent assigned({"a.dxf", "b.dxf"}, "", "", "");
    assigned = task;
    EXPECT_TRUE(assigned.GetDxfdwgFullPaths().empty());
    EXPECT_EQ("Config", assigned.GetParamConfigName());

    // Every class: a copy equals its original, and differs from another instance.
    const TestCaseEventList events = Testing::OneOfEveryEvent();
    for (const auto& event : events) {
        SCOPED_TRACE(static_cast<int>(event->GetType()));
        const auto copy = Testing::CopyOf(*event);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(Testing::SameEvent(*event, *copy));
        // Changing only the copy must make the two differ. If the comment were shared, the
        // original would change with it and both would still compare equal.
        copy->SetComment("other");
        EXPECT_FALSE(Testing::SameEvent(*event, *copy));
    }
}

TEST(UiTestCase, NewCaseIsEmptyAndCopiesShareTheList)
{
    UiTestCase recorded;
    EXPECT_EQ("", recorded.GetName());
    ASSERT_NE(nullptr, recorded.GetTestCaseEvents());
    EXPECT_TRUE(recorded.GetTestCaseEvents()->empty());
    ASSERT_TRUE(recorded.GetTestCaseEvents_FW());

    UiTestCase copy = recorded;
    // Added through the copy, yet counted in `recorded`: both cases point to one list.
    copy.GetTestCaseEvents_FW()->push_back(boost::make_shared<SaveCurrentDocEvent>());
    EXPECT_EQ(1u, recorded.GetTestCaseEvents()->size());
    EXPECT_EQ(recorded.GetTestCaseEvents(), copy.GetTestCaseEvents());

    // The null list is replaced by a new one, so the pointer can be used at once.
    UiTestCase named("Case", nullptr);
    EXPECT_EQ("Case", named.GetName());
    ASSERT_NE(nullptr, named.GetTestCaseEvents());
    // Assignment takes over the name and the list pointer; the list that `named` had before is
    // dropped, not merged.
    named = recorded;
    EXPECT_EQ(recorded.GetTestCaseEvents(), named.GetTestCaseEvents());
    EXPECT_EQ("", named.GetName());
}

} // namespace
} // namespace Quorvant
