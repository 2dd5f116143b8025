/*
 * Holds ten shape classes to the same rules: class flags, cloning and copying, visitor dispatch,
 * refused offsets, property rows and well-formed outlines. A table of kinds supplies factories,
 * and the tests that walk it build fresh patterns from them, so nothing one test changes reaches
 * another. Two tests build their own shapes instead, because they need sizes at a limit or at
 * zero. Geometry is compared in two ways: byte for byte through the stored fields, or by snap
 * points and expanded line and arc elements within a tolerance. The order of the table matters,
 * since the visitor and type-name tests match it by position.
 */
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include "geometryfeature/LinePattern.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// One row of the class table: what a shape class must answer about itself and how to build it.
// `isStd` also decides whether a cast to IStdPattern has to succeed.
struct Kind {
    const char* name;
    tagPatternType type;
    int isStd;
    int isSmooth;
    // Builds a new object on each call, so a test may change its pattern freely without spoiling a
    // later use of the row.
    std::function<IPatternPtr()> make;
    // Another geometry of the same class.
    std::function<IPatternPtr()> other;
};

// The inscribed radius of the triangle of base 10 and height 5.
double const kTriangleInRadius = 25 / (5 + std::sqrt(50.0));

// The row order is relied on elsewhere: AcceptReachesTheOwnVisit lists the visits in this order,
// and the type-row test pairs its names by position. A new kind needs an entry in both, and its
// own case in the copy switch of the clone test.
std::vector<Kind> Kinds()
{
    // For the rectangle, the base vector (10, 0) and ratio 0.5 give a width of 5, so the centre is
    // (-4 + 5, -0.5 + 2.5) = (1, 2). The triangle's base middle is put one inscribed radius, about
    // 2.07, below (1, 2), which brings the centre of the inscribed circle there. The arc is not a
    // standard shape, so its symmetry point is not asked for.
    return {
        {"Arc", PATTERN_ARC, 0, 1, [] { return boost::make_shared<ArcPattern>(Point2D(1, 2), 10, 0.5, 2.0); },
         [] { return boost::make_shared<ArcPattern>(Point2D(-3, 4), 2, -1, -2 * MathEx::PI); }},
        {"Circle", PATTERN_CIRCLE, 1, 1, [] { return boost::make_shared<CirclePattern>(Point2D(1, 2), 5); },
         [] { return boost::make_shared<CirclePattern>(Point2D(-3, 4), 7); }},
        {"DoubleD", PATTERN_DOUBLED, 1, 0,
         [] { return boost::make_shared<DoubleDPattern>(Point2D(1, 2), 10, 6, 0.7); },
         [] { return boost::make_shared<DoubleDPattern>(Point2D(-3, 4), 4, 1, -2); }},
        {"Ellipse", PATTERN_ELLIPSE, 1, 1,
         [] { return boost::make_shared<EllipsePattern>(Point2D(1, 2), 0.7, 20, 10); },
         [] { return boost::make_shared<EllipsePattern>(Point2D(-3, 4), -2, 6, 9); }},
        {"OBround", PATTERN_OBROUND, 1, 1,
         [] { return boost::make_shared<OBroundPattern>(Point2D(1, 2), 0.7, 20, 10); },
         [] { return boost::make_shared<OBroundPattern>(Point2D(-3, 4), -2, 6, 9); }},
        // Each made so that its symmetry point is (1, 2).
        {"Rect", PATTERN_RECT, 1, 0,
         [] { return boost::make_shared<RectPattern>(Point2D(-4, -0.5), Vector2D(10, 0), 0.5); },
         [] { return boost::make_shared<RectPattern>(Point2D(-3, 4), Vector2D(-2, 5), -1.5); }},
        {"RoundCorner", PATTERN_RCRECT, 1, 1,
         [] { return boost::make_shared<RoundCornerPattern>(Point2D(1, 2), 20, 10, 2, 0.7); },
         [] { return boost::make_shared<RoundCornerPattern>(Point2D(-3, 4), 6, 9, 3, -2); }},
        {"RadSlot", PATTERN_RADSLOT, 1, 1,
         [] { return boost::make_shared<RadSlotPattern>(Point2D(1, 2), 50, 0.5, 2.0, 10); },
         [] { return boost::make_shared<RadSlotPattern>(Point2D(-3, 4), 20, -1, -4, 3); }},
        {"SingleD", PATTERN_SINGLED, 1, 0,
         [] { return boost::make_shared<SingleDPattern>(Point2D(1, 2), 10, 6, 0.7); },
         [] { return boost::make_shared<SingleDPattern>(Point2D(-3, 4), 4, -1, -2); }},
        {"Triangle", PATTERN_TRIANGLE, 1, 0,
         [] { return boost::make_shared<TrianglePattern>(Point2D(1, 2 - kTriangleInRadius), 0, 10, 5); },
         [] { return boost::make_shared<TrianglePattern>(Point2D(-3, 4), -2, 6, -9); }},
    };
}

