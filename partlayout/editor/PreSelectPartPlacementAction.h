#pragma once
// The selection machine of the actions that work on picked placements (delete, rotate, move,
// copy): a click picks the placement nearest to the pointer (there is no distance limit), a
// box dragged in any direction picks the placements lying wholly inside it. Without Ctrl a
// finished pick replaces the selection, with Ctrl it adds; a placement is never selected twice
// (by id), and Ctrl never removes. Esc posts 14997 with 3; Ctrl+A selects every placement of
// the sheet in list order. Never made by itself.
//
// Box states: 0 nothing started, 1 the left button is down and the box follows the pointer,
// 2 the last pick is finished.
#include "partlayout/editor/PickBox.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionBase.h"

namespace Quorvant {

class IDisDetectBar;

class PreSelectPartPlacementAction : public PartLayoutActionBase, public IPartPlacementSelection {
public:
    // "Select another corner of the select box."
    static constexpr int SelectBoxCornerPrompt = 14582;

    PreSelectPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                 PartPlacementListPtr intersectPartPmts, boost::shared_ptr<GlViewPort> viewPort,
                                 IDisDetectBar* disDetectBar);
    ~PreSelectPartPlacementAction() override;

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    PartPlacementListPtr GetSelectedPartPmts() const override { return m_pSelectedPartPmts; }
    bool IsCarryingCopies() const override { return false; }
    PartPlacementListPtr GetActivePartPmts() const { return m_pActivePartPmts; }
    int GetSelState() const { return m_box.GetState(); }

protected:
    // The given list object becomes the selection (an empty pointer: a new empty list).
    void SetSelectedPartPmts(PartPlacementListPtr selected);
    // True when a placement of the selection is no longer on the sheet (by id).
    bool SelectionLeftTheSheet() const;

    PickBox m_box;
    PartPlacementListPtr m_pActivePartPmts;
    PartPlacementListPtr m_pSelectedPartPmts;
    IDisDetectBar* m_pDisDetectDlg;
};

} // namespace Quorvant
