#pragma once
// Moves the start-cut point of a just-cut loop when the straight rapid move from the end of
// its cut to the start of the next sequence would run across that loop: to the one of eight
// probe positions around the loop nearest to where the next sequence starts.
//
// The start cut is changed in the placement's CAM data itself, so every instance of a grid
// placement sees the new point, and no undoable command records it.
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/StartCutPtCandidate.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/LoopInstance.h"

#include <functional>

namespace Quorvant {

class CollisionAvoidParam;

class StartCutPtAdjuster {
public:
    // Fits the leads of a loop whose start was moved against what lies beside them, as the
    // sequencing's lead fitting does, given the pierce of the start before the move (in the
    // part's coordinates); false when they cannot be kept clear there.
    using LeadFit = std::function<bool(LoopInstancePtr const&, Point2D const& formerPierce)>;

    // The new sequences in cutting order; the pairs are handled from the last to the first, so
    // each move is tested against the final start of its successor. Loop sequences only (the
    // grid-loop kind included); open paths never, boundary loops only under "All Contours".
    // With a fit, every start moved has its leads fitted again (see AdjustLoopStartCutPt).
    static void AdjustStartCutPts(CollisionAvoidParam const& param, CutSequenceList const& seqs,
                                  LeadFit const& fit = {});
    // The points where the straight move from the end of prev's cut to next's first cut point
    // meets prev's contour, points within 1e-4 counted once; the loop is adjusted when there
    // are two or more.
    static size_t CountMoveCrossings(ICutSequence const& next, LoopSequence const& prev);
    // True when prev's start-cut point was replaced. The candidates are tried nearest first,
    // those whose move leaves the loop without crossing it again (the nearest of all when none
    // does); with a fit, a candidate is taken only when fit keeps its leads (those of the old
    // start, fitted again) clear, and where none does the old start stays as it was.
    static bool AdjustLoopStartCutPt(ICutSequence const& next, LoopSequence const& prev, LeadFit const& fit = {});
    // The candidates of the eight probes, in probe order (right, right-top, top, left-top,
    // left, left-bottom, bottom, right-bottom); a probe may give none.
    static StartCutPtCandidateList CalcCandidateStartCutPts(IPatternLoopPtr const& loop, bool cornerKind, int follow);
};

} // namespace Quorvant
