#pragma once
// The one action of the NC simulation: it holds the cut nodes of the NC rows selected in the
// NC pane and draws them over the sheet on every repaint. The cancel key returns the sheet
// view to the placement selection (14997 with 2); the action stays in force.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ISequenceSimulateShape.h"
#include "uilib/ActionBase.h"

namespace Quorvant {

class NCSimulateAction : public ActionBase {
public:
    static constexpr int ActionType = 200;
    // "Please select the NC rows which you want to simulate."
    static constexpr int PromptText = 18880;

    explicit NCSimulateAction(boost::shared_ptr<GlViewPort> viewPort);
    ~NCSimulateAction() override;

    // The sheet's simulation shapes (kept, not drawn) and the nodes to draw.
    void SetSimData(SequenceSimulateShapeListPtr simShapes, CutNodeListPtr cutNodes);
    const SequenceSimulateShapeListPtr& GetSimShapes() const { return m_pSimShapeList; }
    const CutNodeListPtr& GetCutNodes() const { return m_pCutNodes; }

    int GetActionType() const override { return ActionType; }
    // Draws each node's simulation shapes (every piece, arrows on rapid moves and cuts) in the
    // simulation colour at width 2, then the default cursor; the viewport's colour and width
    // are put back. 1.
    int DrawBeforeFinish() override;
    // The cancel key posts 14997 with 2. 1.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

private:
    SequenceSimulateShapeListPtr m_pSimShapeList;
    CutNodeListPtr m_pCutNodes;
};

} // namespace Quorvant
