// Closing and clamping open loops, and the debug views of a loop's runs.
#include "geometryfeature/PatternLoopProcessor.h"

#include "basedata/LogMgr.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/IGeomVisualizer.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LoopNodeEnds.h"
#include "utility/DateHelper.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace Quorvant {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A COLORREF holds red in its low byte, so 255 is pure red and 0 is black.
constexpr COLORREF kEvenRun = 255;
constexpr COLORREF kOddRun = 0;

bool IsLineOrArc(IPattern const& p)
{
    return p.GetPatternType() == PATTERN_LINE || p.GetPatternType() == PATTERN_ARC;
}

// Each line or arc node starts where the previous one ended; with closed, the last node also
// ends on start. Other nodes are passed over and leave the previous end as it was. at(i) gives
// node i's pattern and whether the node follows it.
template <typename At>
void ClampRun(size_t n, At at, bool closed, Point2D const& start)
{
    // Stays false until a first line or arc has been handled, so leading nodes of other kinds do
    // not force a default point on the node after them.
    bool haveEnd = false;
    Point2D end;
    for (size_t i = 0; i < n; ++i) {
        auto const [pattern, follows] = at(i);
        IPattern* const p = pattern;
        // This also skips the closing step: when the last node is neither line nor arc, nothing is
        // moved onto start.
        if (!IsLineOrArc(*p))
            continue;
        bool const closeHere = closed && i + 1 == n;
        if (follows) {
            // With two or more nodes, node 0 is never written: it has no previous end and is not
            // the last. The loop's start point therefore stays fixed and can serve as the closing
            // target.
            if (i > 0 && haveEnd)
                p->SetStartPoint(end);
            if (closeHere)
                p->SetEndPoint(start);
            end = p->GetEndPoint();
        } else {
            // A node against the loop direction is entered at its end point and left at its start
            // point, so the setters swap. If the previous node ended at (10, 0) and this line runs
            // from (10, 5) to (10.001, 0), its end becomes (10, 0) and the next node is joined to
            // (10, 5).
            if (i > 0 && haveEnd)
                p->SetEndPoint(end);
            if (closeHere)
                p->SetStartPoint(start);
            // Read after both setters, so that the next node joins the point the pattern now
            // reports.
            end = p->GetStartPoint();
        }
        haveEnd = true;
    }
}

void ClampNodes(PatternLoopNodeList const& nodes, bool closed, Point2D const& start)
{
    ClampRun(
        nodes.size(),
        [&](size_t i) {
            return std::pair<IPattern*, bool>(nodes[i]->GetPattern().get(), nodes[i]->GetIsFollowPatternLoopDirection() != 0);
        },
        closed, start);
}

// Only the node pointers are copied: the new loop shares its nodes with the source list until the
// caller erases them there.
PolygonPatternLoopPtr LoopOfNodes(PatternLoopNodeList::const_iterator from, PatternLoopNodeList::const_iterator to)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    loop->GetLoopNodes()->assign(from, to);
    return loop;
}

std::string PointText(Point2D const& p)
{
    return "(" + NumberText::Format("%.6f", p.X()) + ", " + NumberText::Format("%.6f", p.Y()) + ")";
}

// A null element, or one that is neither line nor arc, is passed over without notice.
void AddElement(IGeomScene& scene, boost::shared_ptr<ILineArc2D> const& e, COLORREF colour)
{
    if (auto line = boost::dynamic_pointer_cast<Line2D>(e))
        scene.AddLine(line, colour, -1);
    else if (auto arc = boost::dynamic_pointer_cast<Arc2D>(e))
        scene.AddArc(arc, colour);
}

COLORREF RunColour(size_t run)
{
    return run % 2 == 0 ? kEvenRun : kOddRun;
}

} // namespace

// Joins the nodes end to start in place. The tolerance only decides whether the loop counts as
// closed; gaps between neighbouring nodes are bridged whatever their size.
void PatternLoopProcessor::ClampPolygonLoop(PolygonPatternLoopPtr const& loop, double tol)
{
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    if (nodes.size() < 2)
        return;
    // Must be read before ClampNodes, which moves the very points it depends on.
    bool const closed = !loop->IsOpenPath(tol);
    ClampNodes(nodes, closed, loop->GetStartPt());
}

// Same joining for patterns that are not held in a loop. Both arrays need n entries, and a nonzero
// follow[i] means pattern i is run from its start point to its end point.
void PatternLoopProcessor::ClampPatternChain(IPatternPtr const* patterns, int const* follow, size_t n, double tol)
{
    if (n < 2)
        return;
    Point2D const start = follow[0] ? patterns[0]->GetStartPoint() : patterns[0]->GetEndPoint();
    // With tol 0.01, a chain whose ends lie 0.009 apart is closed and gets its last end moved onto
    // start; at 0.02 apart it stays open and only its inner joins are made.
    Point2D const end = follow[n - 1] ? patterns[n - 1]->GetEndPoint() : patterns[n - 1]->GetStartPoint();
    // Closed as PolygonPatternLoop::IsOpenPath says.
    bool const closed = !(start.DistanceTo(end) > tol + 1e-9);
    ClampRun(
        n, [&](size_t i) { return std::pair<IPattern*, bool>(patterns[i].get(), follow[i] != 0); }, closed, start);
}

