// wxWidgets key codes as virtual-key codes: one table, no display needed.
#include "uilib/ui/VirtualKey.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace Quorvant {
namespace {

TEST(VirtualKey, FromWxKeyCodes)
{
    // Keypad arrows, Enter and Delete share the code of their main-block twins, but digits and
    // signs do not: '0' is 48 and keypad 0 is 96. '=' and '+' both give 187, and a letter gives
    // the same code in either case. A key without a mapping must give 0.
    const std::vector<std::pair<int, unsigned>> table = {
        {WXK_RETURN, 13}, {WXK_NUMPAD_ENTER, 13}, {WXK_ESCAPE, 27},
        {WXK_DELETE, 46}, {WXK_NUMPAD_DELETE, 46},
        {WXK_LEFT, 37}, {WXK_UP, 38}, {WXK_RIGHT, 39}, {WXK_DOWN, 40},
        {WXK_NUMPAD_LEFT, 37}, {WXK_NUMPAD_UP, 38}, {WXK_NUMPAD_RIGHT, 39}, {WXK_NUMPAD_DOWN, 40},
        {'=', 187}, {'+', 187}, {WXK_NUMPAD_ADD, 107}, {'-', 189}, {WXK_NUMPAD_SUBTRACT, 109},
        {'.', 190},
        {'A', 65}, {'Z', 90}, {'a', 65}, {'q', 81}, {'z', 90},
        {'0', 48}, {'9', 57}, {WXK_NUMPAD0, 96}, {WXK_NUMPAD1, 97}, {WXK_NUMPAD9, 105},
        {WXK_F1, 112}, {WXK_F2, 113}, {WXK_F11, 122}, {WXK_F12, 123},
        {WXK_BACK, 8}, {WXK_TAB, 9}, {WXK_SPACE, 32}, {WXK_SHIFT, 16}, {WXK_CONTROL, 17},
        // Keys without a code here.
        {WXK_NONE, 0}, {WXK_HOME, 0}, {WXK_F13, 0}, {WXK_NUMPAD_DECIMAL, 0}, {',', 0}, {'@', 0},
    };
    for (const auto& [wx, vk] : table)
        EXPECT_EQ(VirtualKey::FromWxKeyCode(wx), vk) << wx;
}

TEST(VirtualKey, KeyFlags)
{
    EXPECT_EQ(VirtualKey::KeyFlags(false, false), 0u);
    EXPECT_EQ(VirtualKey::KeyFlags(false, true), 0x4000u);
    // 0xC000 is 0x8000 | 0x4000: the first argument brings in the 0x4000 bit even though the
    // second is false.
    EXPECT_EQ(VirtualKey::KeyFlags(true, false), 0xC000u);
}

} // namespace
} // namespace Quorvant
