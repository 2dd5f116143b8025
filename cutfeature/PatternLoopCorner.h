#pragma once
// The corner features of one closed polygon loop: the loop and its corner list. Corner
// points are where a corner's two patterns meet (GetPatCrossPt); points match when the sum of
// the absolute coordinate differences is below 0.0001.
//
// IsModified: the set's own flag, its list's own flag (set when corners are removed) or any
// corner's flag (new corners carry theirs); the stamp is the largest of these. Copies keep
// the identity and share loop and list; Clone gives a new id on the same loop with clones of
// the corners, re-parented to the clone.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutfeature/CornerList.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/IPatternLoop.h"

#include <utility>
#include <vector>

namespace Quorvant {

class PatternLoopCorner : public QvData, public SubjectBase {
public:
    using CornerPtPair = std::pair<ICornerPtr, Point2D>;

    explicit PatternLoopCorner(IPatternLoopPtr loop);
    PatternLoopCorner(const PatternLoopCorner& other) = default;
    PatternLoopCorner& operator=(const PatternLoopCorner& other) = default;
    ~PatternLoopCorner() override = default;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    CornerListPtr GetCornerList() const { return m_corners; }
    void SetCornerList(CornerListPtr corners) { m_corners = std::move(corners); }

    // The point of every corner, in list order (nothing when the loop is no polygon loop).
    boost::shared_ptr<Point2DList> GetAllCornerPt() const;
    std::vector<CornerPtPair> GetAllCornerPtPair() const;
    std::vector<std::pair<int64_t, int64_t>> GetAllCornerPats() const;
    ICornerPtr GetCornerAtLoc(Point2D const& pt) const;
    // The corner of the two patterns in this order, else in the other order.
    ICornerPtr GetCornerByPat(int64_t patternID1, int64_t patternID2) const;
    // The paths of every corner, in corner order.
    LineArc2DListPtr GetLineArc2DList(int sameDirection) const;

private:
    IPatternLoopPtr m_loop;
    CornerListPtr m_corners;
};

using PatternLoopCornerPtr = boost::shared_ptr<PatternLoopCorner>;

} // namespace Quorvant
