// Pierce and un-pierce points of every lead kind, at a start on a pattern and at corners of
// each kind, with the start point at (0, 0) and the cut leaving it along (1, 0). Every row
// also checks that the point is the free end of the cached lead geometry: where the lead-in
// begins and where the lead-out ends (the start and end points when there is none).
#include "support/CutLoopFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Quorvant {

// Opens the private pierce computation to this file.
struct StartCutPierceProbe {
    static Point2D PiercePt(const PatternLoopStartCut& cut)
    {
        return PatternLoopStartCutDataProcessor::CalcPiercePt(&cut);
    }
};

} // namespace Quorvant

using namespace Quorvant;
using Quorvant::Testing::Arc;
using Quorvant::Testing::CutLoopFactory;
using Quorvant::Testing::PointLoop;
using Processor = PatternLoopStartCutDataProcessor;

namespace {

constexpr tagLeadType kIn = LEAD_TYPE_IN;
constexpr tagLeadType kOut = LEAD_TYPE_OUT;
constexpr tagLoopCutSide kLeft = LOOP_CUT_SIDE_LEFT;
constexpr tagLoopCutSide kRight = LOOP_CUT_SIDE_RIGHT;
const double kRoot3 = std::sqrt(3.0), kHalfRoot2 = std::sqrt(0.5);

// The start points of the table; every one lies at (0, 0) with the cut leaving along (1, 0).
enum class At {
    Pattern,   // the middle of the line (-10, 0) - (10, 0) of a counter-clockwise rectangle hole
    Square,    // the corner of the square (0, 0), (10, 0), (10, 10), (0, 10): inside angle pi/2
    Reflex,    // the concave corner of an L-shaped hole: inside angle 3pi/2, arriving along (0, 1)
    Flat,      // the junction of two collinear lines
    NearFlat,  // a junction bent by 0.00005 (inside angle pi + 0.00005)
    Lens,      // two quarter circles: leaving on the circle about (0, 10), arriving on the
               // circle about (10, 0) along (0, -1); inside angle pi/2
    LensCw,    // the same lens as a clockwise loop, cut against its direction
    OffCorner, // a corner start in the middle of the line of Pattern, as stored data may hold
};

struct Placed {
    IPatternLoopPtr loop;
    IPatternLoopStartCutPtPtr point;
};

// A corner start at the end of one node's pattern and the start of the other's.
IPatternLoopStartCutPtPtr CornerOf(const IPatternLoopPtr& loop, int ending, int starting, double overCut,
                                   int follow = 1)
{
    return boost::make_shared<CornerStartCutPt>(CutLoopFactory::PatternIdOf(loop, ending), PatternPosition(0, 1),
                                                CutLoopFactory::PatternIdOf(loop, starting), PatternPosition(0, 0),
                                                overCut, follow);
}

PolygonPatternLoopPtr LoopOfNodes(std::initializer_list<std::pair<IPatternPtr, int>> nodes)
{
    auto loop = boost::make_shared<PolygonPatternLoop>();
    for (auto const& [pattern, flag] : nodes)
        loop->AppendPattern(pattern, flag);
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

Placed Place(At at, double overCut)
{
    switch (at) {
    case At::Pattern:
    case At::OffCorner: {
        IPatternLoopPtr loop = PointLoop({Point2D(-10, 0), Point2D(10, 0), Point2D(10, 10), Point2D(-10, 10)});
        PatternLoopProcessor::UpdateCacheEx(loop);
        int64_t const id = CutLoopFactory::PatternIdOf(loop, 0);
        if (at == At::OffCorner)
            return {loop, boost::make_shared<CornerStartCutPt>(id, PatternPosition(0, 0.5), id,
                                                               PatternPosition(0, 0.5), overCut, 1)};
        return {loop, boost::make_shared<GeometryStartCutPt>(id, PatternPosition(0, 0.5), overCut, 1)};
    }
    case At::Square: {
        IPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
        PatternLoopProcessor::UpdateCacheEx(loop);
        return {loop, CornerOf(loop, 3, 0, overCut)};
    }
    case At::Reflex: {
        IPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(-10, 10),
                                          Point2D(-10, -10), Point2D(0, -10)});
        PatternLoopProcessor::UpdateCacheEx(loop);
        return {loop, CornerOf(loop, 5, 0, overCut)};
    }
    case At::Flat:
    case At::NearFlat: {
        double const dip = at == At::Flat ? 0.0 : -10 * std::tan(0.00005);
        IPatternLoopPtr loop =
            PointLoop({Point2D(-10, dip), Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(-10, 10)});
        PatternLoopProcessor::UpdateCacheEx(loop);
        return {loop, CornerOf(loop, 0, 1, overCut)};
    }
    case At::Lens: {
        IPatternLoopPtr loop = LoopOfNodes({{Arc(Point2D(0, 10), 10, -MathEx::PI / 2, MathEx::PI / 2), 1},
                                            {Arc(Point2D(10, 0), 10, MathEx::PI / 2, MathEx::PI / 2), 1}});
        return {loop, CornerOf(loop, 1, 0, overCut)};
    }
    case At::LensCw: {
        IPatternLoopPtr loop = LoopOfNodes({{Arc(Point2D(10, 0), 10, MathEx::PI / 2, MathEx::PI / 2), 0},
                                            {Arc(Point2D(0, 10), 10, -MathEx::PI / 2, MathEx::PI / 2), 0}});
        return {loop, CornerOf(loop, 0, 1, overCut, 0)};
    }
    }
    return {};
}

