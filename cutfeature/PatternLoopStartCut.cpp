/*
 * Works out where a loop's cut ends and whether it runs with the loop, from the start-cut point,
 * its over-cut and the cached start point. CalculateEndCutPt chooses between an open loop, a
 * geometry start and a corner start; for the closed cases a helper finds the element at the start
 * and moves along a copy of it, so the shared loop stays unchanged. The cache must be up to date
 * first, because both the end point and an open loop's direction are read from its start point.
 */
#include "cutfeature/PatternLoopStartCut.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutNone.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "machinelib/ClonePart.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// An over-cut smaller than this counts as none; IsOpenPath gets the same value as its tolerance.
constexpr double kTol = 0.0001;

using ILineArc2DPtr = boost::shared_ptr<ILineArc2D>;

// The element of a copy of the pattern's expansion at index, or empty when there is none.
ILineArc2DPtr CopiedElement(const IPatternPtr& pattern, int index)
{
    if (!pattern || !pattern->GetCacheData())
        return ILineArc2DPtr();
    boost::shared_ptr<LineArc2DList> const elements = pattern->GetCacheData()->GetLineArc2DList();
    if (!elements || index < 0 || static_cast<size_t>(index) >= elements->size())
        return ILineArc2DPtr();
    // Cloned because GeometryEndCutPt may reverse the element, which must not alter the pattern's
    // cached expansion.
    return elements->at(static_cast<size_t>(index))->Clone();
}

// The element of a pattern that touches a joint of its loop: at the pattern's start or at
// its end (of the pattern's own direction).
ILineArc2DPtr ElementAtEnd(const IPatternPtr& pattern, bool atPatternEnd)
{
    if (!pattern || !pattern->GetCacheData() || !pattern->GetCacheData()->GetLineArc2DList())
        return ILineArc2DPtr();
    size_t const count = pattern->GetCacheData()->GetLineArc2DList()->size();
    // Without this test, count - 1 would wrap round for an empty expansion. With three elements
    // the end is index 2 and the start index 0.
    if (count == 0)
        return ILineArc2DPtr();
    return CopiedElement(pattern, atPatternEnd ? static_cast<int>(count - 1) : 0);
}

// The node of the pattern of that id as a cut along a polygon loop meets it: with the loop
// (follow) the first such node, against it the first met from the last node back, with its
// flag turned, just as on the reversed loop. False for the other kinds of loop.
bool PolygonNodeInCutDirection(const IPatternLoopPtr& loop, int64_t patternID, int follow, IPatternPtr& pattern,
                               int& withCut)
{
    auto const* polygon = dynamic_cast<const PolygonPatternLoop*>(loop.get());
    if (!polygon)
        return false;
    PatternLoopNodeList const& nodes = *polygon->GetLoopNodes();
    auto const holds = [patternID](const PatternLoopNodePtr& node) {
        return node->GetPattern() && node->GetPattern()->GetID() == patternID;
    };
    PatternLoopNode const* node = nullptr;
    // The search direction matters when a pattern stands on several nodes: for nodes A, B, A a cut
    // with the loop finds the first A, a cut against it the last.
    if (follow) {
        auto const it = std::find_if(nodes.begin(), nodes.end(), holds);
        node = it == nodes.end() ? nullptr : it->get();
    } else {
        auto const it = std::find_if(nodes.rbegin(), nodes.rend(), holds);
        node = it == nodes.rend() ? nullptr : it->get();
    }
    if (!node) {
        // Still true: the loop is a polygon and the search is settled, so the caller does not go
        // on to clone it. The empty pattern then leaves the end at the start-cut point.
        pattern.reset();
        return true;
    }
    pattern = node->GetPattern();
    int const flag = node->GetIsFollowPatternLoopDirection();
    // Against the loop a flag of 1 becomes 0 and 0 becomes 1, so withCut tells whether the pattern
    // runs with the cut, not with the loop.
    withCut = follow ? flag : (flag ? 0 : 1);
    return true;
}

} // namespace

PatternLoopStartCut::PatternLoopStartCut(IPatternLoopPtr loop)
    : m_loop(std::move(loop)), m_leadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN)),
      m_leadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT)), m_cache(boost::make_shared<PatternLoopStartCutCache>())
{
}

