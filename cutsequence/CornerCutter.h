#pragma once
// The nodes of one corner feature of one loop instance, in sheet coordinates: where the
// corner's figure begins, so that the pattern before it is cut only that far, and the
// figure's own moves (on the geometry, not lead, not part cut: 1, 0, 0, 0).
//   radius  one arc, from the first pattern to the second
//   tab     one line across the corner
//   ring    line, arc, line, from the corner point back to it
//   cross   line or arc, line, line or arc, from the corner point back to it
// The figure is the corner's path on the cached pattern loop in the cutting direction.
#include "cutfeature/ICorner.h"
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2D.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class CornerCutter {
public:
    // The task name and content of the event-log warning about a figure that cannot be built.
    static const char* const WarningTask;
    static const char* const WarningContent;

    CornerCutter(ICornerPtr corner, LoopInstancePtr loopInst);

    // Where the figure begins. A figure that cannot be built (an empty radius or tab figure,
    // a ring or cross figure of fewer than three elements, as offsetting may leave them) writes
    // one warning to the event log, clears ok and gives (0, 0). A kind without a figure gives
    // the loop instance's origin.
    Point2D GetStartPt(bool& ok) const;
    // Appends the figure's nodes and returns where the contour cut goes on, the figure's end;
    // (0, 0) for a kind without a figure. Only after GetStartPt succeeded.
    Point2D GenCornerCutNodes(const CutNodeListPtr& target) const;
    // False for a ring or a cross whose figure comes closer than the loop's kerf to another
    // contour of the sheet being cut (CornerClearance): the corner is then cut plain.
    bool HasRoom() const;

private:
    // The figure in sheet coordinates.
    LineArc2DListPtr Figure() const;

    ICornerPtr m_corner;
    LoopInstancePtr m_loopInst;
};

} // namespace Quorvant
