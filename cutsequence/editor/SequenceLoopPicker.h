#pragma once
// The pick of the sequence selection actions: the candidate loops (every loop instance that
// the sheet's sequences cut, taken with their outer rectangles when the picker is made), the
// nearest of them to a point with no distance limit (the answer of
// LoopInstManager::GetClosestLoopInst: of equally near loops the earlier), found by measuring
// the loop of the nearest rectangle first and then only the loops whose rectangles lie no
// farther than the nearest loop so far; and the sequence that cuts a loop through a map of (part instance,
// loop) to the first sequence cutting it, built again whenever the list's own modification
// stamp or its sequences (by identity, in order) change; a found sequence that no longer cuts
// the loop, or a loop not in the map, is answered by the list's own scan. The answer is the
// one of CutSequenceList::GetCutSequenceByLoopInstance.
#include "cutsequence/CutSequenceList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"
#include "partlayout/model/LoopInstanceList.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

class SequenceLoopPicker {
public:
    explicit SequenceLoopPicker(CutSequenceListPtr cutSeqs);

    // Null without candidates.
    LoopInstancePtr ClosestLoop(const Point2D& pt) const;
    // The part sequence that cuts the loop; empty when none.
    ICutPartSequencePtr SequenceOf(const LoopInstance* loopInst);
    LoopInstanceListPtr Candidates() const { return m_pCandidates; }

private:
    void RebuildIfChanged();

    CutSequenceListPtr m_pCutSequences;
    LoopInstanceListPtr m_pCandidates;
    // The candidates' outer rectangles; a loop without one is always measured.
    std::vector<Rect2D> m_rects;
    std::vector<bool> m_hasRect;
    // The rectangles' distances of the last pick (kept to spare an allocation per move).
    mutable std::vector<double> m_bounds;
    std::map<std::pair<std::int64_t, std::int64_t>, ICutPartSequencePtr> m_byLoop;
    std::int64_t m_stamp = -1;
    std::vector<const ICutSequence*> m_members;
};

} // namespace Quorvant
