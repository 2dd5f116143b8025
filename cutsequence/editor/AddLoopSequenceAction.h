#pragma once
// Appends loop sequences by hand (110, prompt 15921). The apply-part option chooses the mode
// at every move and click:
//  - loop mode: hovering takes the loop of the sheet nearest the cursor; a click warns 15920
//    without one, 15919 when its tool cuts nothing, 15922 when it is sequenced, else appends
//    one sequence for it (a grid-loop sequence with the rules' avoidance data for an array
//    loop, as sequencing makes it);
//  - part mode: hovering takes the part instance nearest the cursor; a click warns 15925
//    without one, 15918 when every loop tool of it cuts nothing, 15926 when nothing of it is
//    left to cut, else appends its loops that have no sequence and whose tool cuts, ordered as
//    automatic loop sequencing orders them (boundary last), from the last cut point of the
//    list (the rule's sheet corner for an empty list).
// Neither search has a distance limit, and only the current mode's pick moves. Each click is
// one AddLoopSequenceCommand. Drawn: the loop in its tool's colour (the options' no-cut
// colour for a tool that cuts nothing) or the part highlighted, then the aim cursor. Undo and
// redo compute the path again. The cancel key goes back to the sheet's selection and names no
// next action.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/PartLoopSeqSource.h"

namespace Quorvant {

class IApplyPartOption;

class AddLoopSequenceAction : public CutSequenceActionBase {
public:
    static constexpr int PromptText = 15921;
    static constexpr int NoLoopText = 15920;
    static constexpr int NoCutLoopText = 15919;
    static constexpr int SequencedLoopText = 15922;
    static constexpr int NoPartText = 15925;
    static constexpr int NoCutPartText = 15918;
    static constexpr int SequencedPartText = 15926;

    AddLoopSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                          boost::shared_ptr<GlViewPort> viewPort, IApplyPartOption* applyPart);
    ~AddLoopSequenceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    LoopInstancePtr GetLoopUnderCursor() const { return m_pActiveLoop; }
    PartInstancePtr GetPartUnderCursor() const { return m_pActivePart; }

private:
    bool IsPartMode() const;
    // The sequences the click makes; empty after a warning.
    CutSequenceListPtr LoopModeSeqs() const;
    CutSequenceListPtr PartModeSeqs();

    LoopInstancePtr m_pActiveLoop;
    PartInstancePtr m_pActivePart;
    LoopInstanceListPtr m_pAllLoops;
    IApplyPartOption* m_pApplyPartDlg;
    PartInstanceRectMap m_rects;
    PartLoopSeqSource m_partSeqs;
};

} // namespace Quorvant
