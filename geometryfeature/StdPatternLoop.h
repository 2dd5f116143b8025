#pragma once
// The loop made of one standard shape (loop type 1): its one node holds the shape, and the
// node's flag is the loop's direction (1 counter-clockwise, 0 clockwise). The shape's cached
// expansion runs counter-clockwise, so flag 1 runs with its elements and 0 against them.
// A closed shape is never open.
//
// Every operation that reads the node throws std::out_of_range when the node list is empty.
#include "geometryfeature/PatternLoopBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class StdPatternLoop : public PatternLoopBase, public boost::enable_shared_from_this<StdPatternLoop> {
public:
    // A new loop (new id, boundary flag 0, empty cache) with node as its only node.
    explicit StdPatternLoop(PatternLoopNodePtr node);
    StdPatternLoop(const StdPatternLoop& other);
    StdPatternLoop& operator=(const StdPatternLoop& other);
    ~StdPatternLoop() override;

    tagLoopType GetLoopType() const override { return LOOP_STD; }
    int IsOpenPath(double) const override { return 0; }
    tagDirection GetDirection() const override { return GetFirstNodeDirection(); }
    void ReverseDirection() override { ToggleFirstNode(); }
    // The unit tangent in loop direction at pos on the shape's expansion (the id is not
    // used): a line's own vector, negated unless the loop runs counter-clockwise; on an arc
    // the radius at pos turned a quarter towards the loop direction. A zero-length element
    // gives the zero vector. Throws std::out_of_range when pos is outside the expansion.
    Vector2D GetDirectionOnPt(int64_t patternID, PatternPosition const& pos) const override;
    // A new loop on a clone of the node (new node id, the same shape object, the same flag).
    IDataPtr Clone() const override;
};

using StdPatternLoopPtr = boost::shared_ptr<StdPatternLoop>;

} // namespace Quorvant
