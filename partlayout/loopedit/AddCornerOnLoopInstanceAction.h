#pragma once
// Adding corners on loop instances (227): on every move the loop instance nearest to the
// pointer (no limit) is kept when it is a polygon loop, with its control point nearest to the
// pointer as the corner point (other loops leave none). A click adds a corner of the corner
// panel's kind and value there, or warns: no point (13275), then the checks of CornerAddCheck.
// With spread every corner set of the loop id that has no corner at the place gets one (only
// the clicked one's value is checked), all in one command. Esc posts 14997 with 3 and hides
// the corner panel.
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstanceList.h"

#include <optional>

namespace Quorvant {

class ISpreadSamePartBar;

class AddCornerOnLoopInstanceAction : public PartLayoutActionBase {
public:
    // "Please select a corner point to assign Corner Feature on it."
    static constexpr int Prompt = 13275;

    AddCornerOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                  PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                  ISpreadSamePartBar* spreadBar);

    int GetActionType() const override;
    int MovePoint(double& x, double& y) override;
    int LButtonDown(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    // The corner point on the sheet.
    std::optional<Point2D> const& GetCornerPoint() const { return m_cornerPt; }

private:
    void AddCorner();

    LoopInstanceListPtr m_pAllLoopInsts;
    LoopInstancePtr m_pActiveLoopInst;
    std::optional<Point2D> m_cornerPt;
    ISpreadSamePartBar* m_pSpreadBar;
};

} // namespace Quorvant
