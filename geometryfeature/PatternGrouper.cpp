#include "geometryfeature/PatternGrouper.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/IdSet.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/SwapRemoval.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorvant {

namespace {

constexpr double kCoincide = 1e-4;
constexpr double kSquare = 1e-9;

bool Agree(double a, double b)
{
    return MathEx::EqualA(a, b, 1e-9);
}

bool CentresAgree(Point2D const& p, Point2D const& q)
{
    return Agree(p.X(), q.X()) && Agree(p.Y(), q.Y());
}

// Directions compared by their unit vectors: the larger x first, then (x level within 1e-9)
// the larger y. Used to pick one of a shape's equal descriptions whatever way it was drawn.
bool CanonicalBefore(Vector2D const& u, Vector2D const& w)
{
    double const lu = u.Length(), lw = w.Length();
    if (lu == 0.0 || lw == 0.0)
        return false;
    double const ux = u.X() / lu, wx = w.X() / lw;
    if (std::fabs(ux - wx) > 1e-9)
        return ux > wx;
    return u.Y() / lu > w.Y() / lw + 1e-9;
}

// The angle of v or of -v, for a shape that a half turn maps onto itself: the one whose
// direction points to +x (or to +y when upright), so that the way it was drawn does not show.
// An angle within 1e-12 of a quarter turn's multiple is taken as that multiple: shapes of
// one size are compared by exact angle, and the sides of two copies of one hole may differ in
// the last bits.
double HalfTurnAngle(Vector2D const& v)
{
    double const angle = CanonicalBefore(-v, v) ? (-v).Angle() : v.Angle();
    for (double const axis : {-MathEx::PI / 2, 0.0, MathEx::PI / 2})
        if (std::fabs(angle - axis) <= 1e-12)
            return axis;
    return angle;
}

// A figure taken to the nearest 1e-10.
double Snapped(double v)
{
    return std::round(v * 1e10) / 1e10;
}

bool Square(Vector2D const& u, Vector2D const& w)
{
    return std::fabs(u.DotProduct(w)) <= kSquare;
}

Point2D Middle(Point2D const& p, Point2D const& q)
{
    return Point2D((p.X() + q.X()) / 2, (p.Y() + q.Y()) / 2);
}

double Radius(ArcPatternPtr const& arc)
{
    return arc->GetBaseVector().Length();
}

Vector2D Side(LinePatternPtr const& line)
{
    return Vector2D(line->GetStartPoint(), line->GetEndPoint());
}

// 'L' for a line, 'A' for an arc, '?' for any other kind.
char Kind(IPatternPtr const& p)
{
    switch (p->GetPatternType()) {
    case PATTERN_LINE: return 'L';
    case PATTERN_ARC: return 'A';
    default: return '?';
    }
}

std::string Kinds(std::vector<IPatternPtr> const& chain)
{
    std::string kinds;
    for (IPatternPtr const& p : chain)
        kinds += Kind(p);
    return kinds;
}

LinePatternPtr L(std::vector<IPatternPtr> const& chain, size_t i)
{
    return boost::dynamic_pointer_cast<LinePattern>(chain[i]);
}

ArcPatternPtr A(std::vector<IPatternPtr> const& chain, size_t i)
{
    return boost::dynamic_pointer_cast<ArcPattern>(chain[i]);
}

// The same line or arc run the other way: ends exchanged, sweep negated.
IPatternPtr Reversed(IPatternPtr const& p)
{
    if (LinePatternPtr line = boost::dynamic_pointer_cast<LinePattern>(p))
        return boost::make_shared<LinePattern>(line->GetEndPoint(), line->GetStartPoint());
    ArcPatternPtr arc = boost::dynamic_pointer_cast<ArcPattern>(p);
    double const sweep = arc->GetMoveAngle();
    return boost::make_shared<ArcPattern>(arc->GetBasePoint(), Radius(arc), arc->GetStartAngle() + sweep, -sweep);
}

std::vector<IPatternPtr> ReversedChain(std::vector<IPatternPtr> const& chain)
{
    std::vector<IPatternPtr> reversed;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        reversed.push_back(Reversed(*it));
    return reversed;
}

IPatternPtr MakeCircle(ArcPatternPtr const& arc)
{
    CirclePatternPtr circle = boost::make_shared<CirclePattern>();
    circle->SetBasePoint(arc->GetBasePoint());
    circle->SetRadius(Radius(arc));
    return circle;
}

IPatternPtr FullCircle(ArcPatternPtr const& arc)
{
    return std::fabs(arc->GetMoveAngle() - MathEx::TWO_PI) <= 1e-9 ? MakeCircle(arc) : IPatternPtr();
}

IPatternPtr HalfCircles(ArcPatternPtr const& a0, ArcPatternPtr const& a1)
{
    bool const halves = MathEx::Equal(std::fabs(a0->GetMoveAngle()), MathEx::PI, 1e-4) &&
                        MathEx::Equal(std::fabs(a1->GetMoveAngle()), MathEx::PI, 1e-4);
    return halves && a0->GetBasePoint().IsEqual(a1->GetBasePoint(), kCoincide) ? MakeCircle(a0) : IPatternPtr();
}

IPatternPtr QuarterCircles(std::vector<IPatternPtr> const& chain)
{
    for (size_t i = 0; i < 4; ++i) {
        if (!MathEx::Equal(std::fabs(A(chain, i)->GetMoveAngle()), MathEx::PI / 2, 1e-4))
            return {};
        if (i > 0 && !A(chain, i - 1)->GetBasePoint().IsEqual(A(chain, i)->GetBasePoint(), kCoincide))
            return {};
    }
    return MakeCircle(A(chain, 0));
}

// The place in `patterns` of each loop's first pattern where the list holds every loop's
// patterns in node order, loop after loop, with nothing between but empty places (the places
// an empty loop, a shape decided before, holds for the patterns it stands for, or none);
// empty otherwise.
std::vector<size_t> PatternPlacesByLoop(PatternList const& patterns, PatternLoopList const& loops)
{
    std::vector<size_t> first;
    first.reserve(loops.size());
    size_t at = 0;
    auto const skipEmpty = [&] {
        while (at < patterns.size() && !patterns[at])
            ++at;
    };
    for (IPatternLoopPtr const& loop : loops) {
        skipEmpty();
        first.push_back(at);
        // A shape decided before its loop: its patterns' places are empty.
        if (!loop)
            continue;
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            if (at == patterns.size() || patterns[at] != node->GetPattern())
                return {};
            ++at;
        }
    }
    skipEmpty();
    if (at != patterns.size())
        return {};
    return first;
}

} // namespace

