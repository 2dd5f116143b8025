#pragma once
// The add-grid action of the sequence editor (128, prompt 16065): the part instances of the
// placement nearest to the cursor (a click) or of the placements inside a dragged window
// become one grid-cut sequence at the end of the list, with the sequences of the parts' holes
// in front of it (AddGridCutSequenceCommand).
//
// States: 0 idle, 1 the button held (the window follows the cursor and catches the placements
// wholly inside it), 2 released (a press starts anew). On release the picked instances must
// belong to one part (15991), exist (15990: an empty window, whatever lies near the cursor, or
// no placement at all), have no sequence yet (15994) and pass the grid check (its own box);
// any refusal builds nothing. The grid starts at its corner nearest the last cut point (or
// the rule's sheet corner), its beam is the tool width of the first part's boundary.
//
// Drawing: while dragging the window dashed (stipple factor 2, pattern 0xCCCC; the viewport's
// stipple set back after) and its placements highlighted, else the placement under the cursor
// highlighted; then the cross-line cursor, the viewport's colour and width as they were.
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class AddGridCutSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 16065;
    static constexpr int NoPartText = 15990;
    static constexpr int SeveralPartsText = 15991;
    static constexpr int SequencedText = 15994;
    static constexpr int WindowStippleFactor = 2;
    static constexpr unsigned short WindowStipplePattern = 0xCCCC;

    AddGridCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             boost::shared_ptr<GlViewPort> viewPort);
    ~AddGridCutSequenceAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    int GetState() const { return m_iState; }
    PartPlacementPtr GetActivePlacement() const { return m_pActivePmt; }
    PartPlacementListPtr GetWindowPlacements() const { return m_pWindowPmts; }

private:
    // The instances of the pick, or empty after a refusal.
    PartInstanceListPtr PickedInstances() const;
    void BuildGrid(const PartInstanceListPtr& instances);
    Rect2D Window() const;

    int m_iState = 0;
    Point2D m_corner1;
    Point2D m_corner2;
    PartPlacementPtr m_pActivePmt;
    PartPlacementListPtr m_pWindowPmts;
};

} // namespace Quorvant
