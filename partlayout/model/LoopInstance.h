#pragma once
// One contour of one part instance on the sheet: the part instance, the id of the part's
// pattern loop and a cache of pointers into the placement's CAM data set. Its identity for
// matching is (part-instance id, loop id), not its own id. Every answer is in sheet
// coordinates: the part's value times the part instance's transform.
//
// A loop instance read before its cache is filled (a clone, one rebuilt from stored ids), or
// whose part instance has no placement, gives the neutral answers: empty pointers and lists,
// the point (0, 0), the distance 4294967295.0, no leads.
#include "basedata/QvData.h"
#include "cutfeature/ICorner.h"
#include "cutfeature/MicroJoint.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartInstance.h"

#include <utility>
#include <vector>

namespace Quorvant {

class LoopInstance;
using LoopInstancePtr = boost::shared_ptr<LoopInstance>;

class LoopInstance : public QvData {
public:
    // A new empty cache; the loop id stays -1 until a builder sets it.
    LoopInstance();
    explicit LoopInstance(PartInstancePtr instance);
    // Copies keep the id and share the cache.
    LoopInstance(const LoopInstance& other) = default;
    LoopInstance& operator=(const LoopInstance& other) = default;
    ~LoopInstance() override;

    // A new id, the same part instance and loop id, and a new empty cache.
    IDataPtr Clone() const override;

    void SetPartInstance(PartInstancePtr instance) { m_instance = std::move(instance); }
    PartInstancePtr GetPartInstance() const { return m_instance; }
    void SetLoopID(int64_t loopID) { m_loopID = loopID; }
    int64_t GetLoopID() const { return m_loopID; }
    void SetCacheData(LoopInstanceCachePtr cache) { m_cache = std::move(cache); }
    LoopInstanceCachePtr GetCacheData() const { return m_cache; }

    // The part instance's transform: the placement matrix, then a grid copy's shift.
    Matrix2D GetTransformMat() const;
    Point2D GetStartCutPt() const;
    // The int is handed on to PatternLoopStartCut::CalculateEndCutPt.
    Point2D GetEndCutPt(int lastInstance) const;
    // 1 when the lead's kind is not None.
    int EnableLeadIn() const;
    int EnableLeadOut() const;
    boost::shared_ptr<Point2DList> GetAllMJPt() const;
    std::vector<std::pair<MicroJointPtr, Point2D>> GetAllMJPtPair() const;
    boost::shared_ptr<Point2DList> GetAllCornerPt() const;
    std::vector<std::pair<ICornerPtr, Point2D>> GetAllCornerPtPair() const;
    double DistanceTo(const Point2D& pt) const;
    Point2D GetClosestPt(const Point2D& pt) const;

    // The cached objects, empty when the cache is not filled.
    IPatternLoopPtr CachedLoop() const { return m_cache ? m_cache->GetPatternLoop() : IPatternLoopPtr(); }
    PatternLoopStartCutPtr CachedStartCut() const
    {
        return m_cache ? m_cache->GetLoopStartCutData() : PatternLoopStartCutPtr();
    }
    // The part instance's id, -1 without one.
    int64_t GetPartInstanceID() const { return m_instance ? m_instance->GetID() : -1; }
    // Whether both stand for the same loop of the same part instance.
    bool SameLoopAs(const LoopInstance& other) const
    {
        return m_loopID == other.m_loopID && GetPartInstanceID() == other.GetPartInstanceID();
    }

private:
    // A feature object's points (pairs), placed on the sheet; empty without the object.
    template <typename Features, typename Get>
    boost::shared_ptr<Point2DList> PlacedPoints(const Features& features, Get get) const;
    template <typename Item, typename Features, typename Get>
    std::vector<std::pair<Item, Point2D>> PlacedPairs(const Features& features, Get get) const;

    PartInstancePtr m_instance;
    int64_t m_loopID = -1;
    LoopInstanceCachePtr m_cache;
};

} // namespace Quorvant
