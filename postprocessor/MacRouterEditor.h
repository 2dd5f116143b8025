#pragma once
// The editor of a sheet view while its NC code is shown. Its only action is the NC
// simulation (NCSimulateAction), which the NC pane makes anew for every selection; until
// then, or SetAction(200), it has no action and ignores events.
#include "uilib/EditorBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

enum tagMacRouterActionType { MACROUTER_ACTION_NCSIMULATE = 200 };

class MacRouterEditor : public EditorBase, public boost::enable_shared_from_this<MacRouterEditor> {
public:
    // "NC"
    static constexpr int EditorNameText = 18501;

    explicit MacRouterEditor(boost::shared_ptr<GlViewPort> viewPort);
    MacRouterEditor(const MacRouterEditor&) = default;
    MacRouterEditor& operator=(const MacRouterEditor&) = default;
    ~MacRouterEditor() override;

    // 200 makes a new NC simulation on the viewport the current action; any other value
    // changes nothing. Always 1.
    int SetAction(int actionType);
    // Makes the action current (the pane's new simulation).
    void SetCurrentAction(boost::shared_ptr<IAction> action) { m_pAction = std::move(action); }

    std::string GetEditorName() override;

    // To the action, then its prompt; 1.
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // To the action, then a named next action becomes current; 1.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
};

using MacRouterEditorPtr = boost::shared_ptr<MacRouterEditor>;

} // namespace Quorvant