IDataPtr PatternLoopStartCut::Clone() const
{
    // The constructor supplies the new empty cache. Until that is updated, the clone's end point
    // is worked out from a start of (0, 0).
    boost::shared_ptr<PatternLoopStartCut> clone = boost::make_shared<PatternLoopStartCut>(m_loop);
    clone->m_startCutPt = ClonePart(m_startCutPt);
    clone->m_cutSide = m_cutSide;
    clone->m_leadIn = ClonePart(m_leadIn);
    clone->m_leadOut = ClonePart(m_leadOut);
    return clone;
}

ILeadInOutPtr PatternLoopStartCut::GetLeadByType(tagLeadType type) const
{
    switch (type) {
    case LEAD_TYPE_IN:
        return m_leadIn;
    case LEAD_TYPE_OUT:
        return m_leadOut;
    }
    return ILeadInOutPtr();
}

int PatternLoopStartCut::FollowFlagOf(const IPatternLoopStartCutPt* point)
{
    if (!point)
        return 0;
    // The type picks the class and the cast confirms it; a point whose type and class disagree
    // counts as not followed.
    switch (point->GetStartCutPtType()) {
    case START_CUT_PT_GEOMETRY:
        if (auto const* geometry = dynamic_cast<const GeometryStartCutPt*>(point))
            return geometry->GetIsFollowPatternLoopDirection();
        return 0;
    case START_CUT_PT_CORNER:
        if (auto const* corner = dynamic_cast<const CornerStartCutPt*>(point))
            return corner->GetIsFollowPatternLoopDirection();
        return 0;
    case START_CUT_PT_OPEN_LOOP:
        return 1;
    }
    return 0;
}

// Differs from FollowFlagOf only for an open-loop start, where the flag is not a fixed 1 but comes
// from comparing the loop's start with the cached start point. An open loop that is not a polygon,
// or has no nodes, gives 0.
int PatternLoopStartCut::SameDirectionWithPatternLoop() const
{
    if (!m_startCutPt)
        return 0;
    switch (m_startCutPt->GetStartCutPtType()) {
    case START_CUT_PT_OPEN_LOOP: {
        auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(m_loop);
        if (!polygon || polygon->GetLoopNodes()->empty() || !m_cache)
            return 0;
        return polygon->GetStartPt() == m_cache->GetStartCutPt() ? 1 : 0;
    }
    case START_CUT_PT_GEOMETRY:
    case START_CUT_PT_CORNER:
        return FollowFlagOf(m_startCutPt.get());
    }
    return 0;
}

bool PatternLoopStartCut::IsLeadAtCorner_withNegtiveOverCut() const
{
    auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(m_startCutPt);
    // An over-cut of -0.5 gives true; -0.00005 is within the tolerance and gives false, as does a
    // start of another kind.
    return corner && corner->GetOverCut() < -kTol;
}

Point2D PatternLoopStartCut::CalculateEndCutPt(int lastInstance) const
{
    Point2D end;
    if (!m_loop || !m_startCutPt)
        return end;
    Point2D const start = m_cache ? m_cache->GetStartCutPt() : Point2D();

    // Tested before the kind of start point, so an over-cut has no effect on an open loop. One
    // that is not a polygon leaves the end at (0, 0).
    if (m_loop->IsOpenPath(kTol)) {
        if (auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(m_loop))
            end = SameDirectionWithPatternLoop() ? polygon->GetEndPt() : polygon->GetStartPt();
    } else if (auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(m_startCutPt)) {
        end = std::fabs(geometry->GetOverCut()) < kTol
                  ? start
                  : GeometryEndCutPt(geometry->GetOverCut(), geometry->GetIsFollowPatternLoopDirection());
    } else if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(m_startCutPt)) {
        end = std::fabs(corner->GetOverCut()) < kTol
                  ? start
                  : CornerEndCutPt(corner->GetOverCut(), corner->GetIsFollowPatternLoopDirection());
    }

    // Done last, because the end is first found on the loop as it stands and only then placed. If
    // the last placement is a shift by (100, 0), an end at (5, 0) becomes (105, 0).
    if (lastInstance && m_loop->GetLoopType() == LOOP_ARRAY && !m_loop->GetLoopNodes()->empty()) {
        int follow = 1;
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(m_loop->GetPatByNodeIdx(0, follow));
        boost::shared_ptr<RepeatData> const repeat = array ? array->GetRepeatData() : boost::shared_ptr<RepeatData>();
        if (repeat && !repeat->empty())
            end *= repeat->back();
    }
    return end;
}