ILeadInOutPtr Line(tagLeadType type, double length, double angle)
{
    return boost::make_shared<LeadInOutLine>(type, length, angle);
}

// A corner lead as the corner builders make it: length or sweep only, corner flag set.
template <class Lead>
ILeadInOutPtr AtCorner(boost::shared_ptr<Lead> lead)
{
    lead->IsAtCorner(1);
    return lead;
}

ILeadInOutPtr CornerLine(tagLeadType type, double length)
{
    return AtCorner(boost::make_shared<LeadInOutLine>(type, length, 0.0));
}

ILeadInOutPtr CornerArc(tagLeadType type, double sweep)
{
    return AtCorner(boost::make_shared<LeadInOutArc>(type, 0.0, sweep));
}

ILeadInOutPtr ArcLead(tagLeadType type, double radius, double sweep)
{
    return boost::make_shared<LeadInOutArc>(type, radius, sweep);
}

ILeadInOutPtr TwoLine(tagLeadType type) { return boost::make_shared<LeadInOutTwoLine>(type, 6, MathEx::PI / 4, 50); }
ILeadInOutPtr LineArc(tagLeadType type) { return boost::make_shared<LeadInOutLineArc>(type, 5, MathEx::PI / 6); }
ILeadInOutPtr Hook(tagLeadType type) { return boost::make_shared<LeadInOutHook>(type, 6, 2); }
ILeadInOutPtr None(tagLeadType type) { return boost::make_shared<LeadInOutNone>(type); }

struct Case {
    const char* what;
    At at;
    double overCut;
    tagLoopCutSide side;
    ILeadInOutPtr lead; // the lead under test; the other one is of kind none
    Point2D expected;
};

// Where the cached geometry of the lead leaves the cut free: the first point of the
// lead-in, the last point of the lead-out; the start and end points without geometry.
Point2D FreeEndOfCachedGeometry(const PatternLoopStartCut& cut, tagLeadType type)
{
    auto const cache = cut.GetCacheData();
    if (type == kIn) {
        auto const geom = cache->GetLeadInGeom();
        return geom && !geom->empty() ? geom->front()->GetStartPoint() : cache->GetStartCutPt();
    }
    auto const geom = cache->GetLeadOutGeom();
    return geom && !geom->empty() ? geom->back()->GetEndPoint() : cut.CalculateEndCutPt(0);
}

