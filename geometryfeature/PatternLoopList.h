#pragma once
// All pattern loops of one part, in order (saving, drawing and queries keep it); callers use
// the vector's own operations. The boundary loop is the one whose own flag is set. Queries
// read each loop's cache and never recompute it. Copies keep the id and share the loops and
// the observer list.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "geometryfeature/IPatternLoop.h"

#include <vector>

namespace Quorvant {

class PatternLoopList;
using PatternLoopListPtr = boost::shared_ptr<PatternLoopList>;

class PatternLoopList : public std::vector<IPatternLoopPtr>, public QvData, public SubjectBase {
public:
    PatternLoopList() = default;
    PatternLoopList(const PatternLoopList&) = default;
    PatternLoopList& operator=(const PatternLoopList&) = default;
    ~PatternLoopList() override;

    // Its own flag or any loop's.
    int IsModified() const override;
    // The largest of its own stamp and every loop's.
    int64_t GetLatestModifyTimeStamp() const override;
    // A new list of every loop's clone, in order (new ids down to the nodes, the same
    // patterns, boundary flags cleared, empty caches).
    IDataPtr Clone() const override;

    // Index of the first loop with the id, -1 when none.
    int GetPatLoopIndex(int64_t loopID) const;
    IPatternLoopPtr GetLoopByID(int64_t loopID) const;
    // The union of the loops' cached rectangles. Throws std::out_of_range when empty.
    Rect2D GetRectBox() const;
    // (XMin, YMin) of GetRectBox: the offset of the lower-left corner from the origin.
    Vector2D GetVectToOrigin() const;
};

} // namespace Quorvant
