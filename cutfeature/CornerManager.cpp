/*
 * Creates corners, reads and writes their values, and decides which of them fit on a loop.
 * AssignLoopCorner is the main pass: it measures each junction, asks the rule for a kind and
 * value, builds the corner and keeps it when the width tests and FitsAt accept it.
 * DropCrossCornersNearLoops compares a set's cross corners with the contours of other loops, so it
 * has work to do only once corners are assigned. Nothing is kept between calls; results go into
 * the corner lists of the sets passed in.
 */
#include "cutfeature/CornerManager.h"

#include "cutfeature/CornerPath.h"
#include "cutfeature/CrossCorner.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "cutfeature/RadiusCorner.h"
#include "cutfeature/RingCorner.h"
#include "cutfeature/TabCorner.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

ICornerPtr CornerManager::CreateCorner(tagCornerType type, double value)
{
    switch (type) {
    case CORNER_CROSS: return boost::make_shared<CrossCorner>(value);
    case CORNER_RADIUS: return boost::make_shared<RadiusCorner>(value);
    case CORNER_TAB: return boost::make_shared<TabCorner>(value);
    case CORNER_LOOP: return boost::make_shared<RingCorner>(value);
    default: return {};
    }
}

ICornerPtr CornerManager::BuildCorner(int64_t parentID, tagCornerType type, double value, int64_t firstPatID,
                                      int64_t secondPatID)
{
    ICornerPtr corner = CreateCorner(type, value);
    if (!corner)
        return corner;
    corner->SetParentID(parentID);
    corner->SetFirstPatID(firstPatID);
    corner->SetSecondPatID(secondPatID);
    return corner;
}

ICornerPtr CornerManager::BuildCorner(int64_t parentID, PolygonPatternLoopPtr const& loop, Point2D const& pt,
                                      tagCornerType type, double value)
{
    if (!loop || loop->GetLoopNodes()->empty())
        return {};
    int const index = loop->GetCtrlPtList(1)->GetPtIndex(pt);
    if (index < 0)
        return {};
    int64_t first = -1, second = -1;
    loop->GetTwoPatAtConPt(index, first, second);
    return BuildCorner(parentID, type, value, first, second);
}

ICornerPtr CornerManager::BuildCorner(ICornerPtr const& model, double value)
{
    if (!model)
        return {};
    return BuildCorner(model->GetParentID(), model->GetCornerType(), value, model->GetFirstPatID(),
                       model->GetSecondPatID());
}

// The set must hold a loop and a corner list, as both are used unchecked.
int CornerManager::DelInvalidCorner(PatternLoopCornerPtr const& set)
{
    IPatternLoopPtr const loop = set->GetPatternLoop();
    CornerListPtr const corners = set->GetCornerList();
    int removed = 0;
    for (auto it = corners->begin(); it != corners->end();) {
        // A corner needs both of its patterns, so one missing id is enough to remove it. erase
        // returns the position after the removed corner, which is why the iterator advances only
        // when the corner stays.
        if (loop->GetNodeIdxByPatID((*it)->GetFirstPatID()) == -1 ||
            loop->GetNodeIdxByPatID((*it)->GetSecondPatID()) == -1) {
            it = corners->erase(it);
            removed = 1;
        } else {
            ++it;
        }
    }
    if (removed)
        corners->SetModified(1);
    return removed;
}

namespace {

// Kinds that are tested by building their path on the loop; an empty path means the value does not
// fit. Other kinds are accepted without a path.
bool NeedsGeometry(tagCornerType type)
{
    return type == CORNER_RADIUS || type == CORNER_TAB;
}

} // namespace

int CornerManager::FitsAt(PolygonPatternLoopPtr const& loop, int k, ICorner const& corner)
{
    if (!NeedsGeometry(corner.GetCornerType()))
        return 1;
    // The cast reaches the overload that takes a resolved path, so the corner is located by its
    // node index. CheckCornerVal goes through the pattern ids instead.
    auto const* kind = dynamic_cast<CornerBase const*>(&corner);
    CornerPath path;
    if (!kind || !path.ResolveAt(loop, k))
        return 0;
    return kind->GetLineArc2DList(path, 1)->empty() ? 0 : 1;
}