void ExpectAtWhat(const Point2D& actual, const Point2D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.X(), expected.X(), 1e-9) << what;
    EXPECT_NEAR(actual.Y(), expected.Y(), 1e-9) << what;
}

void Check(const Case& c)
{
    Placed const placed = Place(c.at, c.overCut);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(placed.loop, placed.point);
    cut->SetLoopCutSide(c.side);
    tagLeadType const type = c.lead->GetLeadType();
    cut->SetLeadIn(type == kIn ? c.lead : None(kIn));
    cut->SetLeadOut(type == kOut ? c.lead : None(kOut));
    Processor::UpdateCache(cut);
    ExpectAtWhat(cut->GetCacheData()->GetStartCutPt(), Point2D(0, 0), std::string(c.what) + ": start point");

    std::string const what = std::string(c.what) + (type == kIn ? " (lead-in)" : " (lead-out)");
    if (type == kIn) {
        ExpectAtWhat(cut->GetCacheData()->GetPiercePt(), c.expected, what);
        ExpectAtWhat(StartCutPierceProbe::PiercePt(*cut), c.expected, what);
    } else {
        ExpectAtWhat(Processor::CalcUnPiercePt(cut.get(), 0), c.expected, what);
        ExpectAtWhat(Processor::CalcUnPiercePt(cut.get(), 1), c.expected, what + " on a loop without copies");
    }
    ExpectAtWhat(FreeEndOfCachedGeometry(*cut, type), c.expected, what + ": free end of the lead geometry");
}

} // namespace

TEST(StartCutPiercePoints, StartOnAPattern)
{
    // S = (0, 0); the over-cut 1 puts E at (1, 0); v = w = (1, 0).
    double const beta = 0.5;
    Case const cases[] = {
        {"none", At::Pattern, 1, kLeft, None(kIn), Point2D(0, 0)},
        {"none", At::Pattern, 1, kRight, None(kOut), Point2D(1, 0)},
        // S + L R(+-(pi - a)) v with a = pi/3: the lead reaches S at 60 degrees, from behind.
        {"line", At::Pattern, 1, kLeft, Line(kIn, 4, MathEx::PI / 3), Point2D(-2, 2 * kRoot3)},
        {"line", At::Pattern, 1, kRight, Line(kIn, 4, MathEx::PI / 3), Point2D(-2, -2 * kRoot3)},
        {"line", At::Pattern, 1, kLeft, Line(kOut, 2, MathEx::PI / 3), Point2D(0, kRoot3)},
        {"line", At::Pattern, 1, kRight, Line(kOut, 2, MathEx::PI / 2), Point2D(1, -2)},
        // S + L (v turned +-pi/2); neither bend nor split moves it.
        {"two lines", At::Pattern, 1, kLeft, TwoLine(kIn), Point2D(0, 6)},
        {"two lines", At::Pattern, 1, kRight, TwoLine(kIn), Point2D(0, -6)},
        {"two lines, never built as a lead-out", At::Pattern, 1, kLeft, TwoLine(kOut), Point2D(1, 0)},
        // A bend on the tangent, or an unbounded arc radius, builds no lead: S and E.
        {"two lines at angle 0", At::Pattern, 1, kLeft,
         boost::make_shared<LeadInOutTwoLine>(kIn, 6, 0.0, 50), Point2D(0, 0)},
        {"line and arc at arc angle 3pi/2", At::Pattern, 1, kLeft,
         boost::make_shared<LeadInOutLineArc>(kIn, 5, 3 * MathEx::PI / 2), Point2D(0, 0)},
        {"line and arc at arc angle 3pi/2", At::Pattern, 1, kRight,
         boost::make_shared<LeadInOutLineArc>(kOut, 5, 3 * MathEx::PI / 2), Point2D(1, 0)},
        {"line and arc", At::Pattern, 1, kLeft, LineArc(kIn), Point2D(0, 5)},
        {"line and arc", At::Pattern, 1, kRight, LineArc(kIn), Point2D(0, -5)},
        {"line and arc", At::Pattern, 1, kLeft, LineArc(kOut), Point2D(1, 5)},
        {"line and arc", At::Pattern, 1, kRight, LineArc(kOut), Point2D(1, -5)},
        // (S - r v) + L (v turned +-pi/2).
        {"hook", At::Pattern, 1, kLeft, Hook(kIn), Point2D(-2, 6)},
        {"hook", At::Pattern, 1, kRight, Hook(kIn), Point2D(-2, -6)},
        {"hook, never built as a lead-out", At::Pattern, 1, kRight, Hook(kOut), Point2D(1, 0)},
        // E rotated by +-beta about C = E + r (w turned +-pi/2).
        {"arc", At::Pattern, 1, kLeft, ArcLead(kOut, 3, MathEx::PI / 2), Point2D(4, 3)},
        {"arc", At::Pattern, 1, kRight, ArcLead(kOut, 3, MathEx::PI / 2), Point2D(4, -3)},
        {"arc", At::Pattern, 1, kLeft, ArcLead(kOut, 2, beta), Point2D(1 + 2 * std::sin(beta), 2 - 2 * std::cos(beta))},
        {"arc, never built as a lead-in here", At::Pattern, 1, kLeft, ArcLead(kIn, 3, MathEx::PI / 2), Point2D(0, 0)},
    };
    for (Case const& c : cases)
        Check(c);
}