// The snap points and the expansion agree within tol.
void ExpectSameGeometry(IPattern const& a, IPattern const& b, double tol)
{
    // `a` is the expected side and `b` the one under test. A tolerance of 0 asks for exactly equal
    // coordinates, which suits a plain copy of the fields.
    Point2DList pa, pb;
    a.GetSnapPoints(pa);
    b.GetSnapPoints(pb);
    ExpectSnaps(b, std::vector<Point2D>(pa.begin(), pa.end()), tol);
    LineArc2DListPtr ea = a.Calculate2DLineArcs(), eb = b.Calculate2DLineArcs();
    // Must stop here on a mismatch, since the loop indexes both lists by the size of the first.
    // The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(ea->size(), eb->size());
    for (size_t i = 0; i < ea->size(); ++i) {
        EXPECT_EQ(ea->at(i)->GetType(), eb->at(i)->GetType());
        ExpectPoint(eb->at(i)->GetStartPoint(), ea->at(i)->GetStartPoint(), tol);
        ExpectPoint(eb->at(i)->GetEndPoint(), ea->at(i)->GetEndPoint(), tol);
    }
}

// Twice the signed area enclosed by the elements, from points along each.
double ElementsArea(LineArc2DList const& elems)
{
    // Takes eight points per element, at 0, 1/8 up to 7/8 of its length. The end point is left out
    // because the next element starts there, so the elements must form a closed chain in order.
    std::vector<Point2D> pts;
    for (auto const& e : elems)
        for (int k = 0; k < 8; ++k)
            pts.push_back(e->GetPointByPercent(k / 8.0));
    // Shoelace sum: counter-clockwise loops come out positive. The unit square (0,0), (1,0),
    // (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, twice its area. Arcs count as chords, so the size is
    // approximate and the caller uses only the sign.
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Point2D const& p = pts[i];
        // The modulo joins the last point back to the first, closing the polygon.
        Point2D const& q = pts[(i + 1) % pts.size()];
        area += p.X() * q.Y() - q.X() * p.Y();
    }
    return area;
}

} // namespace

// Compares the answers of each class with its table row, and checks that the IsStdPat flag and the
// actual inheritance from IStdPattern tell the same story.
TEST(ShapeConventions, ClassTable)
{
    for (Kind const& k : Kinds()) {
        SCOPED_TRACE(k.name);
        IPatternPtr p = k.make();
        EXPECT_EQ(p->GetPatternType(), k.type);
        EXPECT_EQ(p->IsStdPat(), k.isStd);
        EXPECT_EQ(p->IsArrayPat(), 0);
        EXPECT_EQ(p->IsSmooth(), k.isSmooth);
        auto std = boost::dynamic_pointer_cast<IStdPattern>(p);
        EXPECT_EQ(static_cast<bool>(std), k.isStd == 1);
        // The expectation above does not end the test, so the null check is needed, both for the
        // arc and for a cast that failed unexpectedly.
        if (std)
            ExpectPoint(std->GetSymmetryPt(), Point2D(1, 2), 1e-12);
    }
}

