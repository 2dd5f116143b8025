#pragma once
// The rapid-move point deletion (141, prompt 15960): the rapid move into every sequence
// (BuildTracePtLists from the sheet's start corner); hovering picks the nearest inner point
// of those paths (no distance limit, scanned by ascending sequence id, the first on equal
// distances; a scan that finds none keeps the pick); a click deletes it from its sequence's
// trace points in one command and drops the pick. No pick warns 15961. The paths are taken
// again after each deletion and after any undo or redo. Drawn: the pick as a 12-pixel cross
// in the move-point colour at width 2, then the aim cursor.
#include "cutsequence/editor/BuildTracePtLists.h"
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class DeleteMovePtAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15960;
    static constexpr int NoPointText = 15961;

    DeleteMovePtAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                       boost::shared_ptr<GlViewPort> viewPort);
    ~DeleteMovePtAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    const TracePtMap& GetTracePtMap() const { return m_tracePtMap; }
    // -1 when nothing is picked.
    int64_t GetSelSeqID() const { return m_iSelSeqID; }
    Point2D GetSelPt() const { return m_selPt; }

private:
    void TakePaths();
    // The paths again, no pick, the path of the sheet again.
    void Retake();

    TracePtMap m_tracePtMap;
    int64_t m_iSelSeqID = -1;
    Point2D m_selPt;
    // The pick's index in its path (1 for the first trace point).
    int m_iSelIndex = -1;
};

} // namespace Quorvant
