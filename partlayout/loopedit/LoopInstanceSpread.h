#pragma once
// Which loop instances an edit on a picked loop instance reaches. Without spread it is the
// picked one (its placement's copies follow through the shared CAM objects); with spread it
// is every loop instance of the sheet with the picked one's loop id, in the sheet's order.
// Grid copies share one start cut: DistinctStartCuts lists each once, at the first loop
// instance that reaches it, so a toggling edit is applied once per object.
#include "cutfeature/PatternLoopStartCut.h"
#include "partlayout/model/LoopInstanceList.h"

#include <utility>
#include <vector>

namespace Quorvant {

class LoopInstanceSpread {
public:
    static LoopInstanceListPtr Gather(const LoopInstanceListPtr& sheetLoopInsts, const LoopInstancePtr& picked,
                                      bool spread);
    // The loop instances that first reach each start cut, in list order.
    static LoopInstanceListPtr DistinctByStartCut(const LoopInstanceList& loopInsts);
    static std::vector<PatternLoopStartCutPtr> DistinctStartCuts(const LoopInstanceList& loopInsts);

    // Picked start cuts with their points (sheet coordinates).
    using StartCutPairs = std::vector<std::pair<PatternLoopStartCutPtr, Point2D>>;
    // Each start cut once, with the point of its first occurrence, in order.
    static StartCutPairs DistinctStartCutPairs(const StartCutPairs& pairs);
    // The pairs widened by spread: for each pair, in order, every loop instance of the sheet
    // with the loop id of its start cut gives its start cut and start-cut point, in the
    // sheet's order; then each start cut once (DistinctStartCutPairs).
    static StartCutPairs SpreadStartCutPairs(const LoopInstanceList& sheetLoopInsts, const StartCutPairs& pairs);
};

} // namespace Quorvant