// Puts one pattern per kind through Clone, the copy constructor and UpdateFrom, which differ in
// how much besides the geometry they carry over. UpdateFrom has to come last, because it replaces
// the geometry that the first two are compared against.
TEST(ShapeConventions, CloneCopyAndUpdateFrom)
{
    for (Kind const& k : Kinds()) {
        SCOPED_TRACE(k.name);
        IPatternPtr p = k.make();
        // Values set on purpose before cloning, so that a field the clone resets can be told from
        // one that it carries over.
        p->SetLayerName("marking");
        p->SetColorIndex(3);
        IPatternPtr array = boost::make_shared<LinePattern>();
        p->SetBeControlPat(array);

        auto clone = boost::dynamic_pointer_cast<IPattern>(p->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetPatternType(), k.type);
        EXPECT_NE(clone->GetID(), p->GetID());
        EXPECT_EQ(clone->GetParentID(), -1);
        EXPECT_EQ(clone->GetLayerName(), "");
        EXPECT_EQ(clone->GetColorIndex(), -1);
        // The clone has a list object of its own, but the entry in it equals the original's. That
        // is why the clone still reports the same controlling array.
        ASSERT_EQ(clone->GetPatRelationList()->GetCount(), 1);
        EXPECT_NE(clone->GetPatRelationList(), p->GetPatRelationList());
        EXPECT_EQ(clone->GetPatRelationList()->GetPatRelationByIndex(0),
                  p->GetPatRelationList()->GetPatRelationByIndex(0));
        EXPECT_EQ(clone->IsControlPat(), array);
        ExpectSameGeometry(*p, *clone, 1e-12);

        // The copy constructor keeps the identity and shares the relation list.
        IDataPtr copy;
        // A copy constructor is not virtual, so each class has to be named. The default case
        // stands for the triangle; a kind added without a case would land there, and the reference
        // cast would throw std::bad_cast.
        switch (k.type) {
        case PATTERN_ARC: copy = boost::make_shared<ArcPattern>(dynamic_cast<ArcPattern&>(*p)); break;
        case PATTERN_CIRCLE: copy = boost::make_shared<CirclePattern>(dynamic_cast<CirclePattern&>(*p)); break;
        case PATTERN_DOUBLED: copy = boost::make_shared<DoubleDPattern>(dynamic_cast<DoubleDPattern&>(*p)); break;
        case PATTERN_ELLIPSE: copy = boost::make_shared<EllipsePattern>(dynamic_cast<EllipsePattern&>(*p)); break;
        case PATTERN_OBROUND: copy = boost::make_shared<OBroundPattern>(dynamic_cast<OBroundPattern&>(*p)); break;
        case PATTERN_RECT: copy = boost::make_shared<RectPattern>(dynamic_cast<RectPattern&>(*p)); break;
        case PATTERN_RCRECT:
            copy = boost::make_shared<RoundCornerPattern>(dynamic_cast<RoundCornerPattern&>(*p));
            break;
        case PATTERN_RADSLOT: copy = boost::make_shared<RadSlotPattern>(dynamic_cast<RadSlotPattern&>(*p)); break;
        case PATTERN_SINGLED: copy = boost::make_shared<SingleDPattern>(dynamic_cast<SingleDPattern&>(*p)); break;
        default: copy = boost::make_shared<TrianglePattern>(dynamic_cast<TrianglePattern&>(*p)); break;
        }
        auto copied = boost::dynamic_pointer_cast<IPattern>(copy);
        EXPECT_EQ(copied->GetID(), p->GetID());
        EXPECT_EQ(copied->GetLayerName(), "marking");
        EXPECT_EQ(copied->GetPatRelationList(), p->GetPatRelationList());
        // Compares raw bytes, so even a difference in the last bit of a double fails.
        EXPECT_EQ(StoredFields(*copied), StoredFields(*p));

        // UpdateFrom takes the geometry only.
        IPatternPtr other = k.other();
        // Identity and relation list are noted before the update. Comparing the list pointers
        // afterwards shows that the same list object stayed in place, not merely an equal one.
        int64_t const id = p->GetID();
        PatternRelationListPtr const relations = p->GetPatRelationList();
        p->UpdateFrom(other);
        ExpectSameGeometry(*other, *p, 0);
        EXPECT_EQ(p->GetID(), id);
        EXPECT_EQ(p->GetPatRelationList(), relations);
        EXPECT_EQ(p->GetLayerName(), "marking");
        EXPECT_EQ(p->GetColorIndex(), 3);

        // A pattern of another class changes nothing and answers 0.
        std::vector<unsigned char> const before = StoredFields(*p);
        // The line gets the pattern's own base point and base vector, so a comparison that looked
        // only at these would wrongly call the two alike. Only the class tells them apart.
        IPatternPtr line = boost::make_shared<LinePattern>(p->GetBasePoint(), p->GetBaseVector());
        p->UpdateFrom(line);
        p->UpdateFrom(IPatternPtr());
        EXPECT_EQ(p->IsDuplicate(line), 0);
        EXPECT_EQ(p->IsSameShape(line), 0);
        EXPECT_EQ(StoredFields(*p), before);
    }
}

