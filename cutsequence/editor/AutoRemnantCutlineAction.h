#pragma once
// Remnant cut lines from the layout (145, prompt 16010), with the remnant-cut-line bar: the
// action observes the bar from its construction to its destruction (removed by its id, so a
// later click on the bar reaches nothing) and at construction proposes the remnant side and
// step width through the bar's Init: when the sheet's centre and the centre of the
// placements' box lie farther apart vertically than horizontally, the top (3) when the sheet
// centre is above, else the bottom (1), with half the sheet's width; otherwise the left (4)
// when the sheet centre is left of the parts, else the right (2), with half its height.
//
// Each button of the bar runs its command (Update):
//  - Quit (3): posts 14997 with 3, back to the sheet's placement-or-loop selection, always;
//  - without placements the other three only warn 16015;
//  - Preview (0) and Generate (1): CalcRemCutLine over the placements, the material, the
//    bar's ray direction, the ray count and the offset; the preview lines are replaced by
//    them (none: 16013 and no preview) and the view repainted. Generate then turns them round
//    (Line2DList::Reverse) when the last line's end lies nearer the rule's sheet corner than
//    the first line's start, appends a remnant-line sequence of copies of them in one
//    AddRemnantLineCommand and tells 16014;
//  - Save (2): the remnant region (CalcUsefulRegion) becomes a new polygon sheet size of the
//    sheet's thickness in the material library, named "<width>x<height>" of the region's box
//    with one decimal each in the "C" locale, its outer loop the region's lines in sheet
//    coordinates; 16017 with the name when it was written, 16016 when there is no region or
//    the write failed. Saving is outside undo.
// The ray count: the sheet's width for ray direction 1 or 3, its height for 2 or 4, divided by
// the bar's whole step width, truncated; one ray for a step below 1 or a count of 0.
// Drawn: the preview lines, then the cross-line cursor.
#include "basedata/ObserverBase.h"
#include "cutsequence/editor/RemnantCutlineActionBase.h"
#include "geometrybase/RectTypes.h"

namespace Quorvant {

class GenerateRemCutLineDlg;

class AutoRemnantCutlineAction : public RemnantCutlineActionBase, public ObserverBase {
public:
    static constexpr int PromptText = 16010;
    static constexpr int NoLineText = 16013;
    static constexpr int LineAddedText = 16014;
    static constexpr int NoPartsText = 16015;
    static constexpr int NoRemnantText = 16016;
    static constexpr int RemnantSavedText = 16017;

    // bar: not owned, outlives the action; null proposes and observes nothing.
    AutoRemnantCutlineAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             boost::shared_ptr<GlViewPort> viewPort, GenerateRemCutLineDlg* bar);
    AutoRemnantCutlineAction(const AutoRemnantCutlineAction&) = delete;
    AutoRemnantCutlineAction& operator=(const AutoRemnantCutlineAction&) = delete;
    ~AutoRemnantCutlineAction() override;

    int GetActionType() const override;
    // The bar's command.
    void Update(int event) override;

    boost::shared_ptr<Line2DList> GetPreviewLines() const { return m_pPreviewLines; }
    // The rays over the sheet for the bar's ray direction and step width now.
    int GetRayCount() const;

    // The proposal for a sheet and the box of its parts.
    static void ProposeSide(const Rect2D& sheet, const Rect2D& parts, tagRectSide& side, double& stepWidth);
    static int RayCount(double extent, int stepWidth);

protected:
    void DrawLines() override;

private:
    // Preview and generate; false when no line was found.
    bool Preview();
    void Generate();
    void SaveRemnant();

    GenerateRemCutLineDlg* m_pBar;
    boost::shared_ptr<Line2DList> m_pPreviewLines;
};

} // namespace Quorvant