void PatternGrouper::BuildStdPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    BuildStdPatterns(patterns, loops, {});
}

void PatternGrouper::BuildStdPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                      std::vector<IPatternPtr> const& decided)
{
    // The ids of the replaced loops and of their patterns (the empty places of the shapes
    // decided before leave both lists too, and come back among the shapes in their turn).
    IdSet loopIds(0);
    IdSet patternIds(0);
    PatternListPtr shapes = boost::make_shared<PatternList>();
    PatternLoopListPtr shapeLoops = boost::make_shared<PatternLoopList>();
    // Where `patterns` holds the loops' patterns loop by loop as the drawing road lays them
    // out, a replaced loop and its patterns are let go as soon as its shape is made (their
    // places left empty, which the removal below takes as it takes the ids); otherwise they
    // go with the others at the end. The places are read at the first loop that may be
    // replaced, before it is changed (lists of open contours never need them).
    std::optional<std::vector<size_t>> firstPattern;
    PatternLoopListPtr const replacedLoops = boost::make_shared<PatternLoopList>();
    std::vector<IPatternPtr> replacedPats;

    size_t nextDecided = 0;
    for (size_t k = 0; k < loops->size(); ++k) {
        IPatternLoopPtr const& loop = (*loops)[k];
        if (!loop) {
            // A shape decided before: it moves to the shapes with its loop's place, still empty.
            shapes->push_back(decided.at(nextDecided++));
            shapeLoops->push_back(IPatternLoopPtr());
            continue;
        }
        if (loop->GetLoopType() != LOOP_POLYGON || loop->IsOpenPath(1e-4))
            continue;
        PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
        if (nodes.empty())
            continue;
        if (!firstPattern)
            firstPattern = PatternPlacesByLoop(*patterns, *loops);
        // The loop's patterns as they stand now (a rectangle's loop may be turned below).
        std::vector<IPatternPtr> own;
        own.reserve(nodes.size());
        // Lines are read the way the loop runs through them, so that a side drawn the other
        // way does not hide the shape; arcs are read as drawn.
        std::vector<IPatternPtr> chain;
        chain.reserve(nodes.size());
        for (PatternLoopNodePtr const& node : nodes) {
            own.push_back(node->GetPattern());
            IPatternPtr const& p = node->GetPattern();
            bool const backwards = Kind(p) == 'L' && !node->GetIsFollowPatternLoopDirection();
            chain.push_back(backwards ? Reversed(p) : p);
        }
        size_t const count = own.size();
        IPatternPtr const shape = Kinds(chain) == "LLLL" ? GroupRectLoop(loop) : ShapeOfChain(chain);
        if (!shape)
            continue;
        for (IPatternPtr const& p : own)
            patternIds.Insert(p->GetID());
        loopIds.Insert(loop->GetID());
        shapes->push_back(shape);
        shapeLoops->push_back(LoopOfShape(shape, *own.front()));
        if (firstPattern->empty()) {
            replacedPats.insert(replacedPats.end(), own.begin(), own.end());
            replacedLoops->push_back(loop);
            continue;
        }
        chain.clear();
        own.clear();
        std::fill_n(patterns->begin() + static_cast<std::ptrdiff_t>((*firstPattern)[k]), count, IPatternPtr());
        (*loops)[k].reset();
    }

    // The places of the patterns of the loops decided before are empty.
    patterns->RemoveBySwappingLast([&patternIds](IPatternPtr const& p) { return !p || patternIds.Contains(p->GetID()); });
    RemoveBySwappingLast(*loops, [&loopIds](IPatternLoopPtr const& l) { return !l || loopIds.Contains(l->GetID()); });
    replacedLoops->clear();
    replacedPats.clear();
    patterns->AddPatterns(shapes);
    loops->insert(loops->end(), shapeLoops->begin(), shapeLoops->end());
}