bool CornerManager::CrossClearsLoop(PolygonPatternLoopPtr const& loop, int k, ICorner const& corner, double toolWidth)
{
    auto const* kind = dynamic_cast<CornerBase const*>(&corner);
    CornerPath path;
    // Without a resolved corner or cached contour the clearance can't be shown, so the answer is
    // no and AssignLoopCorner leaves the corner out.
    if (!kind || !path.ResolveAt(loop, k) || !loop->GetCacheData())
        return false;
    LineArc2DListPtr const figure = kind->GetLineArc2DList(path, 1);
    boost::shared_ptr<LineArc2DList> const contour = loop->GetCacheData()->GetLoopLineArc2Ds();
    if (!figure || !contour)
        return false;
    // The elements that meet at the corner are the two patterns the figure continues.
    Point2D const& at = path.corner;
    // End points are computed values, so a distance under 1e-6 counts as the same point. Without
    // this exemption the two patterns of the corner would reject it, since the figure starts out
    // from them.
    auto meetsCorner = [&](ILineArc2D const& e) {
        return e.GetStartPoint().DistanceTo(at) < 1e-6 || e.GetEndPoint().DistanceTo(at) < 1e-6;
    };
    // Clearance is sampled at four points of each piece. With a width of 0.2, a sample 0.15 away
    // from an unrelated element rejects the corner; a sample at exactly 0.2 passes.
    for (auto const& piece : *figure)
        for (double t : {0.25, 0.5, 0.75, 1.0}) {
            Point2D const p = piece->GetPointByPercent(t);
            for (auto const& e : *contour)
                if (!meetsCorner(*e) && e->Distance(p) < toolWidth)
                    return false;
        }
    return true;
}

int CornerManager::CheckCornerVal(IPatternLoopPtr const& loop, ICornerPtr const& corner)
{
    if (NeedsGeometry(corner->GetCornerType()))
        return corner->GetLineArc2DList(loop, 1)->empty() ? 0 : 1;
    return 1;
}

int CornerManager::CheckCornerVal(PatternLoopCornerListPtr const& owners, CornerListPtr const& corners)
{
    for (auto const& corner : *corners) {
        // A null owner list acts like an empty one: any corner then fails, while an empty corner
        // list still gives 1.
        PatternLoopCornerPtr const owner = owners ? owners->GetItemByID(corner->GetParentID()) : PatternLoopCornerPtr();
        if (!owner || !CheckCornerVal(owner->GetPatternLoop(), corner))
            return 0;
    }
    return 1;
}

double CornerManager::GetCornerVal(ICornerPtr const& corner)
{
    // The reported kind must match the class, as CreateCorner pairs them, because the result of
    // the cast is used unchecked.
    switch (corner->GetCornerType()) {
    case CORNER_CROSS: return boost::dynamic_pointer_cast<CrossCorner>(corner)->GetExtVal();
    case CORNER_RADIUS: return boost::dynamic_pointer_cast<RadiusCorner>(corner)->GetCornerRad();
    case CORNER_TAB: return boost::dynamic_pointer_cast<TabCorner>(corner)->GetTabVal();
    case CORNER_LOOP: return boost::dynamic_pointer_cast<RingCorner>(corner)->GetLoopVal();
    default: return 0.0;
    }
}

void CornerManager::SetCornerVal(ICornerPtr const& corner, double value)
{
    // Uses the same pairing of kind and class as GetCornerVal; a new kind has to be added to both
    // and to CreateCorner.
    switch (corner->GetCornerType()) {
    case CORNER_CROSS: boost::dynamic_pointer_cast<CrossCorner>(corner)->SetExtVal(value); break;
    case CORNER_RADIUS: boost::dynamic_pointer_cast<RadiusCorner>(corner)->SetCornerRad(value); break;
    case CORNER_TAB: boost::dynamic_pointer_cast<TabCorner>(corner)->SetTabVal(value); break;
    case CORNER_LOOP: boost::dynamic_pointer_cast<RingCorner>(corner)->SetLoopVal(value); break;
    default: break;
    }
}