TEST(StartCutPiercePoints, StartAtACorner)
{
    // S = E = (0, 0) without over-cut, v = (1, 0); w = (0, -1) at the square and the lens,
    // (0, 1) at the concave corner. e is the corner's angle on the kerf side: the inside angle,
    // or 2pi minus it when the kerf lies outside (cut side 1 on these counter-clockwise loops).
    double const beta = 0.5, s = kHalfRoot2;
    Case const cases[] = {
        {"none", At::Square, 0, kLeft, None(kIn), Point2D(0, 0)},
        {"none", At::Square, 0.5, kLeft, None(kOut), Point2D(0.5, 0)},
        // e < pi: along the bisector of v and -w.
        {"line, e = pi/2", At::Square, 0, kLeft, CornerLine(kIn, 4), Point2D(4 * s, 4 * s)},
        {"line, e = pi/2", At::Square, 0, kLeft, CornerLine(kOut, 2), Point2D(2 * s, 2 * s)},
        {"line, outside, e = 2pi - 3pi/2", At::Reflex, 0, kRight, CornerLine(kIn, 4), Point2D(4 * s, -4 * s)},
        {"line, outside, e = 2pi - 3pi/2", At::Reflex, 0, kRight, CornerLine(kOut, 2), Point2D(2 * s, -2 * s)},
        // e > pi: back along -v, on along w.
        {"line, e = 3pi/2", At::Reflex, 0, kLeft, CornerLine(kIn, 4), Point2D(-4, 0)},
        {"line, e = 3pi/2", At::Reflex, 0, kLeft, CornerLine(kOut, 2), Point2D(0, 2)},
        {"line, outside, e = 2pi - pi/2", At::Square, 0, kRight, CornerLine(kIn, 4), Point2D(-4, 0)},
        {"line, outside, e = 2pi - pi/2", At::Square, 0, kRight, CornerLine(kOut, 2), Point2D(0, -2)},
        // e = pi within 0.0001: no side to come from, the lead has no length.
        {"line, e = pi", At::Flat, 0, kLeft, CornerLine(kIn, 4), Point2D(0, 0)},
        {"line, e = pi", At::Flat, 0, kRight, CornerLine(kOut, 2), Point2D(0, 0)},
        {"line, e = pi + 0.00005", At::NearFlat, 0, kLeft, CornerLine(kIn, 4), Point2D(0, 0)},
        {"line, e = pi - 0.00005", At::NearFlat, 0, kRight, CornerLine(kOut, 2), Point2D(0, 0)},
        // An over-cut ends the cut at E, past the corner on the leaving line.
        {"line with over-cut", At::Square, 0.5, kLeft, CornerLine(kOut, 2), Point2D(0.5, 0)},
        // Arc: on the circle of the loop's arc, beta before S or beta past E.
        {"arc", At::Lens, 0, kLeft, CornerArc(kIn, beta), Point2D(-10 * std::sin(beta), 10 - 10 * std::cos(beta))},
        {"arc", At::Lens, 0, kRight, CornerArc(kIn, beta), Point2D(-10 * std::sin(beta), 10 - 10 * std::cos(beta))},
        {"arc", At::Lens, 0, kLeft, CornerArc(kOut, beta), Point2D(10 - 10 * std::cos(beta), -10 * std::sin(beta))},
        {"arc against the loop", At::LensCw, 0, kLeft, CornerArc(kIn, beta),
         Point2D(-10 * std::sin(beta), 10 - 10 * std::cos(beta))},
        {"arc against the loop", At::LensCw, 0, kLeft, CornerArc(kOut, beta),
         Point2D(10 - 10 * std::cos(beta), -10 * std::sin(beta))},
        {"arc with over-cut", At::Lens, 0.5, kLeft, CornerArc(kOut, beta),
         Point2D(10 * std::sin(0.05), 10 - 10 * std::cos(0.05))},
        {"arc beside a line", At::Square, 0, kLeft, CornerArc(kIn, beta), Point2D(0, 0)},
        {"arc off the loop's corners", At::OffCorner, 0, kLeft, CornerArc(kIn, beta), Point2D(0, 0)},
        {"arc off the loop's corners", At::OffCorner, 0, kLeft, CornerArc(kOut, beta), Point2D(0, 0)},
        {"line off the loop's corners", At::OffCorner, 0, kRight, CornerLine(kIn, 4), Point2D(0, 0)},
        // The other kinds do not look at the corner.
        {"two lines", At::Square, 0, kLeft, TwoLine(kIn), Point2D(0, 6)},
        {"two lines", At::Square, 0, kRight, TwoLine(kIn), Point2D(0, -6)},
        {"line and arc", At::Square, 0, kLeft, LineArc(kIn), Point2D(0, 5)},
        {"line and arc", At::Square, 0, kRight, LineArc(kOut), Point2D(-5, 0)},
        {"hook", At::Square, 0, kLeft, Hook(kIn), Point2D(-2, 6)},
        {"hook", At::Square, 0, kRight, Hook(kIn), Point2D(-2, -6)},
    };
    for (Case const& c : cases)
        Check(c);
}

