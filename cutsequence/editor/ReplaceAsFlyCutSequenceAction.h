#pragma once
// Replaces the sequences of holes by one fly cut (130, prompt 16070). Drag states: 0 at the
// start, 1 while the left button is down (a window is dragged: the loops inside it are the
// candidates), 2 after it came up. Hovering otherwise takes the loop nearest the cursor.
//
// On button up the holes are those inside the window, else the loop under the cursor, else
// 16000. None sequenced: 16002. The fly-cut check may refuse (its own box). With other
// instances of the part, 16003 asks whether to replace theirs too. A replaced sequence that
// also cuts loops outside its holes would leave them without a sequence: refused
// (HoleSeqReplaceCommandBase::LoopsLeftOutText), nothing changed. Otherwise the command runs.
// The cancel key goes back to the select action; undo and redo compute the path again.
#include "cutsequence/editor/SelectActionOnCancel.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class ReplaceAsFlyCutSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 16070;
    static constexpr int NoHoleText = 16000;
    static constexpr int NotSequencedText = 16002;
    static constexpr int OthersText = 16003;

    ReplaceAsFlyCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                  boost::shared_ptr<GlViewPort> viewPort);
    ~ReplaceAsFlyCutSequenceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    int GetDragState() const { return m_iDragState; }
    LoopInstancePtr GetActiveLoop() const { return m_pActiveLoop; }
    LoopInstanceListPtr GetWindowLoops() const { return m_pWindowLoops; }

private:
    // The holes of the button up; empty when there are none.
    LoopInstanceListPtr ChosenHoles() const;
    void Replace(const LoopInstanceListPtr& holes);

    int m_iDragState = 0;
    double m_dFirstX = 0.0;
    double m_dFirstY = 0.0;
    double m_dSecondX = 0.0;
    double m_dSecondY = 0.0;
    LoopInstancePtr m_pActiveLoop;
    LoopInstanceListPtr m_pWindowLoops;
    LoopInstanceListPtr m_pAllLoops;
};

} // namespace Quorvant