int CornerManager::SameCornerVal(CornerListPtr const& corners)
{
    if (corners->empty())
        return 1;
    // Values are compared without a tolerance, so 0.5 and 0.5000001 count as different. The empty
    // case has to return before front() is read.
    double const first = GetCornerVal(corners->front());
    for (auto const& corner : *corners)
        if (GetCornerVal(corner) != first)
            return 0;
    return 1;
}

void CornerManager::AssignLoopCorner(PatternLoopCornerPtr const& set, CornerAssignmentRulePtr const& rule)
{
    // A width of 0 switches off both width tests, so cross corners are then chosen by the rule
    // alone.
    AssignLoopCorner(set, rule, 0.0);
}

// Corners already in the set stay, so a caller that reassigns has to empty the list first. Example
// for the shallow test: a cut turning by 0.1 gives a = pi + 0.1 and |cos(a / 2)| of about 0.05; an
// overshoot of 2 then passes about 0.1 from the junction, and a tool of width 0.2 gets no cross
// corner there. At a right angle the factor is 0.707, the distance 1.414, and the corner goes on
// to the next test.
void CornerManager::AssignLoopCorner(PatternLoopCornerPtr const& set, CornerAssignmentRulePtr const& rule,
                                     double toolWidth)
{
    if (!rule)
        return;
    auto const loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(set->GetPatternLoop());
    if (!loop || loop->GetLoopNodes()->empty())
        return;
    // The material side of an outline or an island is its inside.
    bool const boundary = loop->IsMaterialInside();
    int const count = static_cast<int>(loop->GetCtrlPtList(1)->size());
    // The inside angle is the left angle, or its complement on a clockwise loop; the loop's
    // direction is worked out once here rather than once per junction.
    bool const clockwise = loop->GetDirection() == DIRECTION_CW;
    for (int i = 0; i < count; ++i) {
        double a = loop->GetTwoPatLeftAng(i);
        // On a clockwise loop a left angle of 3pi/2 becomes an inside angle of pi/2.
        if (clockwise)
            a = MathEx::GetUnsignedAng(MathEx::TWO_PI - a, 1e-9);
        // Moves the angle to the scrap side: an inside angle of pi/2 on an outline becomes 3pi/2,
        // and this is the value the rule's ranges are searched with.
        if (boundary)
            a = MathEx::TWO_PI - a;
        // A straight or tangent junction gets no corner, even if a range of the rule covers pi.
        if (std::fabs(a - MathEx::PI) <= 0.0001)
            continue;
        int64_t first = -1, second = -1;
        loop->GetTwoPatAtConPt(i, first, second);
        RangeCornerInfoPtr const range = rule->GetRangeCornerByAngle(a);
        if (!range || range->GetCornerType() == CORNER_NONE)
            continue;
        // a is the angle on the scrap side, pi minus it the cut's turn at the junction.
        if (range->GetCornerType() == CORNER_CROSS && toolWidth > 0 &&
            range->GetCornerVal() * std::fabs(std::cos(a / 2)) < toolWidth)
            continue;
        ICornerPtr const corner = BuildCorner(set->GetID(), range->GetCornerType(), range->GetCornerVal(), first, second);
        // Control point i lies between nodes i - 1 and i, so i also serves as the node index for
        // CrossClearsLoop and FitsAt.
        if (corner && corner->GetCornerType() == CORNER_CROSS && toolWidth > 0 && !CrossClearsLoop(loop, i, *corner, toolWidth))
            continue;
        if (corner && FitsAt(loop, i, *corner))
            set->GetCornerList()->push_back(corner);
    }
}