TEST(StartCutPiercePoints, LastCopyOfAnArray)
{
    // The 3 x 2 grid of circles of radius 5, 20 apart; the start at (5, 0) cut upwards, the
    // sixth copy at (40, 20). A line lead-out of length 2 at pi/2 on the left ends at (3, 0).
    CutLoopFactory factory;
    IPatternLoopPtr const grid = factory.CircleGrid();
    struct Row {
        ILeadInOutPtr out;
        Point2D first, last;
    } const rows[] = {
        {None(kOut), Point2D(5, 0), Point2D(45, 20)},
        {Line(kOut, 2, MathEx::PI / 2), Point2D(3, 0), Point2D(43, 20)},
    };
    for (Row const& r : rows) {
        auto const point =
            boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(grid, 0), PatternPosition(0, 0), 1);
        auto const cut = CutLoopFactory::WithStart(grid, point);
        cut->SetLoopCutSide(kLeft);
        cut->SetLeadIn(None(kIn));
        cut->SetLeadOut(r.out);
        Processor::UpdateCache(cut);
        ExpectAtWhat(Processor::CalcUnPiercePt(cut.get(), 0), r.first, "first copy");
        ExpectAtWhat(Processor::CalcUnPiercePt(cut.get(), 1), r.last, "last copy");
        ExpectAtWhat(FreeEndOfCachedGeometry(*cut, kOut), r.first, "free end of the lead geometry");
    }
}
