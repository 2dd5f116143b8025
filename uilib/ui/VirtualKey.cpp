/*
 * Maps toolkit key codes to Windows virtual-key codes and builds the flag word of a key message.
 * The contiguous ranges are shifted by arithmetic first, and the remaining keys go through a
 * switch. Neither function keeps state.
 */
#include "uilib/ui/VirtualKey.h"

#include <wx/defs.h>

namespace Quorvant {

unsigned VirtualKey::FromWxKeyCode(int keyCode)
{
    if (keyCode >= 'A' && keyCode <= 'Z')
        return static_cast<unsigned>(keyCode);
    // Both letter cases give the upper-case code: 'c' (99) becomes 99 - 97 + 65 = 67.
    if (keyCode >= 'a' && keyCode <= 'z')
        return static_cast<unsigned>(keyCode - 'a' + 'A');
    if (keyCode >= '0' && keyCode <= '9')
        return static_cast<unsigned>(keyCode);
    // Keypad 3 gives 96 + 3 = 99, the number that is also the character 'c', so a result must not
    // be read as a character.
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return static_cast<unsigned>(96 + (keyCode - WXK_NUMPAD0));
    if (keyCode >= WXK_F1 && keyCode <= WXK_F12)
        return static_cast<unsigned>(112 + (keyCode - WXK_F1));
    switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return 13;
    case WXK_ESCAPE:
        return 27;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        return 46;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return 37;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return 38;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return 39;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return 40;
    case '=':
    case '+':
        return 187;
    case WXK_NUMPAD_ADD:
        return 107;
    case '-':
        return 189;
    case WXK_NUMPAD_SUBTRACT:
        return 109;
    case '.':
        return 190;
    case WXK_BACK:
        return 8;
    case WXK_TAB:
        return 9;
    case WXK_SPACE:
        return 32;
    case WXK_SHIFT:
        return 16;
    case WXK_CONTROL:
        return 17;
    default:
        return 0;
    }
}

unsigned VirtualKey::KeyFlags(bool keyUp, bool autoRepeat)
{
    // A release implies that the key was down, so both bits are set and autoRepeat is ignored.
    if (keyUp)
        return 0xC000;
    return autoRepeat ? 0x4000 : 0;
}

} // namespace Quorvant
