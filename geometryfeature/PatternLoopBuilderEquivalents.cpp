// The polygon loops that stand for standard-shape, array and polyline contours.
#include "geometryfeature/PatternLoopBuilder.h"

#include "geometrybase/Arc2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternDecomposer.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include <boost/make_shared.hpp>

#include <deque>

namespace Quorvant {

namespace {

// The loop built for the pattern, turned to run as the node does, with its cache in order.
PolygonPatternLoopPtr InNodeDirection(IPattern const& pattern, PatternLoopNode const& node)
{
    // The loop arrives with its cache filled for the shape's own direction, so a reversed loop
    // needs the refresh below, while one that follows the node can go out as it is.
    PolygonPatternLoopPtr loop = PatternLoopBuilder::BuildPolygonPatternLoopByStdPattern(pattern);
    if (!node.GetIsFollowPatternLoopDirection()) {
        loop->ReverseDirection();
        PatternLoopProcessor::UpdateCache(loop);
    }
    return loop;
}

// Tells whether two patterns run over the same stretch so that chaining them would enclose
// nothing. Lines must have exactly crossed ends: (0,0)-(1,0) with (1,0)-(0,0) counts, while two
// copies running the same way do not. Arcs are compared through their cached curves.
bool DoubleBack(IPattern const& a, IPattern const& b)
{
    if (a.GetPatternType() == PATTERN_LINE && b.GetPatternType() == PATTERN_LINE)
        return a.GetStartPoint() == b.GetEndPoint() && a.GetEndPoint() == b.GetStartPoint();
    // A line paired with an arc may share both ends and still enclose a region, as a half disc
    // does, so mixed pairs never count.
    if (a.GetPatternType() != PATTERN_ARC || b.GetPatternType() != PATTERN_ARC)
        return false;
    // Yields the first curve in the pattern's cache, or null when there is no cache, its list is
    // missing or empty, or that curve is not an arc. Null makes the answer false, so arcs are only
    // recognised here if their caches were filled beforehand.
    auto arcOf = [](IPattern const& p) {
        PatternCachePtr const cache = p.GetCacheData();
        LineArc2DListPtr const elems = cache ? cache->GetLineArc2DList() : LineArc2DListPtr();
        return elems && !elems->empty() ? boost::dynamic_pointer_cast<Arc2D>(elems->front())
                                        : boost::shared_ptr<Arc2D>();
    };
    boost::shared_ptr<Arc2D> const x = arcOf(a), y = arcOf(b);
    return x && y && x->RunsOverSameStretch(y, 0.0001);
}

} // namespace

PolygonPatternLoopPtr PatternLoopBuilder::BuildPolygonPatternLoopByStdPattern(IPattern const& pattern)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    PatternListPtr const pieces = PatternDecomposer::DecomposeStdPat(pattern);
    // The pieces get their caches before they go onto nodes; the loop's own cache is refreshed
    // last, when every node is in place.
    pieces->UpdateCache();
    for (IPatternPtr const& p : *pieces)
        loop->AppendPattern(p, 1);
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

PolygonPatternLoopPtr PatternLoopBuilder::BuildPolygonPatternLoop_byStdPatternLoop(StdPatternLoop const& loop)
{
    PatternLoopNodeList const& nodes = *loop.GetLoopNodes();
    // A loop without nodes gives a new empty loop, not a null pointer, so callers can read its
    // nodes without a null test.
    if (nodes.empty())
        return boost::make_shared<PolygonPatternLoop>();
    return InNodeDirection(*nodes.front()->GetPattern(), *nodes.front());
}

PolygonPatternLoopPtr PatternLoopBuilder::BuildPolygonPatternLoop_byArrayPatternLoop(ArrayPatternLoop const& loop)
{
    PatternLoopNodeList const& nodes = *loop.GetLoopNodes();
    // No node, a pattern that is not an array, and an array without a first instance all end in
    // the same empty loop below.
    IArrayPatternPtr const array =
        nodes.empty() ? IArrayPatternPtr() : boost::dynamic_pointer_cast<IArrayPattern>(nodes.front()->GetPattern());
    IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
    if (!first)
        return boost::make_shared<PolygonPatternLoop>();
    // The direction comes from the array's node, since the instance has no node of its own in this
    // loop.
    return InNodeDirection(*first, *nodes.front());
}

PolygonPatternLoopPtr PatternLoopBuilder::BuildPolygonPatternLoop_byPatternLoop(IPatternLoop const& loop)
{
    // The casts below need a shared pointer, which a plain reference cannot give. For a polygon
    // loop this clone is itself the result; for the other kinds it is only read and then dropped.
    IPatternLoopPtr const copy = boost::dynamic_pointer_cast<IPatternLoop>(loop.Clone());
    if (StdPatternLoopPtr const std = boost::dynamic_pointer_cast<StdPatternLoop>(copy))
        return BuildPolygonPatternLoop_byStdPatternLoop(*std);
    if (ArrayPatternLoopPtr const array = boost::dynamic_pointer_cast<ArrayPatternLoop>(copy))
        return BuildPolygonPatternLoop_byArrayPatternLoop(*array);
    PolygonPatternLoopPtr const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(copy);
    return polygon ? polygon : boost::make_shared<PolygonPatternLoop>();
}

boost::shared_ptr<const PolygonPatternLoop> PatternLoopBuilder::PolygonPatternLoopToRead(IPatternLoopPtr const& loop)
{
    if (!loop)
        return boost::shared_ptr<const PolygonPatternLoop>();
    // Testing for a polygon loop here avoids the clone that BuildPolygonPatternLoop_byPatternLoop
    // makes first for every kind.
    if (PolygonPatternLoopPtr const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop))
        return polygon;
    return BuildPolygonPatternLoop_byPatternLoop(*loop);
}