int CornerManager::DropCrossCornersNearLoops(PatternLoopCorner& set, std::vector<IPatternLoopPtr> const& others,
                                             double toolWidth)
{
    IPatternLoopPtr const loop = set.GetPatternLoop();
    CornerListPtr const corners = set.GetCornerList();
    if (!loop || !corners || corners->empty() || toolWidth <= 0)
        return 0;
    // The other closed loops' contours (an array loop's cache holds every copy's elements);
    // one that crosses or touches the loop bounds no material beside it and is left out.
    boost::shared_ptr<LineArc2DList> const own = loop->GetCacheData() ? loop->GetCacheData()->GetLoopLineArc2Ds() : nullptr;
    // The loop's own contour is needed to tell which other loops meet it; without it nothing is
    // dropped.
    if (!own)
        return 0;
    // Each contour is kept with its bounding box, so that distant loops can be passed over without
    // measuring their elements.
    std::vector<std::pair<Rect2D, boost::shared_ptr<LineArc2DList>>> contours;
    for (IPatternLoopPtr const& other : others)
        if (other && other != loop && !other->IsOpenPath(1e-4) && other->GetCacheData())
            if (boost::shared_ptr<LineArc2DList> const curves = other->GetCacheData()->GetLoopLineArc2Ds();
                curves && !curves->empty())
                contours.emplace_back(other->GetCacheData()->GetLoopRect(), curves);
    // A cache per contour: -1 not yet asked, 0 apart, 1 meeting. The test runs over all element
    // pairs and its answer does not depend on the corner, so it is worked out at most once per
    // contour.
    std::vector<int> meets(contours.size(), -1); // whether each crosses or touches the loop, found when asked
    auto meetsLoop = [&](size_t c) {
        if (meets[c] < 0) {
            meets[c] = 0;
            auto touches = [&](Point2D const& p) {
                for (auto const& o : *contours[c].second)
                    if (o && o->Distance(p) < 1e-6)
                        return true;
                return false;
            };
            // A crossing is looked for first, then a contact at the element's start point. On a
            // closed contour each end point is the start of the next element, so the starts cover
            // all junctions.
            for (auto const& e : *own)
                if (e && (LineArcProcessor::GeomIsCutByGeoms(e, contours[c].second) || touches(e->GetStartPoint()))) {
                    meets[c] = 1;
                    break;
                }
        }
        return meets[c] == 1;
    };
    auto nearOther = [&](ICorner const& corner) {
        LineArc2DListPtr const figure = corner.GetLineArc2DList(loop, 1);
        if (!figure || figure->empty())
            return false;
        Rect2D box = figure->GetRectBox();
        // The box grows by the tool width on each side, as a contour outside the figure's box can
        // still be too near. With a width of 0.5, a box from 0 to 10 reaches from -0.5 to 10.5.
        box = Rect2D(box.GetXMin() - toolWidth, box.GetXMax() + toolWidth, box.GetYMin() - toolWidth,
                     box.GetYMax() + toolWidth);
        for (size_t c = 0; c < contours.size(); ++c) {
            auto const& [around, contour] = contours[c];
            // The box test comes first because it is cheap; meetsLoop then runs only for contours
            // close to some figure.
            if (!(around & box) || meetsLoop(c))
                continue;
            for (auto const& piece : *figure) {
                if (!piece)
                    continue;
                // A crossing may fall between two sample points, so it is tested before the
                // distances.
                if (LineArcProcessor::GeomIsCutByGeoms(piece, contour))
                    return true;
                // Both ends are sampled as well, since no element of another loop is exempt here
                // as the corner's own patterns are in CrossClearsLoop.
                for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                    Point2D const p = piece->GetPointByPercent(t);
                    for (auto const& e : *contour)
                        if (e && e->Distance(p) < toolWidth)
                            return true;
                }
            }
        }
        return false;
    };
    size_t const before = corners->size();
    // The remaining corners keep their order. Null entries and corners of other kinds stay,
    // because the test is about the overshoot of cross corners.
    corners->erase(std::remove_if(corners->begin(), corners->end(),
                                  [&](ICornerPtr const& c) {
                                      return c && c->GetCornerType() == CORNER_CROSS && nearOther(*c);
                                  }),
                   corners->end());
    int const dropped = static_cast<int>(before - corners->size());
    if (dropped)
        corners->SetModified(1);
    return dropped;
}

} // namespace Quorvant
