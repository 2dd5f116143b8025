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

namespace Quorvant {

class CollisionAvoidParam;

class StartCutPtAdjuster {
public:
    // The new sequences in cutting order; the pairs are handled from the last to the first, so
    // each move is tested against the final start of its successor. Loop sequences only (the
    // grid-loop kind included); open paths never, boundary loops only under "All Contours".
    static void AdjustStartCutPts(CollisionAvoidParam const& param, CutSequenceList const& seqs);
    // The points where the straight move from the end of prev's cut to next's first cut point
    // meets prev's contour, points within 1e-4 counted once; the loop is adjusted when there
    // are two or more.
    static size_t CountMoveCrossings(ICutSequence const& next, LoopSequence const& prev);
    // True when prev's start-cut point was replaced.
    static bool AdjustLoopStartCutPt(ICutSequence const& next, LoopSequence const& prev);
    // The candidates of the eight probes, in probe order (right, right-top, top, left-top,
    // left, left-bottom, bottom, right-bottom); a probe may give none.
    static StartCutPtCandidateList CalcCandidateStartCutPts(IPatternLoopPtr const& loop, bool cornerKind, int follow);
};

} // namespace Quorvant