IPatternPtr PatternGrouper::ShapeOfChain(std::vector<IPatternPtr> const& chain)
{
    if (Kinds(chain) == "LLLL")
        return {};
    IPatternPtr shape = GroupChain(chain);
    if (!shape && chain.size() == 4)
        shape = GroupChain(ReversedChain(chain));
    return shape;
}

void PatternGrouper::ReadyShape(IPatternPtr const& shape, IPattern const& first)
{
    shape->SetLayerName(first.GetLayerName());
    shape->SetColorIndex(first.GetColorIndex());
    shape->UpdateCache();
}

IPatternLoopPtr PatternGrouper::LoopOfShape(IPatternPtr const& shape, IPattern const& first)
{
    ReadyShape(shape, first);
    return LoopOfReadyShape(shape);
}

IPatternLoopPtr PatternGrouper::LoopOfReadyShape(IPatternPtr const& shape)
{
    IPatternLoopPtr loop = boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(shape, 1));
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

void PatternGrouper::LoopsOfDecidedShapes(PatternLoopList& loops, std::vector<IPatternPtr> const& shapes)
{
    size_t next = 0;
    for (IPatternLoopPtr& loop : loops) {
        if (loop)
            continue;
        IPatternPtr const& shape = shapes.at(next++);
        if (shape)
            loop = LoopOfReadyShape(shape);
    }
}

