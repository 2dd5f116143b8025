// Key classification and the Ctrl state of value input.
#include "uilib/ApplicationCore.h"
#include "uilib/ValInputMgr.h"
#include "uitest/tests/WarningCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace Quorvant {

// The tests here reach KeyCodeToAsciiCode through this struct. It stands outside the unnamed
// namespace, so it has external linkage.
struct ValInputMgrProbe {
    static char Ascii(unsigned key) { return ValInputMgr::GetInstance()->KeyCodeToAsciiCode(key); }
};

namespace {

using Test = int (ValInputMgr::*)(unsigned) const;

// One row pairs a classification method with the full set of codes it may accept; name only labels
// a failure.
struct KeySet {
    const char* name;
    Test test;
    std::set<unsigned> accepted;
};

// An ordinary call, so IsInputEnd does not have to match the exact signature that the Test pointer
// type demands.
int End(const ValInputMgr& m, unsigned key)
{
    return m.IsInputEnd(key);
}

TEST(ValInputMgr, EachTestAcceptsItsCodesOnly)
{
    const std::vector<KeySet> table = {
        {"Cancel", &ValInputMgr::IsInputCancel, {27}},
        {"Del", &ValInputMgr::IsInputDel, {46}},
        {"Add", &ValInputMgr::IsInputAdd, {187, 107}},
        {"Des", &ValInputMgr::IsInputDes, {189, 109}},
        {"Up", &ValInputMgr::IsInputUpArrow, {38}},
        {"Down", &ValInputMgr::IsInputDownArrow, {40}},
        {"Left", &ValInputMgr::IsInputLeftArrow, {37}},
        {"Right", &ValInputMgr::IsInputRightArrow, {39}},
        // Letters by their virtual-key code only: 97 is keypad 1, 122 is F11.
        {"A", &ValInputMgr::IsInputA, {65}},
        {"C", &ValInputMgr::IsInputC, {67}},
        {"Q", &ValInputMgr::IsInputQ, {81}},
        {"S", &ValInputMgr::IsInputS, {83}},
        {"V", &ValInputMgr::IsInputV, {86}},
        {"W", &ValInputMgr::IsInputW, {87}},
        {"Z", &ValInputMgr::IsInputZ, {90}},
    };
    const ValInputMgr& m = *ValInputMgr::GetInstance();
    for (const KeySet& row : table) {
        // The range goes past one byte on purpose of the check: 321 has the low byte 65, yet
        // IsInputA must reject it. The results are compared with exactly 1 or 0, not just tested
        // for non-zero.
        for (unsigned key = 0; key < 512; ++key)
            EXPECT_EQ((m.*row.test)(key), row.accepted.count(key) ? 1 : 0) << row.name << " " << key;
    }
    for (unsigned key = 0; key < 512; ++key)
        EXPECT_EQ(End(m, key), key == 13 ? 1 : 0) << key;
}

TEST(ValInputMgr, KeyCodesAsCharacters)
{
    // Only some codes are translated: 107, 189 and 190 become signs, while 187 and 109 pass
    // through unchanged. Other codes keep their low byte, so 0x141 (321) gives 321 - 256 = 65,
    // 'A'.
    const std::vector<std::pair<unsigned, char>> table = {
        {107, '+'}, {189, '-'}, {190, '.'}, {48, '0'}, {57, '9'}, {65, 'A'},
        {187, static_cast<char>(187)}, {109, 'm'}, {0x141, 'A'},
    };
    for (const auto& [key, ascii] : table)
        EXPECT_EQ(ValInputMgrProbe::Ascii(key), ascii) << key;
}

TEST(ValInputMgr, OneInstance)
{
    EXPECT_EQ(ValInputMgr::GetInstance(), ValInputMgr::GetInstance());
}

TEST(ValInputMgr, CtrlCountsAsHeldOnlyInReplayWithTheFlagOrWhenReallyDown)
{
    struct Row {
        AppRunningMode mode;
        bool holdFlag;
        bool realKey;
        int expected;
    };
    // The expected value is realKey, or holdFlag when the mode is replaying. In normal and
    // recording mode the flag alone gives 0.
    const std::vector<Row> table = {
        {APP_RUNNING_NORMAL, false, false, 0},   {APP_RUNNING_NORMAL, false, true, 1},
        {APP_RUNNING_NORMAL, true, false, 0},    {APP_RUNNING_NORMAL, true, true, 1},
        {APP_RUNNING_RECORDING, true, false, 0}, {APP_RUNNING_RECORDING, false, true, 1},
        {APP_RUNNING_REPLAYING, false, false, 0}, {APP_RUNNING_REPLAYING, false, true, 1},
        {APP_RUNNING_REPLAYING, true, false, 1}, {APP_RUNNING_REPLAYING, true, true, 1},
    };
    ValInputMgr& m = *ValInputMgr::GetInstance();
    for (const Row& row : table) {
        ApplicationCore app;
        app.SetAppRunningMode(row.mode);
        app.SetIsHoldCtrlKeyDown(row.holdFlag);
        // Declared after app, so the scope ends before the application it points to is destroyed.
        ScopedApplicationCore scope(&app);
        // The manager is a single shared instance and keeps this provider beyond the iteration.
        // The lambda refers to a row of table, so the reset after the loop has to come before
        // table goes away.
        m.SetKeyStateProvider([&row] { return row.realKey; });
        Testing::WarningCapture warnings;
        EXPECT_EQ(m.IsInputCtrl(), row.expected) << row.mode << row.holdFlag << row.realKey;
        EXPECT_TRUE(warnings.Texts().empty());
    }
    m.SetKeyStateProvider(nullptr);
}

TEST(ValInputMgr, WithoutAnApplicationItWarnsAndReadsTheRealKey)
{
    ValInputMgr& m = *ValInputMgr::GetInstance();
    for (bool real : {false, true}) {
        m.SetKeyStateProvider([real] { return real; });
        Testing::WarningCapture warnings;
        EXPECT_EQ(m.IsInputCtrl(), real ? 1 : 0);
        // Comparing the whole list requires exactly one warning per call, whatever the key state.
        EXPECT_EQ(warnings.Texts(), std::vector<std::string>{Testing::WarningText("65452")});
    }
    m.SetKeyStateProvider(nullptr);
    Testing::WarningCapture warnings;
    EXPECT_EQ(m.IsInputCtrl(), 0); // no keyboard: up
}

} // namespace
} // namespace Quorvant
