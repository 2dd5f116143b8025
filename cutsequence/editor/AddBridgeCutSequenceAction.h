#pragma once
// The add-bridge action of the sequence editor (120, prompt 15971 in both states): a point on
// the boundary loop of one part instance, then one on the boundary loop of another, joined by
// a bridge. Only boundary loops (those of the part instances at construction) are picked; the
// nearest one is always the candidate, however far, with its point nearest the cursor and the
// node index that point lies on.
//
// State 0 takes the first loop, state 1 the second. A click without a loop does nothing; the
// refusals are warning boxes and keep the state: a loop whose tool is marked no-cutting
// (15919), a loop of a common-cut (15976) or chain sequence (15977); in state 1 also the first
// loop again (15978), another tool size (15979), two loops of one bridge sequence (15972) and
// points where a bridge of the rule's width does not fit (15970; the fit may move both points
// along their loops, and the moved ones are used). Then the command depends on which loops a
// bridge sequence cuts already, the first loop always on the upper side:
//   neither  a new bridge sequence (AddBridgeSequenceCommand);
//   first    the second loop hung under the first's node (AddBridgeNodeCommand);
//   second   the first loop the new root of the second's tree (InsertBridgeNodeCommand);
//   both     the second tree hung under the first loop's node (LinkBridgeSequenceCommand);
// is done and recorded, and the action starts over in state 0.
//
// Drawing: the ring at the hovered point and, in state 1, the red mark at the first point,
// then the cross-line cursor; the viewport's colour and width are left as they were. Undo and
// redo compute the path again; the cancel key goes back to the select action.
#include "cutsequence/editor/SelectActionOnCancel.h"

#include "geometrybase/Point2D.h"
#include "partlayout/model/LoopInstanceList.h"
#include "utility/ColorRef.h"

namespace Quorvant {

class AddBridgeCutSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15971;
    static constexpr int NoCuttingText = 15919;
    static constexpr int NoFitText = 15970;
    static constexpr int OneBridgeText = 15972;
    static constexpr int InCommonCutText = 15976;
    static constexpr int InChainText = 15977;
    static constexpr int SameLoopText = 15978;
    static constexpr int ToolSizeText = 15979;
    // The mark of the fixed first point: pure red.
    static constexpr COLORREF FirstPtMarkColor = RGB(255, 0, 0);

    AddBridgeCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                               boost::shared_ptr<GlViewPort> viewPort);
    ~AddBridgeCutSequenceAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    int GetState() const { return m_iState; }
    LoopInstancePtr GetFirstLoop() const { return m_first.loop; }
    Point2D GetFirstPt() const { return m_first.pt; }
    int GetFirstNodeIndex() const { return m_first.nodeIndex; }
    LoopInstancePtr GetSecondLoop() const { return m_second.loop; }
    Point2D GetSecondPt() const { return m_second.pt; }
    int GetSecondNodeIndex() const { return m_second.nodeIndex; }

private:
    struct End {
        LoopInstancePtr loop;
        Point2D pt;
        int nodeIndex = -1;
    };

    // The text id of the refusal of the loop's tool or sequence, 0 when it may join a bridge.
    int LoopRefusal(const LoopInstance& loop) const;
    int SecondLoopRefusal();
    void AddBridge();

    int m_iState = 0;
    End m_first;
    End m_second;
    LoopInstanceListPtr m_pOuterLoops;
};

} // namespace Quorvant
