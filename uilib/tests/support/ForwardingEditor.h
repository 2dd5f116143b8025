/*
 * Passes each mouse and key event to the current action through RouteToAction, which receives a
 * lambda naming the handler to call. Mouse events first go through SnapPoint, which changes the
 * caller's x and y in place, so both the action and the caller see the snapped position. Key
 * events carry no position and are routed directly.
 */
#pragma once
// A concrete editor for tests: every handler follows the editor protocol, after an
// optional snap of the coordinates; it starts idle on its viewport.
#include "uilib/EditorBase.h"

#include <functional>

namespace Quorvant::Testing {

class ForwardingEditor : public EditorBase {
public:
    using Snap = std::function<void(double& x, double& y)>;

    // Without a snap function the coordinates reach the action unchanged.
    explicit ForwardingEditor(boost::shared_ptr<GlViewPort> drawer, Snap snap = {})
        : m_snap(std::move(snap))
    {
        // Set before SetDummyAction, so the viewport is in place when the idle action is
        // installed.
        m_pDrawer = std::move(drawer);
        SetDummyAction();
    }

    void SetAction(boost::shared_ptr<IAction> action) { m_pAction = std::move(action); }
    std::string GetEditorName() override { return "ForwardingEditor"; }

    int LButtonDown(double& x, double& y) override
    {
        SnapPoint(x, y);
        return RouteToAction([&](IAction& a) { a.LButtonDown(x, y); });
    }
    int LButtonUp(double& x, double& y) override
    {
        SnapPoint(x, y);
        return RouteToAction([&](IAction& a) { a.LButtonUp(x, y); });
    }
    int LButtonDBClk(double& x, double& y) override
    {
        SnapPoint(x, y);
        return RouteToAction([&](IAction& a) { a.LButtonDBClk(x, y); });
    }
    int RButtonUp(double& x, double& y) override
    {
        SnapPoint(x, y);
        return RouteToAction([&](IAction& a) { a.RButtonUp(x, y); });
    }
    int MovePoint(double& x, double& y) override
    {
        SnapPoint(x, y);
        return RouteToAction([&](IAction& a) { a.MovePoint(x, y); });
    }
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override
    {
        return RouteToAction([&](IAction& a) { a.OnKeyDown(nChar, nRepCnt, nFlags); });
    }
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override
    {
        return RouteToAction([&](IAction& a) { a.OnKeyUp(nChar, nRepCnt, nFlags); });
    }

private:
    void SnapPoint(double& x, double& y)
    {
        // Calling an empty std::function throws, hence the test.
        if (m_snap)
            m_snap(x, y);
    }

    Snap m_snap;
};

} // namespace Quorvant::Testing
