#pragma once
// The sequence that cuts the outer loop of one part instance of a common-cut group. With own
// start 0 it starts at the loop's own start cut with its lead-in; with own start 1 it starts and
// ends at points on edges, given as pattern positions on the part's boundary loop.
#include "cutsequence/ComCutGroup.h"
#include "cutsequence/CutPartSequenceBase.h"
#include "geometryfeature/PatternPosition.h"

namespace Quorvant {

class ComCutSequence : public CutPartSequenceBase {
public:
    // For the loader: no group, part instance id 0.
    ComCutSequence() = default;
    ComCutSequence(ComCutGroupPtr group, int64_t partInstID);
    ComCutSequence(const ComCutSequence& other) = default;
    ComCutSequence& operator=(const ComCutSequence& other) = default;
    ~ComCutSequence() override = default;

    // A new id, the same group and ids, the trace points copied, state and start fields kept.
    IDataPtr Clone() const override;

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_COM_CUT_SEQUENCE; }
    // The default point when the part instance, its outer loop or the start (end) pattern is
    // missing.
    Point2D GetFirstCutPt() const override;
    Point2D GetLastCutPt() const override;

    // 1 exactly for the boundary loop of this sequence's part instance.
    int LoopHasBeenCut(const LoopInstance* l) const override;
    // The outer loop instance of the part instance (a new list on each call; empty without it).
    LoopInstanceListPtr GetLoopInstList() const override;
    // The outer loop instance with own start 0, empty with own start 1.
    LoopInstancePtr GetLoopHasLead() const override;
    PartInstanceListPtr GetPartInsts() const override;

    ComCutGroupPtr GetComCutGroup() const { return m_group; }
    void SetComCutGroup(ComCutGroupPtr group) { m_group = std::move(group); }
    int64_t GetPartInstID() const { return m_partInstID; }
    void SetPartInstID(int64_t id) { m_partInstID = id; }

    int m_ownStart = 0;
    int64_t m_startPatID = 0;
    PatternPosition m_startPos;
    int64_t m_endPatID = 0;
    PatternPosition m_endPos;

private:
    PartInstancePtr GetPartInst() const;
    LoopInstancePtr GetOuterLoopInst() const;
    Point2D PointOnBoundary(int64_t patternID, const PatternPosition& pos) const;

    ComCutGroupPtr m_group;
    int64_t m_partInstID = 0;
};

using ComCutSequencePtr = boost::shared_ptr<ComCutSequence>;

} // namespace Quorvant