Point2D PatternLoopStartCut::GeometryEndCutPt(double overCut, int follow) const
{
    Point2D const start = m_cache->GetStartCutPt();
    int withLoop = 1;
    IPatternPtr pattern;
    if (!PolygonNodeInCutDirection(m_loop, m_startCutPt->GetStartPatternID(), follow, pattern, withLoop)) {
        // Other kinds of loop are searched on a clone, which can be reversed without disturbing
        // the shared loop; withLoop is then relative to the cutting direction, as in the polygon
        // case.
        auto const clone = boost::dynamic_pointer_cast<IPatternLoop>(m_loop->Clone());
        if (!clone)
            return start;
        if (!follow)
            clone->ReverseDirection();
        pattern = clone->GetPatByPatID(m_startCutPt->GetStartPatternID(), withLoop);
    }
    ILineArc2DPtr const element = CopiedElement(pattern, m_startCutPt->GetPatternPosition().GetIndex());
    if (!element)
        return start;
    // Turns the copy into the cutting direction, so a positive over-cut runs on past the start and
    // a negative one stops short. For an element from (0, 0) to (10, 0) cut backwards from (4, 0),
    // an over-cut of 1 ends at (3, 0).
    if (!withLoop)
        element->Reverse();
    return element->MoveForward(start, overCut);
}

Point2D PatternLoopStartCut::CornerEndCutPt(double overCut, int follow) const
{
    Point2D const start = m_cache->GetStartCutPt();
    boost::shared_ptr<const PolygonPatternLoop> polygon;
    // A cut with the loop only reads the polygon. A cut against it needs one of its own to
    // reverse, so that the arriving and leaving patterns are those met in the cutting direction.
    if (follow) {
        polygon = PatternLoopBuilder::PolygonPatternLoopToRead(m_loop);
    } else {
        PolygonPatternLoopPtr const reversed = PatternLoopBuilder::BuildPolygonPatternLoop_byPatternLoop(*m_loop);
        if (reversed)
            reversed->ReverseDirection();
        polygon = reversed;
    }
    if (!polygon || polygon->GetLoopNodes()->empty())
        return start;
    // Negative when the cached start is not a control point of the polygon, for instance after the
    // loop changed; the end then stays at the start.
    int const index = polygon->GetCtrlPtIndex(start);
    if (index < 0)
        return start;
    int64_t arriving = -1, leaving = -1;
    polygon->GetTwoPatAtConPt(index, arriving, leaving);

    int withLoop = 1;
    if (overCut > 0) {
        // Along the pattern that leaves the corner: the loop enters it at its start when it
        // runs with the loop, at its end otherwise.
        IPatternPtr const pattern = polygon->GetPatByPatID(leaving, withLoop);
        ILineArc2DPtr const element = ElementAtEnd(pattern, !withLoop);
        if (!element)
            return start;
        // When the pattern runs against the cut, the corner is its end and the sign is turned to
        // move away from it. For a line from (10, 0) to (0, 0) with the corner at (0, 0), an
        // over-cut of 2 ends at (2, 0).
        return withLoop ? element->MoveForward(element->GetStartPoint(), overCut)
                        : element->MoveForward(element->GetEndPoint(), -overCut);
    }
    // Back on the pattern that arrives at the corner.
    IPatternPtr const pattern = polygon->GetPatByPatID(arriving, withLoop);
    // Only a negative over-cut gets here, since CalculateEndCutPt answers those near zero itself.
    // The corner is the end of a pattern running with the cut, the start of one running against
    // it.
    ILineArc2DPtr const element = ElementAtEnd(pattern, withLoop);
    if (!element)
        return start;
    // Both forms step back from the corner: with the corner at (10, 0) and a line arriving from
    // (0, 0), an over-cut of -2 ends at (8, 0) whichever way the pattern is stored.
    return withLoop ? element->MoveForward(element->GetEndPoint(), overCut)
                    : element->MoveForward(element->GetStartPoint(), -overCut);
}

} // namespace Quorvant
