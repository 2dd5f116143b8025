#pragma once
// wxWidgets key codes as the Windows virtual-key codes that editors and actions receive.
namespace Quorvant {

class VirtualKey {
public:
    // The virtual-key code of a wxKeyEvent's key code (GetKeyCode), or 0 for a key that has
    // none here:
    //   Enter and keypad Enter 13, Esc 27, Delete and keypad Delete 46, the arrows and keypad
    //   arrows 37 (left) 38 (up) 39 (right) 40 (down), '=' and '+' of the main keyboard 187,
    //   keypad plus 107, '-' 189, keypad minus 109, '.' 190, letters 65-90 (either case),
    //   digits 48-57, keypad digits 96-105, F1-F12 112-123, Backspace 8, Tab 9, Space 32,
    //   Shift 16, Ctrl 17.
    static unsigned FromWxKeyCode(int keyCode);

    // The flags of a key message: 0x4000 when the key was already down (auto-repeat or
    // release), 0x8000 when it is being released.
    static unsigned KeyFlags(bool keyUp, bool autoRepeat);
};

} // namespace Quorvant
