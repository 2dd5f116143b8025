#pragma once
// The corner features at the ends of the patterns of one loop instance, as they are met when
// the loop is cut: for each pattern of a polygon loop, the pattern that follows it in the
// cutting direction (the loop's own direction, or the reverse when its start cut runs against
// it), worked out once from the loop's nodes without copying the loop.
//
// A loop cutter that cuts all patterns of one loop instance holds a Scope for that time: the
// pattern cutters of that loop instance on the same thread then share its lookup; a pattern cut
// alone looks its neighbour up in the loop's nodes.
#include "cutfeature/ICorner.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "partlayout/model/LoopInstance.h"

#include <cstdint>
#include <unordered_map>

namespace Quorvant {

class PatternCornerLookup {
public:
    explicit PatternCornerLookup(LoopInstancePtr loopInst);

    // The corner feature between the pattern and the one that follows it in the cutting
    // direction; empty when the loop has no corners or is no polygon loop, when nothing follows
    // (the end of an open loop), when the two patterns have no corner, and when the corner point
    // is the loop instance's start-cut point.
    ICornerPtr CornerAfter(const IPatternPtr& pattern) const;
    // The same for one pattern, without building the lookup.
    static ICornerPtr CornerAfter(const LoopInstancePtr& loopInst, const IPatternPtr& pattern);

    const LoopInstancePtr& GetLoopInst() const { return m_loopInst; }

    class Scope;
    // The lookup of the innermost scope of this thread when it is for this loop instance.
    static const PatternCornerLookup* InScope(const LoopInstance* loopInst);

private:
    // The loop when it is a polygon loop with corners, else empty.
    static PolygonPatternLoopPtr CornerLoop(const LoopInstance& loopInst);
    // The index of the node after node i in the cutting direction; false at an open end.
    static bool Follower(size_t i, size_t count, bool closed, bool forward, size_t& next);
    static ICornerPtr CornerBetween(const LoopInstance& loopInst, const IPatternPtr& pattern, const IPatternPtr& next);

    LoopInstancePtr m_loopInst;
    // Pattern id -> the following pattern; filled only for a polygon loop with corners.
    std::unordered_map<int64_t, IPatternPtr> m_next;
};

class PatternCornerLookup::Scope {
public:
    explicit Scope(const LoopInstancePtr& loopInst);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    PatternCornerLookup m_lookup;
    const PatternCornerLookup* m_outer;
};

} // namespace Quorvant
