#pragma once
// The geometry half of a part: its pattern list and its loop list (the contours built from
// those patterns). The one object whose modified state and latest stamp tell whether anything
// in a part's geometry changed. Copies keep the id and share both lists; Clone answers empty
// (a deep copy is built on the part side from clones of the two lists).
#include "basedata/QvData.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

namespace Quorvant {

class PartCadData : public QvData {
public:
    // Two new empty lists.
    PartCadData();
    PartCadData(PatternListPtr patterns, PatternLoopListPtr loops);
    PartCadData(const PartCadData&) = default;
    PartCadData& operator=(const PartCadData&) = default;
    ~PartCadData() override;

    PatternListPtr GetPatternList() const { return m_patterns; }
    void SetPatternList(PatternListPtr patterns) { m_patterns = std::move(patterns); }
    PatternLoopListPtr GetPatternLoopList() const { return m_loops; }
    void SetPatLoopList(PatternLoopListPtr loops) { m_loops = std::move(loops); }

    // Its own flag, or either list's IsModified.
    int IsModified() const override;
    // The largest of its own stamp and the two lists' stamps.
    int64_t GetLatestModifyTimeStamp() const override;
    // (xmin, ymin) of the loop list's box; throws std::out_of_range when there is no loop.
    virtual Vector2D GetVectToOrigin() const;

private:
    PatternListPtr m_patterns;
    PatternLoopListPtr m_loops;
};

using PartCadDataPtr = boost::shared_ptr<PartCadData>;

} // namespace Quorvant
