#pragma once
// The movement-point insertion (140): the rapid move into every sequence (BuildTracePtLists
// from the sheet's start corner) offers its points but the last (a first cut point) as the
// base. While no base is picked, hovering picks the nearest of them (no distance limit, by
// ascending sequence id, the first on equal distances; a scan that finds none keeps the pick)
// and the first click makes it the base (prompt 15962, then 15964); a click with nothing
// hovered warns 15963. Every later click inserts the clicked point into the base sequence's
// trace points just behind the base, in one AddMovePtCommand, and the new point becomes the
// base; a base whose sequence has left the list adds nothing.
//
// The base is held by its index in its path, so that two clicks at one place go in click
// order. The paths are taken again after each insertion and after any undo or redo; then the
// base is found again at its index, else as the first equal point, else the point in front
// of its index (the base before an undone insertion), the index bounded to the path; a base
// whose sequence is gone returns to picking (15962).
//
// Drawn: the hovered point as a 12-pixel cross in the active colour at width 2 while no base
// is picked, the base in the selected colour at width 1; then the aim cursor before a base,
// the cross-line cursor after.
#include "cutsequence/editor/BuildTracePtLists.h"
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class AddMovePtAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15962;
    static constexpr int NoPointText = 15963;
    static constexpr int AddPointText = 15964;
    static constexpr double CrossPixels = 12.0;

    AddMovePtAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                    boost::shared_ptr<GlViewPort> viewPort);
    ~AddMovePtAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    const TracePtMap& GetTracePtMap() const { return m_tracePtMap; }
    // seqID -1 when nothing is hovered (picked).
    const TracePtPick& GetHovered() const { return m_hovered; }
    const TracePtPick& GetBase() const { return m_base; }

private:
    void TakePaths();
    // The base found again in its path after the paths were taken again.
    void Rebase();
    void InsertBehindBase(const Point2D& pt);

    TracePtMap m_tracePtMap;
    TracePtPick m_hovered;
    TracePtPick m_base;
};

} // namespace Quorvant