// One visitor receives all the patterns, so its record shows both which visit method each class
// reached and in what order.
TEST(ShapeConventions, AcceptReachesTheOwnVisit)
{
    auto visitor = boost::make_shared<RecordingVisitor>();
    std::vector<IPatternPtr> patterns;
    for (Kind const& k : Kinds()) {
        patterns.push_back(k.make());
        // The size is read after the push, so the answers expected run 41, 42 up to 50. A
        // different number per visit shows that Accept hands back the visitor's own result rather
        // than a constant.
        EXPECT_EQ(patterns.back()->Accept(visitor), static_cast<int>(patterns.size()) + 40);
    }
    EXPECT_EQ(visitor->visits, (std::vector<std::string>{"Arc", "Circle", "DoubleD", "Ellipse", "OBround", "Rect",
                                                         "RoundCorner", "RadSlot", "SingleD", "Triangle"}));
    // Compares addresses: the visitor must have been given the pattern itself, not a copy. The
    // vector keeps the patterns alive, so the recorded pointers still refer to them.
    for (size_t i = 0; i < patterns.size(); ++i)
        EXPECT_EQ(visitor->patterns[i], patterns[i].get());
    EXPECT_EQ(patterns[0]->Accept(IPatternVisitorPtr()), 0);
}

// Tries offsets that would use up a shape, and checks the answer 0 and unchanged bytes.
TEST(ShapeConventions, RefusedOffsetsLeaveEveryFieldAlone)
{
    struct Case {
        const char* name;
        IStdPatternPtr shape;
        // A distance that must already be refused, in the direction that the first argument 1
        // selects.
        double d;
    };
    // Where a width or length is the limit, the distance is half of it, as both sides move. The
    // rectangle's vector (6, 8) is 10 long, and the ratio -0.5 makes it 5 wide, hence 2.5. The
    // second obround is shorter than it is wide, 4 by 10, so there the length sets the limit at 2.
    const Case cases[] = {
        {"circle at its radius", boost::make_shared<CirclePattern>(Point2D(1, 2), 5), 5},
        {"double-D at its flat", boost::make_shared<DoubleDPattern>(Point2D(1, 2), 10, 6, 0.7), 6},
        {"ellipse at its width", boost::make_shared<EllipsePattern>(Point2D(1, 2), 0.7, 20, 10), 5},
        {"obround at its width", boost::make_shared<OBroundPattern>(Point2D(1, 2), 0.7, 20, 10), 5},
        {"obround at its length", boost::make_shared<OBroundPattern>(Point2D(1, 2), 0.7, 4, 10), 2},
        {"rectangle at its width", boost::make_shared<RectPattern>(Point2D(1, 2), Vector2D(6, 8), -0.5), 2.5},
        {"rounded rectangle at its width", boost::make_shared<RoundCornerPattern>(Point2D(1, 2), 20, 10, 2, 0.7), 5},
        {"slot at its width", boost::make_shared<RadSlotPattern>(Point2D(1, 2), 50, 0.5, 2.0, 10), 5},
        {"single-D at its flat", boost::make_shared<SingleDPattern>(Point2D(1, 2), 10, 6, 0.7), 6},
        {"triangle past its base", boost::make_shared<TrianglePattern>(Point2D(1, 2), 0.7, 10, 5), 5.0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One snapshot serves all three calls: they run on the same shape, and a refusal that had
        // altered it would show up in the final comparison.
        std::vector<unsigned char> const before = StoredFields(*c.shape);
        EXPECT_EQ(c.shape->OffsetStdPat(1, c.d), 0);
        EXPECT_EQ(c.shape->OffsetStdPat(1, c.d + 1), 0);
        // Comparisons with NaN are false, so a limit test written as "distance at least the size"
        // would let it through. It has to be turned down explicitly or by a test phrased the other
        // way round.
        EXPECT_EQ(c.shape->OffsetStdPat(0, std::numeric_limits<double>::quiet_NaN()), 0);
        EXPECT_EQ(StoredFields(*c.shape), before);
    }
}

// Checks the read-only type row of each kind, then writes extreme numbers into its other rows. A
// row may ignore or adopt a value; what counts is that base point, base vector and expansion stay
// finite.
TEST(ShapeConventions, TypeRowsAndNoNonFiniteValueFromAnyRow)
{
    // In the order of Kinds(), matched by position.
    const char* names[] = {"Arc",       "Round Hole",        "Double D",    "Ellipse",  "OBround",
                           "Rect Hole", "Round Corner Hole", "Radius Slot", "Single D", "Triangle Hole"};
    int i = 0;
    // 1e308 is itself finite, but doubling or squaring it overflows to infinity, so it catches
    // code that checks only the input and not the result.
    double const bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 0.0, -3.0, 1e308};
    for (Kind const& k : Kinds()) {
        SCOPED_TRACE(k.name);
        IPatternPtr p = k.make();
        DataPropItem const type = p->GetProperty().GetItem(0);
        EXPECT_EQ(type.GetCategoryName(), 11801);
        EXPECT_EQ(type.GetItemName(), 12007);
        // The index advances here, once per kind; a second use in the loop would put the names out
        // of step.
        EXPECT_EQ(type.GetValue().ToText(), names[i++]);
        EXPECT_EQ(type.IsReadOnly(), 1);
        for (int name : RowNames(*p)) {
            // The segment count is a size, not a coordinate: it is not fed the extremes.
            if (name == GeometryText::SegmentCount)
                continue;
            for (double value : bad) {
                // A new pattern for each value, so that a failure belongs to this row and value
                // alone and not to what an earlier one left behind.
                IPatternPtr q = k.make();
                SetRow(*q, name, value);
                SCOPED_TRACE(testing::Message() << "row " << name << " value " << value);
                EXPECT_TRUE(ShapeRules::Finite(q->GetBasePoint()) && ShapeRules::Finite(q->GetBaseVector()));
                LineArc2DListPtr const elems = q->Calculate2DLineArcs();
                for (auto const& e : *elems)
                    EXPECT_TRUE(ShapeRules::Finite(e->GetStartPoint()) && ShapeRules::Finite(e->GetEndPoint()));
            }
        }
    }
}

