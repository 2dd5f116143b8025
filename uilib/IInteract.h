#pragma once
// What a drawing view hands to its editor, and an editor to its action: the mouse in world
// coordinates of the view and the keys as Windows virtual-key codes (Enter 13, Esc 27,
// letters 65-90, ...). Every handler answers 1 when it took the event (used as a BOOL).
// Coordinates are passed by reference so that an editor may adjust them (snapping) before
// it hands them on.
namespace Quorvant {

class IInteract {
public:
    virtual ~IInteract() = default;

    virtual int LButtonDown(double& x, double& y) = 0;
    virtual int LButtonUp(double& x, double& y) = 0;
    virtual int LButtonDBClk(double& x, double& y) = 0;
    virtual int RButtonUp(double& x, double& y) = 0;
    // The mouse moved.
    virtual int MovePoint(double& x, double& y) = 0;
    // nChar: the virtual-key code; nRepCnt and nFlags: the repeat count and the key flags of
    // the key message (0x4000 the key was down before, 0x8000 it is being released).
    virtual int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) = 0;
    virtual int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) = 0;
};

} // namespace Quorvant
