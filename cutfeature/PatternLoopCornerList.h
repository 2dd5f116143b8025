#pragma once
// The corner sets of several loops, gathered for editing and selection; the sets are shared
// with the loops' feature sets. Copies share the sets; Clone gives a new list of clones of
// every set.
#include "cutfeature/PatternLoopCorner.h"
#include "machinelib/DataObjectList.h"

namespace Quorvant {

class PatternLoopCornerList : public DataObjectList<PatternLoopCorner> {
public:
    PatternLoopCornerList() = default;
    PatternLoopCornerList(const PatternLoopCornerList& other) = default;
    PatternLoopCornerList& operator=(const PatternLoopCornerList& other) = default;
    ~PatternLoopCornerList() override = default;

    IDataPtr Clone() const override;

    // GetItemByID comes from the base.
    PatternLoopCornerPtr GetLoopCornerByLoop(int64_t loopID) const;
    boost::shared_ptr<Point2DList> GetAllCornerPt() const;
    // The loop of the first set with a corner point within 0.0001 of pt (sum of the absolute
    // coordinate differences).
    IPatternLoopPtr GetLoopByCornerPt(Point2D const& pt) const;
    // Each set's pairs are inserted at the front: the sets come in reverse order, each set's
    // corners in their own order.
    std::vector<PatternLoopCorner::CornerPtPair> GetAllCornerPtPair() const;
};

using PatternLoopCornerListPtr = boost::shared_ptr<PatternLoopCornerList>;

} // namespace Quorvant
