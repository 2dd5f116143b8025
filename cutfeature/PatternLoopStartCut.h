#pragma once
// The start and end cut of one loop: its start-cut point, the kerf side, the lead-in and the
// lead-out, and the cache of their computed geometry. The start cut owns its point, leads and
// cache; the loop is shared with the part's geometry. The lead-in slot and the lead-out slot
// decide how a lead is used, whatever the lead's own mark.
//
// Every change of the point, side, leads or loop leaves the cache stale until the start-cut
// cache update runs; readers of start, pierce and lead geometry read the cache. Observers
// are told only when a caller notifies them.
//
// IsModified is the own flag only: changes of the point or the leads are not looked at.
// Copies keep the identity and share loop, point, leads and cache.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/IPatternLoopStartCutPt.h"
#include "cutfeature/LoopCutSide.h"
#include "cutfeature/PatternLoopStartCutCache.h"
#include "geometryfeature/IPatternLoop.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternLoopStartCut : public QvData, public SubjectBase {
public:
    // No start-cut point, no-lead leads (a lead-in and a lead-out), a new empty cache and the
    // kerf on the left until a builder sets the side.
    explicit PatternLoopStartCut(IPatternLoopPtr loop);
    PatternLoopStartCut(const PatternLoopStartCut& other) = default;
    PatternLoopStartCut& operator=(const PatternLoopStartCut& other) = default;
    ~PatternLoopStartCut() override = default;

    // A new start cut (new id) on the same loop with a clone of the point, the same side,
    // clones of both leads and a new empty cache; the caller updates the cache.
    IDataPtr Clone() const override;

    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    IPatternLoopStartCutPtPtr GetLoopStartCutPt() const { return m_startCutPt; }
    void SetLoopStartCutPt(IPatternLoopStartCutPtPtr point) { m_startCutPt = std::move(point); }
    tagLoopCutSide GetLoopCutSide() const { return m_cutSide; }
    void SetLoopCutSide(tagLoopCutSide side) { m_cutSide = side; }
    ILeadInOutPtr GetLeadIn() const { return m_leadIn; }
    void SetLeadIn(ILeadInOutPtr lead) { m_leadIn = std::move(lead); }
    ILeadInOutPtr GetLeadOut() const { return m_leadOut; }
    void SetLeadOut(ILeadInOutPtr lead) { m_leadOut = std::move(lead); }
    PatternLoopStartCutCachePtr GetCacheData() const { return m_cache; }
    void SetCacheData(PatternLoopStartCutCachePtr cache) { m_cache = std::move(cache); }

    // The lead-in for 0, the lead-out for 1, empty for any other value.
    ILeadInOutPtr GetLeadByType(tagLeadType type) const;

    // Where cutting ends: the cached start-cut point moved by the over-cut along the element
    // that holds it (a geometry start) or along the pattern that leaves (over-cut > 0) or
    // arrives at (over-cut < 0) the corner (a corner start); never onto a further element.
    // An over-cut within 0.0001 of 0 gives the cached start-cut point. An open loop ends at
    // its far end. With lastInstance non-zero, an array loop's point is moved onto its last
    // instance. A closed loop whose start point cannot be found on it gives the cached
    // start-cut point; no start-cut point at all gives (0, 0).
    Point2D CalculateEndCutPt(int lastInstance) const;

    // 1 when cutting runs in the loop's own direction: on an open loop when its start point
    // is the cached start-cut point, otherwise the start point's follow flag; 0 without a
    // start point.
    int SameDirectionWithPatternLoop() const;

    // True for a corner start whose over-cut is below -0.0001 (cutting stops short of it).
    bool IsLeadAtCorner_withNegtiveOverCut() const;

    // The follow flag of a start point: that of a geometry or corner point, 1 for an
    // open-loop point (an open loop counts as followed), 0 for none.
    static int FollowFlagOf(const IPatternLoopStartCutPt* point);

private:
    Point2D GeometryEndCutPt(double overCut, int follow) const;
    Point2D CornerEndCutPt(double overCut, int follow) const;

    IPatternLoopPtr m_loop;
    IPatternLoopStartCutPtPtr m_startCutPt;
    tagLoopCutSide m_cutSide = LOOP_CUT_SIDE_LEFT;
    ILeadInOutPtr m_leadIn;
    ILeadInOutPtr m_leadOut;
    PatternLoopStartCutCachePtr m_cache;
};

using PatternLoopStartCutPtr = boost::shared_ptr<PatternLoopStartCut>;

} // namespace Quorvant