// Draws random but valid sizes for the nine closed shapes, leaving out the arc, and checks that
// the cached elements join up, run counter-clockwise and enclose the snap points in their box.
TEST(ShapeConventions, RandomClosedShapesAreClosedCounterClockwiseLoops)
{
    // The fixed seed repeats the same draws on every run with a given standard library. Adding or
    // reordering a draw changes all the shapes after it.
    std::mt19937 gen(20240611);
    // Sizes stay clear of zero and the sweep stops short of a full turn either way, so that
    // degenerate shapes do not enter this test.
    std::uniform_real_distribution<double> coord(-500, 500), size(0.5, 200), angle(-MathEx::PI, MathEx::PI), ratio(0.05, 1.0),
        sweep(-2 * MathEx::PI + 0.01, 2 * MathEx::PI - 0.01);
    std::uniform_int_distribution<int> segments(1, 40);
    for (int round = 0; round < 300; ++round) {
        Point2D const c(coord(gen), coord(gen));
        double const l = size(gen), w = size(gen), theta = angle(gen), q = ratio(gen);
        int const n = segments(gen);
        // Gives the rectangle's ratio and the triangle's height both signs over the rounds, so
        // shapes built on the other side of their base must still come out counter-clockwise.
        double const sign = q > 0.5 ? 1 : -1, move = sweep(gen);
        auto ellipse = boost::make_shared<EllipsePattern>(c, theta, l, w);
        ellipse->SetSegCount(n);
        // The factors keep each shape possible. The corner radius stays below half the shorter
        // side: l = 100, w = 40, q = 0.5 gives 10 against 20. The slot's half width is 0.99 * q *
        // l, below its radius l, so the inner arc never shrinks to nothing. The flats of both D
        // shapes lie within the radius.
        std::vector<IPatternPtr> shapes{boost::make_shared<CirclePattern>(c, l),
                                        boost::make_shared<DoubleDPattern>(c, l, l * q, theta), ellipse,
                                        boost::make_shared<OBroundPattern>(c, theta, l, w),
                                        boost::make_shared<RectPattern>(c, ShapeRules::AtAngle(l, theta), sign * q),
                                        boost::make_shared<RoundCornerPattern>(c, l, w, q * std::min(l, w) / 2, theta),
                                        boost::make_shared<RadSlotPattern>(c, l, theta, move, 1.98 * q * l),
                                        boost::make_shared<SingleDPattern>(c, l, l * (1 - q), theta),
                                        boost::make_shared<TrianglePattern>(c, theta, l, sign * w)};
        for (IPatternPtr const& p : shapes) {
            SCOPED_TRACE(testing::Message() << "round " << round << " type " << p->GetPatternType() << " centre "
                                            << c.X() << "," << c.Y() << " l " << l << " w " << w << " theta "
                                            << theta << " ratio " << q << " n " << n);
            // Fills the cache that the element list and the box below are read from, so it has to
            // come first.
            p->UpdateCache();
            LineArc2DList const& elems = *p->GetCacheData()->GetLineArc2DList();
            ASSERT_FALSE(elems.empty());
            for (size_t i = 0; i < elems.size(); ++i) {
                Point2D const end = elems[i]->GetEndPoint();
                // The modulo makes the last element meet the first, so the loop is checked as
                // closed and not just as a connected chain.
                Point2D const next = elems[(i + 1) % elems.size()]->GetStartPoint();
                ASSERT_TRUE(ShapeRules::Finite(end) && ShapeRules::Finite(elems[i]->GetStartPoint()));
                ASSERT_NEAR(end.X(), next.X(), 1e-9) << "joint " << i;
                ASSERT_NEAR(end.Y(), next.Y(), 1e-9) << "joint " << i;
            }
            EXPECT_GT(ElementsArea(elems), 0);
            // Only the box check is skipped; joints and direction have been tested by now. Points
            // spaced evenly round an ellipse can hit all four axis ends only if their count
            // divides by 4, as 8 does and 6 does not, and otherwise the box of the segments may
            // fall short of them.
            if (p->GetPatternType() == PATTERN_ELLIPSE && n % 4 != 0)
                continue;
            Rect2D const box = p->GetCacheData()->GetRect();
            Point2DList snaps;
            p->GetSnapPoints(snaps);
            // The slot's first snap point is the centre of its arc, off the shape.
            if (p->GetPatternType() == PATTERN_RADSLOT)
                snaps.erase(snaps.begin());
            // Snap points may lie exactly on the edge of the box, so the slack only absorbs
            // rounding.
            for (Point2D const& s : snaps) {
                EXPECT_GE(s.X(), box.GetXMin() - 1e-9);
                EXPECT_LE(s.X(), box.GetXMax() + 1e-9);
                EXPECT_GE(s.Y(), box.GetYMin() - 1e-9);
                EXPECT_LE(s.Y(), box.GetYMax() + 1e-9);
            }
        }
    }
}

