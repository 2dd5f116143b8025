#pragma once
// Which key was pressed, the same answer for every action of every editor. The keys are
// Windows virtual-key codes as the editors' OnKeyDown receives them. The tests answer 1 or
// 0 (used as a BOOL).
#include <functional>

namespace Quorvant {

class ValInputMgr {
public:
    // The one instance, created on first call.
    static ValInputMgr* GetInstance();
    // Destroys the instance (at program exit).
    static void DestroyInstance();

    ValInputMgr(const ValInputMgr&) = delete;
    ValInputMgr& operator=(const ValInputMgr&) = delete;

    int IsInputEnd(const unsigned& key) const;  // 13 Enter
    int IsInputCancel(unsigned key) const;      // 27 Esc
    int IsInputDel(unsigned key) const;         // 46 Delete
    int IsInputAdd(unsigned key) const;         // 187 plus/equals, 107 keypad plus
    int IsInputDes(unsigned key) const;         // 189 minus, 109 keypad minus
    int IsInputUpArrow(unsigned key) const;     // 38
    int IsInputDownArrow(unsigned key) const;   // 40
    int IsInputLeftArrow(unsigned key) const;   // 37
    int IsInputRightArrow(unsigned key) const;  // 39
    // The letters, by their virtual-key code only (65-90): 97-122 are the keypad's digits
    // and function keys, not lower-case letters.
    int IsInputA(unsigned key) const;
    int IsInputC(unsigned key) const;
    int IsInputQ(unsigned key) const;
    int IsInputS(unsigned key) const;
    int IsInputV(unsigned key) const;
    int IsInputW(unsigned key) const;
    int IsInputZ(unsigned key) const;

    // Whether Ctrl counts as held: during a replay with the hold-Ctrl flag of the application
    // set, yes; otherwise the state of the real key. Without an application object, warning
    // 65452 and the real key.
    int IsInputCtrl() const;

    // Where the real state of the Ctrl key comes from (the UI installs the keyboard's); null
    // puts back the default, which has no keyboard and answers "up".
    using KeyStateProvider = std::function<bool()>;
    void SetKeyStateProvider(KeyStateProvider isCtrlDown);

private:
    friend struct ValInputMgrProbe; // tests read KeyCodeToAsciiCode

    ValInputMgr();
    ~ValInputMgr();

    // 107 -> '+', 189 -> '-', 190 -> '.', any other code its low byte.
    char KeyCodeToAsciiCode(unsigned key) const;

    static ValInputMgr* g_pValInputMgr;
    KeyStateProvider m_isCtrlDown;
};

} // namespace Quorvant
