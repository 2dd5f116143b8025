// Whether two loops can be bridged, and where the bridge points go when a point lies at a
// corner of its loop. Every angle is tested before it is taken: a width too large for the
// distance between the points, or points that coincide, give no candidate (never NaN).
#include "cutsequence/BridgeSequenceManager.h"

#include "cutsequence/BridgeElements.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "partlayout/model/PatInstManager.h"

#include <cmath>

namespace Quorvant {

namespace {

constexpr double CornerFraction = 0.0001;
constexpr double MinDistance = 1e-9;

bool Crosses(const ILineArc2D& a, const ILineArc2D& b, Point2D* at = nullptr)
{
    return BridgeElements::Crosses(a, b, at);
}

// P to Q becomes P + 10(Q - P) to P - 10(Q - P).
Line2D Extended(Line2D line)
{
    // The turn leaves the old start in the middle of the result, and the result runs backwards:
    // what lay to the left of the line passed in lies to its right.
    line.SetLength(10 * line.GetLength());
    line.Reverse();
    line.SetLength(2 * line.GetLength());
    return line;
}

Line2D Offset(Line2D line, double d)
{
    line.MoveToLeft(d);
    return line;
}

// The angle whose sine is the ratio, when it exists.
bool ArcSine(double opposite, double hypotenuse, double& angle)
{
    // Written as a negated comparison so that a NaN hypotenuse is refused too. Opposite 5 with
    // hypotenuse 10 gives a ratio of 0.5 and about 0.524 rad; opposite 12 with the same hypotenuse
    // gives no angle.
    if (!(hypotenuse > MinDistance) || std::abs(opposite) > hypotenuse)
        return false;
    angle = std::asin(opposite / hypotenuse);
    return std::isfinite(angle);
}

Point2D Rotated(Point2D p, const Point2D& centre, double angle)
{
    p.RotateBasedPt(centre, angle);
    return p;
}

// One end of a bridge: the loop, the pattern of the node index, the point's position on it
// and the element under it (a copy in sheet coordinates, the pattern's own direction).
struct BridgeEnd {
    LoopInstancePtr loop;
    IPatternLoopPtr patternLoop;
    IPatternPtr pattern;
    PatternPosition position;
    boost::shared_ptr<ILineArc2D> element;