// Sets the main size once through the setter and once through the property row, and expects the
// same base vector from both.
TEST(ShapeConventions, ZeroSizedShapesTakeTheDirectionOneZero)
{
    // A main size set on a zero-length base vector lays it along +x; a width on a zero main
    // size has nothing to be a ratio of and is ignored.
    struct Case {
        const char* name;
        std::function<IPatternPtr()> make;
        std::function<void(IPattern&, double)> setSize;
        // The property row that stands for the same size as `setSize`.
        int row;
        // Empty for the circle, which has no separate width.
        std::function<void(IPattern&, double)> setWidth;
    };
    // The main size is 0 in each, so the base vector is (0, 0) and cannot hold the angle 0.7. That
    // is why a later size of 7 gives (7, 0) and not about (5.35, 4.51).
    auto circle = [] { return boost::make_shared<CirclePattern>(Point2D(1, 2), 0); };
    auto doubleD = [] { return boost::make_shared<DoubleDPattern>(Point2D(1, 2), 0, 3, 0.7); };
    auto ellipse = [] { return boost::make_shared<EllipsePattern>(Point2D(1, 2), 0.7, 0, 10); };
    auto obround = [] { return boost::make_shared<OBroundPattern>(Point2D(1, 2), 0.7, 0, 10); };
    const Case cases[] = {
        {"circle radius", circle, [](IPattern& p, double v) { dynamic_cast<CirclePattern&>(p).SetRadius(v); },
         GeometryText::Radius, nullptr},
        {"double-D radius", doubleD, [](IPattern& p, double v) { dynamic_cast<DoubleDPattern&>(p).SetRadius(v); },
         GeometryText::Radius, [](IPattern& p, double v) { dynamic_cast<DoubleDPattern&>(p).SetWidth(v); }},
        {"ellipse length", ellipse, [](IPattern& p, double v) { dynamic_cast<EllipsePattern&>(p).SetLength(v); },
         GeometryText::Length, [](IPattern& p, double v) { dynamic_cast<EllipsePattern&>(p).SetWidth(v); }},
        {"obround length", obround, [](IPattern& p, double v) { dynamic_cast<OBroundPattern&>(p).SetLength(v); },
         GeometryText::Length, [](IPattern& p, double v) { dynamic_cast<OBroundPattern&>(p).SetWidth(v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternPtr bySetter = c.make();
        ExpectPoint(bySetter->GetBaseVector(), Point2D(0, 0), 0);
        c.setSize(*bySetter, 7);
        ExpectPoint(bySetter->GetBaseVector(), Point2D(7, 0), 0);
        ExpectPoint(bySetter->GetBasePoint(), Point2D(1, 2), 0);

        IPatternPtr byRow = c.make();
        SetRow(*byRow, c.row, 7);
        ExpectPoint(byRow->GetBaseVector(), Point2D(7, 0), 0);

        // Calling an empty std::function throws, so the circle has to be passed over here.
        if (c.setWidth) {
            // A fresh pattern that still has main size 0. Storing 8 as a ratio of it would mean
            // dividing by zero, so the setter and the row must both leave every byte as it was.
            IPatternPtr flat = c.make();
            std::vector<unsigned char> const before = StoredFields(*flat);
            c.setWidth(*flat, 8);
            SetRow(*flat, GeometryText::Width, 8);
            EXPECT_EQ(StoredFields(*flat), before);
        }
        // Expands the shape that has just grown from zero, to show that no NaN or infinity from
        // its former state survives in the outline.
        LineArc2DListPtr const elems = bySetter->Calculate2DLineArcs();
        for (auto const& e : *elems)
            EXPECT_TRUE(ShapeRules::Finite(e->GetStartPoint()) && ShapeRules::Finite(e->GetEndPoint()));
    }
}
