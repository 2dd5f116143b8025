#pragma once
// The loop made of one array pattern (loop type 2): the cutting side treats the whole array
// as one loop whose geometry is the first instance's, repeated. Its one node holds the array;
// the node's flag is the loop's direction (non-zero: counter-clockwise).
//
// Every operation that reads the node throws std::out_of_range when the node list is empty.
#include "geometryfeature/PatternLoopBase.h"

namespace Quorvant {

class ArrayPatternLoop : public PatternLoopBase {
public:
    // A new loop (new id, boundary flag 0, empty cache) with node as its only node.
    explicit ArrayPatternLoop(PatternLoopNodePtr node);
    ArrayPatternLoop(const ArrayPatternLoop& other);
    ArrayPatternLoop& operator=(const ArrayPatternLoop& other);
    ~ArrayPatternLoop() override;

    tagLoopType GetLoopType() const override { return LOOP_ARRAY; }
    // An array loop is never open.
    int IsOpenPath(double) const override { return 0; }
    // 1 (counter-clockwise) when the node's flag is non-zero, else 0.
    tagDirection GetDirection() const override;
    // Toggles the node's flag between 0 and 1.
    void ReverseDirection() override;
    // The array, then its control pattern (when it has one).
    boost::shared_ptr<PatternList> GetPatternList() const override;
    // The unit cutting direction at pos on the first instance (the pattern id is not used):
    // on a line its vector, reversed unless the loop runs counter-clockwise; on an arc the
    // tangent in the arc's own sense for a counter-clockwise loop, the opposite one otherwise.
    // Throws std::out_of_range when pos lies outside the first instance's expansion.
    Vector2D GetDirectionOnPt(int64_t patternID, PatternPosition const& pos) const override;
    // A new loop on a clone of the node (new node id, the same array object, the same flag).
    IDataPtr Clone() const override;
};

using ArrayPatternLoopPtr = boost::shared_ptr<ArrayPatternLoop>;

} // namespace Quorvant