// Closes the loop however wide its gap is, without asking IsOpenPath.
void PatternLoopProcessor::ClampClosePolyLoop(PolygonPatternLoopPtr const& loop)
{
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    if (nodes.empty())
        return;
    // A lone node cannot go through ClampNodes: its end would be set onto its own start, which
    // shrinks a line to nothing. An arc is widened to a full turn instead; any other pattern is
    // left as it is, with a warning in the log.
    if (nodes.size() == 1) {
        if (ArcPatternPtr const arc = boost::dynamic_pointer_cast<ArcPattern>(nodes.front()->GetPattern())) {
            // A sweep of 6.2831 is within 1e-4 of a full turn and is kept; 6.28 is 0.0032 short
            // and is set to the full turn.
            if (std::fabs(arc->GetMoveAngle() - kTwoPi) > 1e-4)
                arc->SetMoveAngle(kTwoPi);
            return;
        }
        LogMgr::WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_WARNING,
                                                        ClampLogTaskName, ClampLogContent));
        return;
    }
    ClampNodes(nodes, true, loop->GetStartPt());
}

// Looks in each open polygon loop for the first node that ends where an earlier node started. The
// loop keeps that closed stretch, and the nodes before and after it become loops of their own. If
// node 4 of 0..5 ends at the start of node 2, the loop keeps 2, 3, 4 and two loops are added: 0, 1
// and 5.
void PatternLoopProcessor::FindCloseInOpenLoop(PatternLoopListPtr const& loops, double tol)
{
    // Collected apart, because growing the list during the range-for would invalidate its
    // iterators. The added pieces are not searched in the same call.
    std::vector<IPatternLoopPtr> added;
    for (IPatternLoopPtr const& item : *loops) {
        PolygonPatternLoopPtr const loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(item);
        if (!loop || !loop->IsOpenPath(tol))
            continue;
        PatternLoopNodeList& nodes = *loop->GetLoopNodes();
        std::map<size_t, Point2D> starts;
        for (size_t j = 0; j < nodes.size(); ++j) {
            Point2D const end = NodeLoopEnd(*nodes[j]);
            // The map is searched in index order, so the earliest matching start wins and the
            // closed stretch is as long as possible. Points are compared with their own ==; tol
            // serves the open test only.
            auto const match =
                std::find_if(starts.begin(), starts.end(), [&](auto const& entry) { return entry.second == end; });
            if (match == starts.end()) {
                // Recorded only after the node's own end was looked up, so a node that starts and
                // ends on one point does not match itself.
                starts.emplace(j, NodeLoopStart(*nodes[j]));
                continue;
            }
            size_t const l = match->first;
            if (l > 0)
                added.push_back(LoopOfNodes(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(l)));
            if (j + 1 < nodes.size())
                added.push_back(LoopOfNodes(nodes.begin() + static_cast<std::ptrdiff_t>(j + 1), nodes.end()));
            // The tail goes before the head: erasing the head first would shift the nodes and make
            // j + 1 point at the wrong one.
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(j + 1), nodes.end());
            nodes.erase(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(l));
            break;
        }
    }
    loops->insert(loops->end(), added.begin(), added.end());
}

std::string PatternLoopProcessor::PrintPolyLoopPt(PolygonPatternLoopPtr const& loop)
{
    std::string text;
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        text += "node " + std::to_string(i) + ": " + PointText(NodeLoopStart(*nodes[i])) + " -> " +
                PointText(NodeLoopEnd(*nodes[i])) +
                (nodes[i]->GetIsFollowPatternLoopDirection() ? " Follow\n" : " NotFollow\n");
    }
    return text;
}

std::string PatternLoopProcessor::PrintPolyLoopGap(PolygonPatternLoopPtr const& loop)
{
    std::string text;
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The wrap pairs the last node with node 0, so an open loop shows its opening in the last
        // row, and a lone node is measured from its end to its own start.
        size_t const next = (i + 1) % nodes.size();
        double const gap = NodeLoopEnd(*nodes[i]).DistanceTo(NodeLoopStart(*nodes[next]));
        text += "gap " + std::to_string(i) + " -> " + std::to_string(next) + ": " + NumberText::Format("%.9f", gap) +
                "\n";
    }
    return text;
}

void PatternLoopProcessor::DisplayLoopSegment(std::vector<PatternLoopNodeListPtr> const& runs)
{
    std::unique_ptr<IGeomScene> scene = IGeomVisualizer::Scene(
        "display the segments of the loop, segments count: " + std::to_string(runs.size()));
    if (!scene)
        return;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (PatternLoopNodePtr const& node : *runs[r]) {
            PatternCachePtr const cache = node->GetPattern()->GetCacheData();
            LineArc2DListPtr const elems = cache ? cache->GetLineArc2DList() : LineArc2DListPtr();
            // The conditional yields a temporary list that the range-for keeps alive for the whole
            // loop; a missing cache or list gives an empty one.
            for (boost::shared_ptr<ILineArc2D> const& e : elems ? *elems : LineArc2DList())
                AddElement(*scene, e, RunColour(r));
        }
    }
    scene->Show();
}

// Takes the curves directly, for a loop whose runs all lie in one pattern. Each list in runs must
// be non-null.
void PatternLoopProcessor::DisplayLoopSegment(std::vector<LineArc2DListPtr> const& runs)
{
    std::unique_ptr<IGeomScene> scene =
        IGeomVisualizer::Scene("display the segments of the loop which has only one polygon pattern, segments count: " +
                               std::to_string(runs.size()));
    if (!scene)
        return;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (boost::shared_ptr<ILineArc2D> const& e : *runs[r])
            AddElement(*scene, e, RunColour(r));
    }
    scene->Show();
}

} // namespace Quorvant
