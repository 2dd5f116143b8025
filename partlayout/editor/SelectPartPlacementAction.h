#pragma once
// The placement selection (110), the resting state of the sheet editor. It picks placements
// as the pre-selection does (click or box, Ctrl adds, each placement once), with the nearest
// placement found through a rectangle cache, "Auto-Select Same Parts or Same Loops" of the
// select bar, and the property pane showing the selection. From the keyboard it works on the
// selection: Del deletes, Ctrl+arrows nudge by the move step, arrows push against the
// neighbours, + and - turn by the rotation step about the selection's box centre (each of
// these one undoable command), Ctrl+C copies, Ctrl+V pastes copies carried with the pointer
// until a click puts them down, Ctrl+Q and Ctrl+W hand the selection to moving and rotating.
// Every key release tells the views (14990, 14991, 14993).
//
// Box states as in the pre-selection; pasting is on from Ctrl+V (with placements copied) to
// the click that puts the copies down.
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartPmtMoveBase.h"
#include "partlayout/editor/PreSelectPartPlacementAction.h"

#include <cstdint>
#include <map>

namespace Quorvant {

class SelectPartPlacementAction : public PreSelectPartPlacementAction,
                                  public PartPmtMoveBase,
                                  public IPartPmtCarrier,
                                  public IPartPlacementPicker {
public:
    static constexpr int SelectPrompt = 14581;
    // Warnings with an empty selection.
    static constexpr int NothingToCopyText = 14611;
    static constexpr int NothingToMoveText = 14631;
    static constexpr int NothingToRotateText = 14622;
    // Names of the commands of the nudge and push, and of the keyboard rotation.
    static constexpr int MoveNameText = 14550;
    static constexpr int RotateNameText = 14556;
    // π/180 as the rotation step is converted.
    static constexpr double kDegree = 0.01745329251994;

    SelectPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                              PartPlacementListPtr intersectPartPmts, boost::shared_ptr<GlViewPort> viewPort,
                              IDisDetectBar* disDetectBar, ISelectPartOrLoopBar* selectBar);
    ~SelectPartPlacementAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    // The given list object becomes the selection (state 2); the pane is shown when asked and
    // shows the selection when visible.
    void SelectPartPmts(PartPlacementListPtr partPmts, bool showPropPane) override;

    // The arrow-key push of the selected placements towards dir: handled from the one
    // reaching furthest that way, each against the fixed placements and those moved before
    // it; the moved ones' old and new states, in that order.
    static void PushAgainstNeighbours(const IMaterialSizePtr& matSize, const PartInstanceList& partInsts,
                                      const PartPlacementList& selected, const PartAttachConfig& config,
                                      tagPosition dir, PartPlacementList& oldStates, PartPlacementList& newStates);

    bool IsCarryingCopies() const override { return m_bPasting; }
    PartPmtMoveBase* GetPartPmtMoveBase() override { return this; }
    bool HasCarriedPartPmts() const override { return m_bPasting; }
    PartPlacementListPtr GetCopiedPartPmts() const { return m_pCopiedPartPmts; }
    const std::map<std::int64_t, Rect2D>& GetRectCache() const { return m_rectCache; }

private:
    void FillRectCache();
    void AddSameParts();
    void DisplaySelection();
    void RefreshOnePlacement();
    void Delete();
    void Nudge(tagPosition dir);
    void Push(tagPosition dir);
    void RotateSelection(bool clockwise);
    void Copy();
    void StartPasting();
    void CommitPaste();
    // New states of the selection, each its clone moved by the matrix, filed as one command.
    void TransformSelection(int nameText, const Matrix2D& matrix);
    void FileTransform(int nameText, const PartPlacementList& oldStates, const PartPlacementList& newStates);
    // The warning box of an empty selection; true when the selection is empty.
    bool WarnIfNothingSelected(int textId) const;

    PartPlacementListPtr m_pCopiedPartPmts;
    bool m_bPasting = false;
    std::map<std::int64_t, Rect2D> m_rectCache;
    ISelectPartOrLoopBar* m_pSelectBar;
};

} // namespace Quorvant