    // A percent within 0.0001 of 0 or 1 counts as a corner: 0.00005 and 0.99995 do, 0.001 does
    // not.
    bool AtCorner() const { return position.GetPercent() < CornerFraction || position.GetPercent() > 1 - CornerFraction; }
};

// Stops at the first missing piece, so after false the later fields may be unset and the end must
// not be used.
bool EndOf(const LoopInstancePtr& loop, int nodeIndex, const Point2D& pt, BridgeEnd& end)
{
    end.loop = loop;
    end.patternLoop = loop ? loop->CachedLoop() : IPatternLoopPtr();
    end.pattern = end.patternLoop ? end.patternLoop->GetPatByNodeIdx(nodeIndex) : IPatternPtr();
    if (!end.pattern)
        return false;
    end.position = PatInstManager::GetPatPosition(loop, nodeIndex, pt);
    end.element = BridgeElements::Placed(loop, end.pattern, end.position.GetIndex());
    return static_cast<bool>(end.element);
}

// The element on the other side of the corner at pt.
boost::shared_ptr<ILineArc2D> NextElement(const BridgeEnd& end, const Point2D& pt)
{
    int64_t nextID = -1;
    PatternPosition nextPosition;
    PatternLoopProcessor::GetNextCornerGeomPos(end.patternLoop, pt.InverseTransform(end.loop->GetTransformMat()),
                                               end.pattern->GetID(), end.position, nextID, nextPosition);
    return BridgeElements::Placed(end.loop, end.patternLoop->GetPatByPatID(nextID), nextPosition.GetIndex());
}

// The point snapped onto the end's loop, with its node index.
void Snap(const BridgeEnd& end, const Point2D& candidate, int& nodeIndex, Point2D& pt)
{
    Point2D closest = candidate;
    int node = nodeIndex;
    end.patternLoop->GetClosestPt(candidate, closest, node, end.loop->GetTransformMat());
    nodeIndex = node;
    pt = closest;
}

} // namespace

// Takes one of three ways, by how many points lie at a corner: none tests the strip as it stands,
// one moves the corner point, two move both. Only Snap writes the arguments, after the last test
// that can give 0.
int BridgeSequenceManager::TwoLoopCanBdge(const LoopInstancePtr& loop1, int& nodeIndex1, Point2D& pt1,
                                          const LoopInstancePtr& loop2, int& nodeIndex2, Point2D& pt2, double width)
{
    BridgeEnd e1, e2;
    if (!EndOf(loop1, nodeIndex1, pt1, e1) || !EndOf(loop2, nodeIndex2, pt2, e2))
        return 0;
    const bool corner1 = e1.AtCorner(), corner2 = e2.AtCorner();

    if (!corner1 && !corner2) {
        if (!(pt1.DistanceTo(pt2) > MinDistance))
            return 0;
        // Offset comes before Extended because the extension turns the line round. For width 4 the
        // edges run 2 to each side of the line between the points.
        const Line2D l1 = Extended(Offset(Line2D(pt1, pt2), width / 2));
        const Line2D l2 = Extended(Offset(Line2D(pt1, pt2), -width / 2));
        return Crosses(*e1.element, l1) && Crosses(*e1.element, l2) && Crosses(*e2.element, l1) &&
                       Crosses(*e2.element, l2)
                   ? 1
                   : 0;
    }

    if (corner1 != corner2) {
        const BridgeEnd& a = corner1 ? e1 : e2;
        const BridgeEnd& b = corner1 ? e2 : e1;
        const Point2D pA = corner1 ? pt1 : pt2, pB = corner1 ? pt2 : pt1;
        const boost::shared_ptr<ILineArc2D> nextA = NextElement(a, pA);
        Point2D c1, c0;
        const int found1 = GetCornerBdgePt(*a.element, nextA.get(), pA, *b.element, pB, width, 1, c1);
        const int found0 = GetCornerBdgePt(*a.element, nextA.get(), pA, *b.element, pB, width, 0, c0);
        if (!found1 && !found0)
            return 0;
        // The nearer candidate makes the shorter bridge; on equal distances side 0 is taken.
        const Point2D candidate = found1 && (!found0 || c1.DistanceTo(pB) < c0.DistanceTo(pB)) ? c1 : c0;
        if (corner1)
            Snap(a, candidate, nodeIndex1, pt1);
        else
            Snap(a, candidate, nodeIndex2, pt2);
        return 1;
    }

    const boost::shared_ptr<ILineArc2D> next1 = NextElement(e1, pt1), next2 = NextElement(e2, pt2);
    const ILineArc2D* const pairs[4][2] = {{e1.element.get(), e2.element.get()},
                                           {e1.element.get(), next2.get()},
                                           {next1.get(), e2.element.get()},
                                           {next1.get(), next2.get()}};
    bool found = false;
    double least = 4294967295.0;
    Point2D best1, best2;
    // A corner belongs to two elements, so there are four pairings to try. The shortest pair wins,
    // and the strict comparison keeps the earlier pairing when two are equal.
    for (const auto& pair : pairs) {
        Point2D o1, o2;
        if (!pair[0] || !pair[1] || !GetCornerBdgePt(*pair[0], pt1, *pair[1], pt2, width, o1, o2))
            continue;
        if (o1.DistanceTo(o2) < least) {
            least = o1.DistanceTo(o2);
            best1 = o1;
            best2 = o2;
            found = true;
        }
    }
    if (!found)
        return 0;
    Snap(e1, best1, nodeIndex1, pt1);
    Snap(e2, best2, nodeIndex2, pt2);
    return 1;
}

int BridgeSequenceManager::GetCornerBdgePt(const ILineArc2D& elementA, const ILineArc2D* nextA, const Point2D& pA,
                                           const ILineArc2D& elementB, const Point2D& pB, double width, int side,
                                           Point2D& out)
{
    double theta = 0;
    // The edge turned by theta about pA passes pB at half the width, which puts pB on the strip's
    // centre line. With width 6 and distance 10, sin theta is 0.3 and the edge passes 10 * 0.3 = 3
    // from pB; a width above 20 has no such angle.
    if (!ArcSine(width / 2, pA.DistanceTo(pB), theta))
        return 0;
    const Line2D r = Extended(Line2D(pA, Rotated(pB, pA, side != 0 ? theta : -theta)));
    if (!Crosses(elementB, r))
        return 0;
    const Line2D e1 = Offset(r, width), e2 = Offset(r, -width);
    // Of the two parallels, the one on pB's side is the strip's other edge: for width 6 it lies 3
    // from pB, the wrong one 9.
    const Line2D& e = e1.GetDistance(pB) > e2.GetDistance(pB) ? e2 : e1;
    if (!Crosses(elementB, e))
        return 0;
    const Line2D m = Extended(Line2D(pB, e.GetBaseVector()));
    bool found = false;
    Point2D at;
    // The second edge must land on the same element as the centre line, or the strip would run off
    // its end. The first edge already passes through the corner pA.
    if (Crosses(elementA, e) && Crosses(elementA, m, &at)) {
        out = at;
        found = true;
    }
    Point2D s;
    if (nextA && Crosses(*nextA, e) && Crosses(*nextA, m, &s) && (!found || s.DistanceTo(pB) < out.DistanceTo(pB))) {
        out = s;
        found = true;
    }
    return found ? 1 : 0;
}

int BridgeSequenceManager::GetCornerBdgePt(const ILineArc2D& elementA, const Point2D& pA, const ILineArc2D& elementB,
                                           const Point2D& pB, double width, Point2D& outA, Point2D& outB)
{
    const double d = pA.DistanceTo(pB);
    if (!(d > MinDistance))
        return 0;
    const Line2D l(pA, pB);
    bool found = false;
    for (const double side : {1.0, -1.0}) {
        // One edge is the line between the corners itself, the other lies a full width beside it.
        // For width 4 the second edge is 4 away and the centre 2 away.
        const Line2D edge = Extended(Offset(l, side * width));
        if (!Crosses(elementA, edge) || !Crosses(elementB, edge))
            continue;
        // The extension reversed the line: offsetting it the same way comes back towards l.
        const Line2D centre = Offset(edge, side * width / 2);
        Point2D a, b;
        if (Crosses(elementA, centre, &a) && Crosses(elementB, centre, &b)) {
            outA = a;
            outB = b;
            found = true;
        }
        // The first side whose edge meets both elements settles it; the other side is then not
        // tried.
        break;
    }
    double theta = 0;
    // Here each edge passes through one corner. With width 6 and distance 10, sin theta is 0.6, so
    // the edge through pA passes 6 from pB, and the midpoint of the corners lies 3 from it, on the
    // centre line.
    if (ArcSine(width, d, theta)) {
        Line2D r = Extended(Line2D(pA, Rotated(pB, pA, theta)));
        bool crossing = Crosses(elementB, r);
        if (!crossing) {
            r = Extended(Line2D(pA, Rotated(pB, pA, -theta)));
            crossing = Crosses(elementB, r);
        }
        if (crossing) {
            const Point2D mid((pA.X() + pB.X()) / 2, (pA.Y() + pB.Y()) / 2);
            const Line2D c = Extended(Line2D(mid, r.GetBaseVector()));
            Point2D a, b;
            // The diagonal strip replaces the parallel one only when strictly shorter.
            if (Crosses(elementA, c, &a) && Crosses(elementB, c, &b) && (!found || a.DistanceTo(b) < outA.DistanceTo(outB))) {
                outA = a;
                outB = b;
                found = true;
            }
        }
    }
    return found ? 1 : 0;
}

} // namespace Quorvant
