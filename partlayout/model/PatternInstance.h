#pragma once
// One node of a loop instance placed on the sheet: the loop instance, the pattern-loop node
// and a cache of the pattern's lines and arcs in sheet coordinates. Copies share all three;
// Clone is empty. The cache holds the transform of the last UpdateCache.
#include "basedata/QvData.h"
#include "geometryfeature/PatternLoopNode.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/PatternInstanceCache.h"

namespace Quorvant {

class PatternInstance;
using PatternInstancePtr = boost::shared_ptr<PatternInstance>;

class PatternInstance : public QvData {
public:
    PatternInstance();
    PatternInstance(LoopInstancePtr loopInst, PatternLoopNodePtr node);
    PatternInstance(const PatternInstance&) = default;
    PatternInstance& operator=(const PatternInstance&) = default;
    ~PatternInstance() override;

    void SetLoopInst(LoopInstancePtr loopInst) { m_loopInst = std::move(loopInst); }
    LoopInstancePtr GetLoopInst() const { return m_loopInst; }
    void SetLoopNode(PatternLoopNodePtr node) { m_node = std::move(node); }
    PatternLoopNodePtr GetLoopNode() const { return m_node; }
    PatternInstanceCachePtr GetCacheData() const { return m_cache; }

    // The node's pattern on the sheet and the union of its elements' boxes ((0, 0, 0, 0)
    // for none).
    void UpdateCache();
    // The least distance to the cached elements; 0 for none.
    double DistanceTo(const Point2D& pt) const;

private:
    LoopInstancePtr m_loopInst;
    PatternLoopNodePtr m_node;
    PatternInstanceCachePtr m_cache;
};

} // namespace Quorvant
