/*
 * Walks a machine path once, keeping the beam's state, the end of the last move and the point of a
 * pierce not yet followed by a move, and reports the first broken rule that has not been allowed.
 * Exceptions are matched by rule and node index together, so they must be registered before Check
 * runs. The checker holds only a reference to the list, which must outlive it.
 */
#include "cutsequence/tests/support/PathChecker.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"

#include <optional>

namespace Quorvant::Testing {

namespace {

constexpr double Tolerance = 1e-4;

bool Same(const Point2D& a, const Point2D& b)
{
    // Compared per axis, so points 0.00009 apart in both x and y still count as the same.
    return a.XDistanceTo(b) <= Tolerance && a.YDistanceTo(b) <= Tolerance;
}

// The start and end of a move, or nothing for the other kinds.
std::optional<std::pair<Point2D, Point2D>> MoveEnds(const ICutNode& node)
{
    switch (node.GetCutNodeType()) {
    case CUTNODE_TRACE_LINE: {
        auto const& line = dynamic_cast<const TraceLineNode&>(node).GetLine();
        return std::make_pair(line->GetStartPoint(), line->GetEndPoint());
    }
    case CUTNODE_CUT_LINE: {
        auto const& line = dynamic_cast<const CutLineNode&>(node).GetLine();
        return std::make_pair(line->GetStartPoint(), line->GetEndPoint());
    }
    case CUTNODE_CUT_ARC: {
        auto const& arc = dynamic_cast<const CutArcNode&>(node).GetArc();
        return std::make_pair(arc->GetStartPoint(), arc->GetEndPoint());
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PathChecker& PathChecker::Allow(Rule rule, size_t nodeIndex)
{
    m_allowed.emplace(rule, nodeIndex);
    return *this;
}

std::string PathChecker::Text(Rule rule)
{
    switch (rule) {
    case Rule::Gap: return "move does not start where the move before ended";
    case Rule::PiercePoint: return "pierce point is not the start of the next move";
    case Rule::UnPiercePoint: return "un-pierce point is not the end of the move before";
    case Rule::DoubledPierce: return "pierce with the beam already on";
    case Rule::UnPierceWithoutPierce: return "un-pierce with the beam off";
    case Rule::CutWithBeamOff: return "cutting move with the beam off";
    case Rule::TraceWithBeamOn: return "trace line with the beam on";
    case Rule::EndsWithBeamOn: return "path ends with the beam on";
    }
    return "unknown rule";
}

std::string PathChecker::Check() const
{
    std::string failure;
    auto const fails = [&](Rule rule, size_t index) {
        // An allowed break returns false, so the walk goes on and updates its state as if the node
        // were in order.
        if (m_allowed.count({rule, index}))
            return false;
        failure = "node " + std::to_string(index) + ": " + Text(rule);
        return true;
    };

    // A fragment begins inside a cut, so its first cutting move needs no pierce.
    bool beamOn = m_mode == Mode::Fragment;
    std::optional<Point2D> lastEnd;
    std::optional<Point2D> pendingPierce;
    for (size_t i = 0; i < m_path.size(); ++i) {
        const ICutNode& node = *m_path[i];
        const CUTNODE_TYPE type = node.GetCutNodeType();
        if (type == CUTNODE_DO_PIERCE) {
            if (beamOn && fails(Rule::DoubledPierce, i))
                return failure;
            beamOn = true;
            pendingPierce = dynamic_cast<const DoPierceNode&>(node).GetDoPiercePt();
        } else if (type == CUTNODE_UN_PIERCE) {
            if (!beamOn && fails(Rule::UnPierceWithoutPierce, i))
                return failure;
            const Point2D pt = dynamic_cast<const UnPierceNode&>(node).GetUnPiercePt();
            // With no move since the pierce the beam goes off where it came on.
            const std::optional<Point2D> at = pendingPierce ? pendingPierce : lastEnd;
            // In a fragment that opens with an un-pierce there is no point to compare with yet.
            if (at && !Same(*at, pt) && fails(Rule::UnPiercePoint, i))
                return failure;
            beamOn = false;
            pendingPierce.reset();
            lastEnd = pt;
        } else if (auto const ends = MoveEnds(node)) {
            if (type == CUTNODE_TRACE_LINE && beamOn && fails(Rule::TraceWithBeamOn, i))
                return failure;
            if (type != CUTNODE_TRACE_LINE && !beamOn && fails(Rule::CutWithBeamOff, i))
                return failure;
            // A pierce leaves lastEnd alone, so a gap is also found across a pierce.
            if (lastEnd && !Same(*lastEnd, ends->first) && fails(Rule::Gap, i))
                return failure;
            // Charged to the node before the move, so Allow needs that index and not the move's.
            if (pendingPierce && !Same(*pendingPierce, ends->first) && fails(Rule::PiercePoint, i - 1))
                return failure;
            pendingPierce.reset();
            lastEnd = ends->second;
        }
    }
    // The index is one past the last node: a path of 12 nodes reports node 12. A fragment may end
    // with the beam on.
    if (m_mode == Mode::Whole && beamOn && fails(Rule::EndsWithBeamOn, m_path.size()))
        return failure;
    return failure;
}

} // namespace Quorvant::Testing