IPatternPtr PatternGrouper::GroupChain(std::vector<IPatternPtr> const& chain)
{
    size_t const n = chain.size();
    if (n >= 21 && n <= 499) {
        boost::shared_ptr<Line2DList> chords = boost::make_shared<Line2DList>();
        for (IPatternPtr const& p : chain)
            chords->push_back(boost::make_shared<Line2D>(p->GetStartPoint(), p->GetEndPoint()));
        return GroupEllipse(chords);
    }
    std::string const kinds = Kinds(chain);
    if (kinds == "A")
        return FullCircle(A(chain, 0));
    if (kinds == "AA")
        return HalfCircles(A(chain, 0), A(chain, 1));
    if (kinds == "LA")
        return GroupSingleD(L(chain, 0), A(chain, 1));
    if (kinds == "AL")
        return GroupSingleD(L(chain, 1), A(chain, 0));
    if (kinds == "LLL")
        return GroupTriangle(L(chain, 0), L(chain, 1), L(chain, 2));
    if (kinds == "AAAA") {
        if (IPatternPtr slot = GroupRadSlot(A(chain, 0), A(chain, 1), A(chain, 2), A(chain, 3)))
            return slot;
        return QuarterCircles(chain);
    }
    if (kinds == "ALAL")
        return GroupOBAndDoubleD(A(chain, 0), L(chain, 1), A(chain, 2), L(chain, 3));
    if (kinds == "LALA")
        return GroupOBAndDoubleD(A(chain, 1), L(chain, 0), A(chain, 3), L(chain, 2));
    if (kinds == "LALALALA")
        return GroupRCHole(L(chain, 0), A(chain, 1), L(chain, 2), A(chain, 3), L(chain, 4), A(chain, 5), L(chain, 6),
                           A(chain, 7));
    if (kinds == "ALALALAL")
        return GroupRCHole(L(chain, 1), A(chain, 2), L(chain, 3), A(chain, 4), L(chain, 5), A(chain, 6), L(chain, 7),
                           A(chain, 0));
    return {};
}

IPatternPtr PatternGrouper::GroupRectLoop(IPatternLoopPtr const& loop)
{
    if (loop->GetDirection() == DIRECTION_CW)
        loop->ReverseDirection();
    boost::shared_ptr<Line2DList> sides = boost::make_shared<Line2DList>();
    for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
        IPatternPtr const p = node->GetPattern();
        if (node->GetIsFollowPatternLoopDirection())
            sides->push_back(boost::make_shared<Line2D>(p->GetStartPoint(), p->GetEndPoint()));
        else
            sides->push_back(boost::make_shared<Line2D>(p->GetEndPoint(), p->GetStartPoint()));
    }
    return GroupRectHole(sides);
}

RectPatternPtr PatternGrouper::GroupRectHole(boost::shared_ptr<Line2DList> const& sides)
{
    if (!sides || sides->size() != 4)
        return {};
    Vector2D s[4];
    for (size_t i = 0; i < 4; ++i)
        s[i] = Vector2D((*sides)[i]->GetStartPoint(), (*sides)[i]->GetEndPoint());
    if (!s[0].ParallelTo(s[2]) || !s[1].ParallelTo(s[3]) || !Square(s[0], s[1]))
        return {};
    // The same rectangle whichever side the loop starts on: the side that runs most nearly
    // along +x (then along +y) gives the base point and the base vector.
    size_t first = 0;
    for (size_t i = 1; i < 4; ++i)
        if (CanonicalBefore(s[i], s[first]))
            first = i;
    return boost::make_shared<RectPattern>((*sides)[first]->GetStartPoint(), s[first],
                                           s[(first + 1) % 4].Length() / s[first].Length());
}

