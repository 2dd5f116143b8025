/*
 * Answers which key was pressed from one instance that is created on first use. The key tests
 * compare a code with fixed virtual-key codes and use no state; the Ctrl test instead asks the
 * application's replay mode and then a callback that the program installs. DestroyInstance drops
 * that callback with the instance, so a later GetInstance starts without one.
 */
#include "uilib/ValInputMgr.h"

#include "uilib/ApplicationCore.h"

namespace Quorvant {

namespace {

int Is(unsigned key, unsigned code)
{
    return key == code ? 1 : 0;
}

int IsEither(unsigned key, unsigned a, unsigned b)
{
    return key == a || key == b ? 1 : 0;
}

} // namespace

ValInputMgr* ValInputMgr::g_pValInputMgr = nullptr;

ValInputMgr::ValInputMgr() = default;

ValInputMgr::~ValInputMgr() = default;

ValInputMgr* ValInputMgr::GetInstance()
{
    if (!g_pValInputMgr)
        g_pValInputMgr = new ValInputMgr();
    return g_pValInputMgr;
}

void ValInputMgr::DestroyInstance()
{
    delete g_pValInputMgr;
    g_pValInputMgr = nullptr;
}

int ValInputMgr::IsInputEnd(const unsigned& key) const { return Is(key, 13); }
int ValInputMgr::IsInputCancel(unsigned key) const { return Is(key, 27); }
int ValInputMgr::IsInputDel(unsigned key) const { return Is(key, 46); }
int ValInputMgr::IsInputAdd(unsigned key) const { return IsEither(key, 187, 107); }
int ValInputMgr::IsInputDes(unsigned key) const { return IsEither(key, 189, 109); }
int ValInputMgr::IsInputUpArrow(unsigned key) const { return Is(key, 38); }
int ValInputMgr::IsInputDownArrow(unsigned key) const { return Is(key, 40); }
int ValInputMgr::IsInputLeftArrow(unsigned key) const { return Is(key, 37); }
int ValInputMgr::IsInputRightArrow(unsigned key) const { return Is(key, 39); }
int ValInputMgr::IsInputA(unsigned key) const { return Is(key, 'A'); }
int ValInputMgr::IsInputC(unsigned key) const { return Is(key, 'C'); }
int ValInputMgr::IsInputQ(unsigned key) const { return Is(key, 'Q'); }
int ValInputMgr::IsInputS(unsigned key) const { return Is(key, 'S'); }
int ValInputMgr::IsInputV(unsigned key) const { return Is(key, 'V'); }
int ValInputMgr::IsInputW(unsigned key) const { return Is(key, 'W'); }
int ValInputMgr::IsInputZ(unsigned key) const { return Is(key, 'Z'); }

int ValInputMgr::IsInputCtrl() const
{
    const ApplicationCore* app = ApplicationCore::GetCurrent();
    // During a replay the flag stands in for the key, so it is asked first; with the flag clear
    // the callback still decides.
    if (app && app->GetAppRunningMode() == APP_RUNNING_REPLAYING && app->GetIsHoldCtrlKeyDown())
        return 1;
    // The callback is tested before the call because calling an empty std::function throws.
    return m_isCtrlDown && m_isCtrlDown() ? 1 : 0;
}

void ValInputMgr::SetKeyStateProvider(KeyStateProvider isCtrlDown)
{
    m_isCtrlDown = std::move(isCtrlDown);
}

char ValInputMgr::KeyCodeToAsciiCode(unsigned key) const
{
    // The low byte would not do for these three: 107 is 'k' in ASCII, and 189 and 190 lie outside
    // it. A code such as 53 passes through as '5'.
    switch (key) {
    case 107:
        return '+';
    case 189:
        return '-';
    case 190:
        return '.';
    default:
        return static_cast<char>(key & 0xFF);
    }
}

} // namespace Quorvant
