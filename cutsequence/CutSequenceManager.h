#pragma once
// Upkeep of a sheet's cut-sequence list: inserting, deleting and moving a sequence with the
// rapid-move avoidance of the sequences whose predecessor changed, the sequences that no longer
// fit the layout, the refresh of the loop instances' caches, and the copy of the list for the
// offset layout. Every per-kind decision is the manager of the kind's. None of these marks
// the list modified or notifies its observers: the callers do.
#include "cutsequence/CutSequenceList.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

namespace Quorvant {

class CutSequenceManager {
public:
    CutSequenceManager() = delete;

    // A sequence that is not in the list changes nothing.
    static void DeleteCutSeq(CutSequenceListPtr list, ICutSequencePtr seq, IMaterialSize const* matSize,
                             CutSequenceGenerationRule const* rule);
    // index -1 (or past the end) appends.
    static void InsertCutSeq(CutSequenceListPtr list, int index, ICutSequencePtr seq, IMaterialSize const* matSize,
                             CutSequenceGenerationRule const* rule);
    // Moves the sequence just before the one at the target index, or to the end for -1. A
    // sequence not in the list, or a target index that is neither -1 nor another sequence's,
    // changes nothing. The part instances are not consulted.
    static void MoveCutSeq(CutSequenceListPtr list, int index, ICutSequencePtr seq, PartInstanceListPtr partInsts,
                           IMaterialSize const* matSize, CutSequenceGenerationRule const* rule);

    // Removes every sequence that no longer fits the part instances; true when any went. The
    // placements are not consulted.
    static bool DeleteInvalidSeq(CutSequenceListPtr list, PartPlacementListPtr placements, PartInstanceListPtr partInsts,
                                 CutSequenceGenerationRule const* rule);
    // The sequences that no longer fit, each once; an invalid common-cut sequence brings every
    // common-cut sequence of its group. The list is not changed.
    static CutSequenceListPtr GetInvalidSequences(CutSequenceListPtr list, PartPlacementListPtr placements,
                                                  PartInstanceListPtr partInsts, CutSequenceGenerationRule const* rule);
    // 1 when the sequence no longer fits the part instances (never for a remnant line).
    static int IsSeqInvalid(ICutSequencePtr const& seq, PartInstanceListPtr const& partInsts,
                            CutSequenceGenerationRule const* rule);

    // Refreshes the cached geometry of the loop instances of loop, grid-loop and chain sequences.
    static void UpdateCache(const CutSequenceListPtr& sequences);

    // A new list of copies on the offset part instances (same ids); the common-cut sequences of
    // one group share one copy of the group with tool width 0. The given list is not changed.
    static CutSequenceListPtr ProcessOffset(CutSequenceListPtr list, PartPlacementListPtr placements,
                                            PartInstanceListPtr partInsts);

private:
    // The rapid move into seq from the last cut point of the last of before, over before's loops.
    static void Recompute(ICutSequencePtr const& seq, CutSequenceList const& before, IMaterialSize const* matSize,
                          CutSequenceGenerationRule const* rule);
    // No trace points, and a loop sequence's lead-out back on.
    static void ClearTrace(ICutSequencePtr const& seq);
};

} // namespace Quorvant