SingleDPatternPtr PatternGrouper::GroupSingleD(LinePatternPtr const& line, ArcPatternPtr const& arc)
{
    Point2D const S = line->GetStartPoint(), E = line->GetEndPoint();
    double const t = arc->GetMiddlePoint().DistanceTo(Middle(S, E));
    double const R = Radius(arc);
    if (R > t || R == 0.0)
        return {};
    // The flat lies a quarter turn clockwise of the angle, on the far side of the centre from
    // the arc's middle: the angle follows from the geometry, whichever way the flat was drawn.
    // (For a flat that runs on from the arc's end this is the flat's own direction for a
    // positive sweep and the reverse for a negative one.)
    Vector2D toFlat(arc->GetMiddlePoint(), Middle(S, E));
    double const angle = toFlat.Angle() + MathEx::PI / 2;
    SingleDPatternPtr shape = boost::make_shared<SingleDPattern>();
    shape->SetBasePoint(arc->GetBasePoint());
    shape->SetRadius(R);
    shape->SetOrthoRadio((t - R) / R);
    shape->SetAngle(angle);
    return shape;
}

RadSlotPatternPtr PatternGrouper::GroupRadSlot(ArcPatternPtr const& a0, ArcPatternPtr const& a1,
                                               ArcPatternPtr const& a2, ArcPatternPtr const& a3)
{
    ArcPatternPtr const arcs[4] = {a0, a1, a2, a3};
    // Edges e and e + 2, caps e + 1 and e + 3.
    for (int e = 0; e < 2; ++e) {
        ArcPatternPtr const& edge = arcs[e];
        ArcPatternPtr const& cap = arcs[e + 1];
        ArcPatternPtr const& other = arcs[e + 2];
        ArcPatternPtr const& cap2 = arcs[(e + 3) % 4];
        if (!CentresAgree(edge->GetBasePoint(), other->GetBasePoint()))
            continue;
        if (CentresAgree(cap->GetBasePoint(), cap2->GetBasePoint()))
            continue;
        if (!Agree(cap->GetMoveAngle(), -MathEx::PI) || !Agree(cap2->GetMoveAngle(), -MathEx::PI))
            continue;
        double const radius = (Radius(edge) + Radius(other)) / 2;
        return boost::make_shared<RadSlotPattern>(edge->GetBasePoint(), radius, edge->GetStartAngle(),
                                                  edge->GetMoveAngle(), 2 * Radius(e == 0 ? a1 : a0));
    }
    return {};
}

IPatternPtr PatternGrouper::GroupOBAndDoubleD(ArcPatternPtr const& arcA, LinePatternPtr const& line1,
                                              ArcPatternPtr const& arcB, LinePatternPtr const& line2)
{
    Vector2D const v1 = Side(line1), v2 = Side(line2);
    double const len1 = v1.Length();
    if (!v1.ParallelTo(v2) || !Agree(len1, v2.Length()))
        return {};
    double const RA = Radius(arcA), RB = Radius(arcB);
    bool const clockwiseHalves = Agree(arcA->GetMoveAngle(), -MathEx::PI) && Agree(arcB->GetMoveAngle(), -MathEx::PI);
    if (clockwiseHalves && Agree(RA, RB) &&
        arcA->GetMiddlePoint().DistanceTo(arcB->GetMiddlePoint()) > 1.5 * RA + len1) {
        // The obround's length is the distance of its arc centres. Copies of one hole are
        // compared by exact size, and the sides and arcs of two copies drawn in other orders
        // or directions differ in the last bits: the figures are taken to 1e-10.
        Point2D const middle = Middle(arcA->GetBasePoint(), arcB->GetBasePoint());
        return boost::make_shared<OBroundPattern>(Point2D(Snapped(middle.X()), Snapped(middle.Y())), HalfTurnAngle(v1),
                                                  Snapped(len1), Snapped(2 * RA));
    }
    if (CentresAgree(arcA->GetBasePoint(), arcB->GetBasePoint()) && Agree(RA, RB) && RA > 0) {
        double const toChord = arcA->GetStartPoint().DistanceTo(arcA->GetEndPoint()) / 2;
        return boost::make_shared<DoubleDPattern>(arcA->GetBasePoint(), RA, toChord, HalfTurnAngle(v1));
    }
    return {};
}

