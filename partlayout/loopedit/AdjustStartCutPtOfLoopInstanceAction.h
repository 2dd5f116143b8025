#pragma once
// Moving the start-cut point of a loop instance (220). State 0: the loop instance nearest to
// the pointer is active (drawn in its tool's colour); a click chooses it (an open contour is
// refused, 13288). State 1: the new position follows the pointer on the chosen contour (on an
// array loop on the array's first instance, node 0), snapping to the first of the contour's
// element end points within 8 pixels while the bar's snap box is ticked; a click puts the
// start cut there:
//  - on a corner (an angle other than a straight joint) a corner start-cut point with the lead
//    rule's over-cut and corner leads of the present lead lengths;
//  - elsewhere a geometry start-cut point with the rule's leads, or, without spread and from a
//    geometry point, the point moved with its leads kept;
//  - cut on the contour: no leads;
//  - with spread on the same contour of every copy of the part, each shared start cut once.
// The present start point, or no position yet, makes no command. Then state 0 again; the view
// is not repainted by the action. Esc in state 1 drops the chosen loop, in state 0 posts 14997
// with 3. Drawn: the active loop (0), the position ring and the snap mark (1), the cross-line
// cursor.
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class IAdjustStartCutPtBar;

class AdjustStartCutPtOfLoopInstanceAction : public PartLayoutActionBase {
public:
    // "Please select a loop to change its start cut point."
    static constexpr int PickLoopPrompt = 13286;
    // "Please specify the new start cut position of the loop."
    static constexpr int NewPositionPrompt = 13287;
    // "Cannot move the start cut point of the open loop, ..."
    static constexpr int OpenLoopWarning = 13288;
    // The snap reach, and the side of the snap mark, in pixels.
    static constexpr double SnapPixels = 8.0;
    static constexpr double SnapMarkPixels = 15.0;

    // The bar may be null (no spread, no snapping).
    AdjustStartCutPtOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                         PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                         LeadAssignmentRulePtr leadRule, IAdjustStartCutPtBar* bar);

    int GetActionType() const override;
    int MovePoint(double& x, double& y) override;
    int LButtonDown(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    // The one selected loop instance as the loop to move (an open contour is refused with
    // the 13286 warning and the action stays in state 0).
    void Preset(const LoopInstancePtr& loopInst);

    int GetState() const { return m_iState; }
    LoopInstancePtr GetActiveLoopInst() const { return m_pActiveLoopInst; }
    LoopInstancePtr GetChosenLoopInst() const { return m_pChosenLoopInst; }
    Point2D GetNewPosition() const { return m_newPt; }
    int GetNodeIndex() const { return m_iNodeIdx; }

private:
    bool IsSpread() const;
    bool IsSnap() const;
    // The new position and its node from a point on the sheet.
    void UpdateNewPosition(const Point2D& point);
    void Choose(const LoopInstancePtr& loopInst);
    // The change at the new position, as a command run and filed (none when nothing moves).
    void MoveStartCut();
    void BackToLoopPick();

    int m_iState = 0;
    LoopInstanceListPtr m_pAllLoopInsts;
    LoopInstancePtr m_pActiveLoopInst;
    LoopInstancePtr m_pChosenLoopInst;
    Point2D m_newPt;
    int m_iNodeIdx = -1;
    LeadAssignmentRulePtr m_pLeadRule;
    IAdjustStartCutPtBar* m_pBar;
    boost::shared_ptr<Point2DList> m_pSnapPts;
    bool m_bSnapped = false;
    Point2D m_snappedPt;
};

} // namespace Quorvant
