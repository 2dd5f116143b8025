#pragma once
// Selecting loop instances (118): a click picks the loop instance nearest to the pointer (no
// distance limit), a box dragged in any direction the loop instances lying wholly inside it.
// Without Ctrl a finished pick replaces the selection, with Ctrl it adds; a loop instance is
// never selected twice (by part instance and loop). With the select bar's "Auto-Select Same
// Parts or Same Loops" ticked, the same loop of every other part instance joins, each once.
// Esc empties a selection (and hides the start-cut panel) or, with none, posts 14997 with 3.
// The loop instances of the sheet are taken once, at construction.
#include "partlayout/editor/PickBox.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class ISelectPartOrLoopBar;

class SelectLoopInstanceAction : public PartLayoutActionBase, public ILoopInstanceSelection {
public:
    // "Please select loop to edit."
    static constexpr int Prompt = 14585;

    SelectLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                             boost::shared_ptr<GlViewPort> viewPort, ISelectPartOrLoopBar* selectBar);
    ~SelectLoopInstanceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    LoopInstanceListPtr GetSelectedLoopInsts() const override { return m_pSelectedLoopInsts; }
    LoopInstancePtr GetActiveLoopInst() const { return m_pActiveLoopInst; }
    LoopInstanceListPtr GetActiveLoopInsts() const { return m_pActiveLoopInsts; }
    // Selects the sheet's loop instances that match the given ones (part instance and loop),
    // each once, after the selection.
    void SelectMatching(const LoopInstanceList& loopInsts);

private:
    // Appends unless the same loop of the same part instance is selected.
    bool SelectOnce(const LoopInstancePtr& loopInst);
    void SelectSameLoops();

    PickBox m_box;
    LoopInstancePtr m_pActiveLoopInst;
    LoopInstanceListPtr m_pActiveLoopInsts;
    LoopInstanceListPtr m_pSelectedLoopInsts;
    LoopInstanceListPtr m_pAllLoopInsts;
    ISelectPartOrLoopBar* m_pSelectBar;
};

} // namespace Quorvant