boost::shared_ptr<TrianglePattern> PatternGrouper::GroupTriangle(LinePatternPtr const& l0, LinePatternPtr const& l1,
                                                                 LinePatternPtr const& l2)
{
    double const d0 = Side(l0).Length(), d1 = Side(l1).Length(), d2 = Side(l2).Length();
    if (Agree(d0, 0) || Agree(d1, 0) || Agree(d2, 0))
        return {};
    LinePatternPtr base, examined;
    if (Agree(d0, d1)) {
        base = l2;
        examined = l0;
    } else if (Agree(d0, d2)) {
        base = l1;
        examined = l2;
    } else if (Agree(d1, d2)) {
        base = l0;
        examined = l2;
    } else {
        return {};
    }
    Point2D const bs = base->GetStartPoint(), be = base->GetEndPoint();
    Point2D apex = examined->GetStartPoint();
    if (apex.IsEqual(bs, kCoincide) || apex.IsEqual(be, kCoincide))
        apex = examined->GetEndPoint();
    Point2D const basePoint = Middle(bs, be);
    double const baseLength = bs.DistanceTo(be);
    Vector2D vector;
    vector.Magnitude(baseLength);
    switch (Line2D(bs, be).CheckSide(apex, 1e-9)) {
    case 1: vector.SetAngle(Vector2D(bs, be).Angle()); break;
    case -1: vector.SetAngle(Vector2D(bs, be).Angle() + MathEx::PI); break;
    default: break;
    }
    return boost::make_shared<TrianglePattern>(basePoint, vector, apex.DistanceTo(basePoint) / baseLength);
}

RoundCornerPatternPtr PatternGrouper::GroupRCHole(LinePatternPtr const& l0, ArcPatternPtr const& a0,
                                                  LinePatternPtr const& l1, ArcPatternPtr const& a1,
                                                  LinePatternPtr const& l2, ArcPatternPtr const& a2,
                                                  LinePatternPtr const& l3, ArcPatternPtr const& a3)
{
    Vector2D const s0 = Side(l0), s1 = Side(l1), s2 = Side(l2), s3 = Side(l3);
    if (!s0.ParallelTo(s2) || !s1.ParallelTo(s3) || !Square(s0, s1))
        return {};
    Point2D const c0 = a0->GetBasePoint(), c1 = a1->GetBasePoint(), c2 = a2->GetBasePoint(), c3 = a3->GetBasePoint();
    Vector2D const w0(c0, c3), w1(c1, c0), w2(c2, c1), w3(c3, c2);
    if (!w0.ParallelTo(w2) || !w1.ParallelTo(w3) || !Square(w0, w1))
        return {};
    double const R = Radius(a0);
    double const len0 = s0.Length(), len1 = s1.Length();
    if (!Agree(c0.DistanceTo(l0->GetEndPoint()), R) || !Agree(len0, w0.Length()) || !Agree(len1, w1.Length()))
        return {};
    // The midpoint of the diagonal from the least to the greatest corner centre (by x, then
    // y): the same figures whichever corner the loop starts at.
    // (x level within 1e-6).
    Point2D lo = c0, hi = c0;
    for (Point2D const& c : {c1, c2, c3}) {
        if (c.X() < lo.X() - 1e-6 || (std::fabs(c.X() - lo.X()) <= 1e-6 && c.Y() < lo.Y()))
            lo = c;
        if (c.X() > hi.X() + 1e-6 || (std::fabs(c.X() - hi.X()) <= 1e-6 && c.Y() > hi.Y()))
            hi = c;
    }
    Point2D const middle = Middle(lo, hi);
    // Copies of one hole are compared by exact size, and the rebuilt arcs and sides of two
    // copies may differ in the last bits: the figures are taken to 1e-10.
    Point2D const centre(Snapped(middle.X()), Snapped(middle.Y()));
    double const r = Snapped(R), a = Snapped(2 * R + len0), b = Snapped(2 * R + len1);
    if (len1 > len0)
        return boost::make_shared<RoundCornerPattern>(centre, b, a, r, HalfTurnAngle(-s1));
    return boost::make_shared<RoundCornerPattern>(centre, a, b, r, HalfTurnAngle(-s0));
}

} // namespace Quorvant