PolygonPatternLoopPtr PatternLoopBuilder::BuildPolygonPatternLoop_byPolygonPattern(PolygonPatternPtr const& polyline)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    std::vector<IPatternPtr> patterns = NewPatternsOfPolygonPattern(*polyline);
    loop->GetLoopNodes()->reserve(patterns.size());
    for (IPatternPtr& p : patterns)
        loop->AppendPattern(std::move(p), 1);
    return loop;
}

namespace {

// The pattern each element of a polyline becomes, told in element order: line(start, end) for a
// line, arc(centre, radius, start angle, sweep) for an arc, the radius and angle those of the
// vector from the centre to the start; an element of another kind becomes none.
template <typename Line, typename Arc>
void ForPatternsOfElements(PolygonPattern const& polyline, Line&& line, Arc&& arc)
{
    for (boost::shared_ptr<ILineArc2D> const& e : *polyline.GetConnectedLineArc2Ds()) {
        if (e->GetType() == LINE_2D) {
            line(e->GetStartPoint(), e->GetEndPoint());
        } else if (e->GetType() == ARC_2D) {
            Arc2D const& a = static_cast<Arc2D const&>(*e);
            // With centre (0,0) and start (0,2) this gives radius 2 and a start angle of a quarter
            // turn, so the new pattern begins where the element does.
            Vector2D const startVector(a.GetCenterPoint(), a.GetStartPoint());
            arc(a.GetCenterPoint(), startVector.Length(), startVector.Angle(), a.GetSweepAngle());
        }
    }
}

} // namespace

std::vector<IPatternPtr> PatternLoopBuilder::NewPatternsOfPolygonPattern(PolygonPattern const& polyline)
{
    std::vector<IPatternPtr> patterns;
    // An upper bound: elements that are neither line nor arc add nothing, so indices here need not
    // match the polyline's.
    patterns.reserve(polyline.GetConnectedLineArc2Ds()->size());
    auto const add = [&](IPatternPtr p) {
        p->SetColorIndex(polyline.GetColorIndex());
        p->SetLayerName(polyline.GetLayerName());
        patterns.push_back(std::move(p));
    };
    ForPatternsOfElements(
        polyline, [&](Point2D const& start, Point2D const& end) { add(boost::make_shared<LinePattern>(start, end)); },
        [&](Point2D const& centre, double radius, double startAngle, double sweep) {
            add(boost::make_shared<ArcPattern>(centre, radius, startAngle, sweep));
        });
    return patterns;
}

std::vector<IPatternPtr> const& PatternLoopBuilder::ReusedPatterns::Of(PolygonPattern const& polyline)
{
    // Only the list of results is emptied; the two pools keep their patterns. A line, an arc and a
    // line take m_lines[0], m_arcs[0] and m_lines[1], and the next polyline overwrites these same
    // objects, even through pointers a caller has kept.
    m_patterns.clear();
    size_t lines = 0, arcs = 0;
    ForPatternsOfElements(
        polyline,
        [&](Point2D const& start, Point2D const& end) {
            if (lines == m_lines.size())
                m_lines.push_back(boost::make_shared<LinePattern>());
            m_lines[lines]->Reset(start, Vector2D(start, end));
            m_patterns.push_back(m_lines[lines++]);
        },
        [&](Point2D const& centre, double radius, double startAngle, double sweep) {
            if (arcs == m_arcs.size())
                m_arcs.push_back(boost::make_shared<ArcPattern>());
            m_arcs[arcs]->Reset(centre, radius, startAngle, sweep);
            m_patterns.push_back(m_arcs[arcs++]);
        });
    return m_patterns;
}

PolygonPatternLoopPtr PatternLoopBuilder::BuildPolygonPatternLoop_byPolygon(PatternListPtr const& patterns)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    PatternList const& v = *patterns;
    // This must come before chaining, which would otherwise accept a line and its reverse as a
    // closed loop. Null therefore means doubled back, while an empty input gives an empty loop.
    if (v.size() == 2 && DoubleBack(*v[0], *v[1]))
        return PolygonPatternLoopPtr();
    if (v.empty())
        return loop;

    std::deque<PatternLoopNodePtr> chain;
    chain.push_back(boost::make_shared<PatternLoopNode>(v[0], 1));
    // The free ends of the chain as its nodes run: head is where the first node begins, tail where
    // the last one finishes.
    Point2D head = v[0]->GetStartPoint(), tail = v[0]->GetEndPoint();
    for (size_t i = 1; i < v.size(); ++i) {
        Point2D const s = v[i]->GetStartPoint(), e = v[i]->GetEndPoint();
        double const K = s.DistanceTo(head), J = s.DistanceTo(tail), L = e.DistanceTo(head), I = e.DistanceTo(tail);
        if (K < J && K < L && K <= I) {
            chain.push_front(boost::make_shared<PatternLoopNode>(v[i], 0));
            head = e;
        } else if (J < K && J <= L && J < I) {
            chain.push_back(boost::make_shared<PatternLoopNode>(v[i], 1));
            tail = e;
        } else if (L < K && L <= J && L < I) {
            // The pattern's end is nearest to head, so it already runs with the chain and its
            // start becomes the new head.
            chain.push_front(boost::make_shared<PatternLoopNode>(v[i], 1));
            head = s;
        } else if (I <= K && I < J && I < L) {
            chain.push_back(boost::make_shared<PatternLoopNode>(v[i], 0));
            tail = s;
        }
    }
    // The chain grows at both ends, hence the deque; the loop receives the nodes only once their
    // order is final.
    loop->GetLoopNodes()->assign(chain.begin(), chain.end());
    return loop;
}

} // namespace Quorvant
