// Same-shape recognition: the pair comparison on a table of shapes (every true answer checked
// by carrying each loop onto the other part), the gravity-ray warnings, the merge of a part
// list, and the merge against the plain reference on seeded assemblies.
#include "SameShapeFixtures.h"
#include "SameShapeReference.h"

#include "part/PartManager.h"
#include "part/SameShapeMatcher.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A quarter turn in radians, the unit in which Placement takes its angle.
constexpr double kQuarter = std::numbers::pi / 2;

// Collects the messages raised while an instance is in scope, so that a test can look for one by
// its text or check that none came. Tests that expect no particular message use it to keep the
// output quiet.
class CapturedWarnings {
public:
    CapturedWarnings() { m_sink->SetEchoToStderr(false); }
    // Looks for the text anywhere within a message, so a message with more words around the code
    // still counts.
    bool Saw(std::string const& code) const
    {
        for (MessageRequest const& m : m_sink->Messages()) {
            if (m.text.find(code) != std::string::npos)
                return true;
        }
        return false;
    }
    size_t Count() const { return m_sink->Messages().size(); }

private:
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    // Must stay below m_sink: members are built in declaration order, and the scope is handed the
    // sink. On destruction the scope goes first, while the sink still exists.
    ScopedMessageSink m_scope{m_sink};
};

// The outer loop comes first and the inner loops follow it. The rectangle falls onto itself under
// a half turn about (20, 10), which takes (x, y) to (40 - x, 20 - y), so two matrices carry the
// bare outline and the inner loops may rule one out.
ShapeForm Rect40x20(std::vector<LoopForm> inner = {})
{
    ShapeForm s{LoopForm::Rect(0, 0, 40, 20)};
    s.insert(s.end(), inner.begin(), inner.end());
    return s;
}

// An outer loop without symmetry: one outer matrix.
ShapeForm Pentagon(std::vector<LoopForm> inner = {})
{
    ShapeForm s{LoopForm::Poly({Point2D(0, 0), Point2D(50, 0), Point2D(60, 30), Point2D(20, 45), Point2D(-5, 25)})};
    s.insert(s.end(), inner.begin(), inner.end());
    return s;
}

// A circle about the origin falls onto itself at any angle, so the outline alone fixes no turn; an
// off-centre inner loop has to.
ShapeForm Disc(std::vector<LoopForm> inner = {})
{
    ShapeForm s{LoopForm::Round(Point2D(0, 0), 30)};
    s.insert(s.end(), inner.begin(), inner.end());
    return s;
}

// A 4 by 3 rectangle centred on (x, y): Hole(6, 5) spans 4 to 8 across and 3.5 to 6.5 up. The
// unequal sides make a quarter turn visible, since the turned hole is 3 wide and 4 high.
LoopForm Hole(double x, double y) { return LoopForm::Rect(x - 2, y - 1.5, 4, 3); }

} // namespace

TEST(SameShape, PairTable)
{
    Placement const turned{kQuarter, 300, -40};
    // An angle that is no multiple of a quarter turn, so that sides parallel to the axes in the
    // form are oblique in the placed part.
    Placement const odd{0.7, -120, 55};
    struct Row {
        const char* name;
        ShapeForm a;
        ShapeForm b;
        // The placement of b alone; a gets the same fixed placement in each row.
        Placement at;
        bool same;
    };
    // The half turn takes a hole at (6, 5) to (34, 15), so that row answers yes, while (34, 5) is
    // reached only by a mirror, which is not accepted. On the disc a quarter turn does bring the
    // centre (12, 4) to (-4, 12), but the hole there is not turned with it, so the answer is no.
    std::vector<Row> const rows = {
        {"rectangle turned 90 degrees and moved", Rect40x20(), Rect40x20(), turned, true},
        {"hole carried by the half turn", Rect40x20({Hole(6, 5)}), Rect40x20({Hole(34, 15)}), turned, true},
        {"hole only a mirror carries", Rect40x20({Hole(6, 5)}), Rect40x20({Hole(34, 5)}), turned, false},
        {"round hole only a mirror carries", Rect40x20({LoopForm::Round(Point2D(6, 5), 2)}),
         Rect40x20({LoopForm::Round(Point2D(34, 5), 2)}), turned, false},
        {"disc with an off-centre hole, turned", Disc({Hole(12, 4)}), Disc({Hole(12, 4)}), odd, true},
        {"disc with the hole elsewhere on the same radius", Disc({Hole(12, 4)}), Disc({Hole(-4, 12)}), odd, false},
        {"disc with a concentric hole", Disc({LoopForm::Round(Point2D(0, 0), 10)}),
         Disc({LoopForm::Round(Point2D(0, 0), 10)}), odd, true},
        {"disc with concentric holes of other radii", Disc({LoopForm::Round(Point2D(0, 0), 10)}),
         Disc({LoopForm::Round(Point2D(0, 0), 11)}), odd, false},
        {"oblong hole with round ends on a disc", Disc({LoopForm::Oblong(Point2D(5, 5), Point2D(15, 8), 2)}),
         Disc({LoopForm::Oblong(Point2D(5, 5), Point2D(15, 8), 2)}), odd, true},
        {"two holes against one", Pentagon({Hole(10, 10), Hole(30, 10)}), Pentagon({Hole(10, 10)}), turned, false},
        {"open inner path", Pentagon({LoopForm::Path({Point2D(10, 20), Point2D(20, 30), Point2D(30, 22)})}),
         Pentagon({LoopForm::Path({Point2D(10, 20), Point2D(20, 30), Point2D(30, 22)})}), odd, true},
        {"open inner path run the other way", Pentagon({LoopForm::Path({Point2D(10, 20), Point2D(20, 30), Point2D(30, 22)})}),
         Pentagon({LoopForm::Path({Point2D(30, 22), Point2D(20, 30), Point2D(10, 20)})}), odd, false},
        {"open path and closed hole on a disc", Disc({Hole(-10, 5), LoopForm::Path({Point2D(5, -10), Point2D(15, -5)})}),
         Disc({Hole(-10, 5), LoopForm::Path({Point2D(5, -10), Point2D(15, -5)})}), turned, true},
        // As the comparison is defined, one hole of b may partner both of a's.
        {"doubled hole against two different holes", Pentagon({Hole(10, 10), Hole(10, 10)}),
         Pentagon({Hole(10, 10), LoopForm::Round(Point2D(35, 20), 3)}), turned, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        CapturedWarnings warnings;
        // Moving a as well means that a right matrix must undo a's placement before it applies
        // b's. For a pentagon placed with "turned" the resulting turn is a quarter turn less 0.2
        // radians.
        PartCadDataPtr const a = PlaceShape(row.a, Placement{0.2, 10, 10});
        PartCadDataPtr const b = PlaceShape(row.b, row.at);
        // Filled with nines, which no placement here would give, so that a write to the matrix
        // shows up when the answer is no. On that answer the caller's matrix must stay as it was.
        Matrix2D out(9, 9, 9, 9, 9, 9, 9, 9, 9);
        Matrix2D const untouched = out;
        bool const same = PartManager::TwoParts_sameShape(a.get(), b.get(), out);
        EXPECT_EQ(same, row.same);
        if (same)
            EXPECT_TRUE(CarriesEveryLoop(*a, *b, out));
        else
            EXPECT_TRUE(out.EqualTo(untouched));
        Matrix2D reference;
        // The plain reference must give the expected answer too, so a wrong expectation in the
        // table is not mistaken for a fault of the matcher.
        EXPECT_EQ(ReferenceSameShape{}.TwoParts(*a, *b, reference), row.same);
        // Carrying the loops is not enough here: where symmetry allows two matrices, as for the
        // bare rectangle, both implementations must settle on the same one.
        if (same) {
            EXPECT_TRUE(reference.EqualTo(out));
        }
    }
}

TEST(SameShape, MatrixCarriesTheCorners)
{
    PartCadDataPtr const a = PlaceShape(Rect40x20());
    PartCadDataPtr const b = PlaceShape(Rect40x20(), Placement{kQuarter, 100, 50});
    Matrix2D m;
    // The matrix is used below only after a yes, hence the assertion that ends the test.
    ASSERT_TRUE(PartManager::TwoParts_sameShape(a.get(), b.get(), m));
    // Either the quarter turn or its half-turn twin; every corner lands on a corner of b.
    std::vector<Point2D> const cornersB = {Point2D(100, 50), Point2D(100, 90), Point2D(80, 90), Point2D(80, 50)};
    for (Point2D corner : {Point2D(0, 0), Point2D(40, 0), Point2D(40, 20), Point2D(0, 20)}) {
        // The loop variable is a copy, so it can be transformed in place. The quarter turn takes
        // (40, 0) to (100, 90); its half-turn twin takes it to (80, 50), which is also in the
        // list.
        corner *= m;
        EXPECT_TRUE(std::any_of(cornersB.begin(), cornersB.end(), [&](Point2D const& c) { return c.IsEqual(corner, 1e-6); }))
            << corner.X() << ", " << corner.Y();
    }
}

// A closed inner loop that gives no polygon (a line out and back) leaves its part without a
// centre for the rays: the comparison answers no, with the warning, and reads nothing missing.
TEST(SameShape, LoopWithoutPolygonAnswersNo)
{
    // Builds a square part with one ordinary hole, then adds the flat loop to the finished loop
    // list. The line lies inside the square and clear of the hole, and its ends go through the
    // same placement as the rest.
    auto withLineOutAndBack = [](Placement const& at) {
        PartCadDataPtr const cad = PlaceShape({LoopForm::Rect(0, 0, 40, 40), Hole(30, 30)}, at);
        PatternLoopListPtr const loops = cad->GetPatternLoopList();
        Point2D const from = at.Apply(Point2D(10, 10)), to = at.Apply(Point2D(20, 10));
        loops->push_back(LoopOf({Line(from, to), Line(to, from)}));
        // The loop list was changed after the part was built, so its cached data and boundary
        // index are renewed, and the part then takes its pattern list from the loops, which brings
        // in the two added lines.
        PatternLoopProcessor::UpdateCacheEx(loops);
        loops->UpdateBoundaryLoop();
        cad->SetPatternList(loops->GetPatList());
        return cad;
    };
    PartCadDataPtr const a = withLineOutAndBack(Placement{});
    PartCadDataPtr const b = withLineOutAndBack(Placement{kQuarter, 5, 5});
    // The loop has to count as closed; taken for an open path, it would not exercise the case this
    // test is about.
    ASSERT_EQ(a->GetPatternLoopList()->back()->IsOpenPath(1e-4), 0);
    CapturedWarnings warnings;
    Matrix2D out;
    EXPECT_FALSE(PartManager::TwoParts_sameShape(a.get(), b.get(), out));
    EXPECT_TRUE(warnings.Saw("pPoly2DList2->size() is 0 in CalcGravityRayData function!"));
}

TEST(SameShape, GravityRays)
{
    CapturedWarnings warnings;
    // The outline is centred on the origin, so the length and angle of each ray can be read
    // straight from the hole positions.
    PartCadDataPtr const disc = PlaceShape(Disc({Hole(10, 0), Hole(0, 5), LoopForm::Round(Point2D(0, 0), 4),
                                                 LoopForm::Rect(-1, -1, 2, 2)}));
    PartShape const shape(disc.get());
    bool valid = true;
    GravityRayList const rays = SameShapeMatcher::CalcGravityRayData(shape.Outer().get(), &shape.Closed(), &shape.Open(), &valid);
    // The two off-centre holes give one ray each; the concentric circle none, the concentric
    // square two per side; sorted by angle, the shorter first.
    EXPECT_TRUE(valid);
    // Two rays from the off-centre holes and eight from the four sides of the square.
    ASSERT_EQ(rays.size(), 10u);
    for (size_t i = 0; i + 1 < rays.size(); ++i) {
        double const a = MathEx::GetUnsignedAng(rays[i].Direction().Angle(), 1e-9);
        double const b = MathEx::GetUnsignedAng(rays[i + 1].Direction().Angle(), 1e-9);
        // Neighbours either rise in angle by more than 1e-4, or agree within 1e-4 and then stand
        // in order of length.
        EXPECT_TRUE(a < b - 1e-4 || (std::fabs(a - b) < 1e-4 && rays[i].Length() <= rays[i + 1].Length())) << i;
    }
    // This also checks the square: a ray to the middle of its right side, of length 1 at angle 0,
    // would have sorted ahead of the 10.
    EXPECT_NEAR(rays.front().Length(), 10, 1e-9); // the hole at angle 0
    EXPECT_NEAR(rays[1].Length(), std::sqrt(2.0), 1e-9); // a corner of the square, at 45 degrees
    // Has to come before the next call, which raises a warning into the same sink.
    EXPECT_EQ(warnings.Count(), 0u);

    // With neither list of inner loops there is nothing to draw rays to, and the call reports
    // that.
    SameShapeMatcher::CalcGravityRayData(shape.Outer().get(), nullptr, nullptr, &valid);
    EXPECT_TRUE(warnings.Saw("A part needs closed or open inner loops in CalcGravityRayData function!"));
}

TEST(SameShape, MergeKeepsTheFirstOfEachShape)
{
    std::vector<ShapeForm> const shapes = {Pentagon({Hole(10, 10)}), Rect40x20(), Pentagon({Hole(10, 10)}), Disc(),
                                           Pentagon({Hole(10, 10)})};
    PartList parts;
    // Each part is placed differently, part 2 for instance turned by 0.8 and moved by (200, -100),
    // so duplicates are found by shape and not by position.
    for (size_t i = 0; i < shapes.size(); ++i)
        parts.push_back(PartOf(PlaceShape(shapes[i], Placement{0.4 * static_cast<double>(i), 100.0 * i, -50.0 * i})));
    std::map<int64_t, std::vector<Matrix2D>> matrices;
    PartListPtr const kept = PartManager::MergeCadData_of_sameShapePart(&parts, matrices);
    ASSERT_EQ(kept->size(), 3u);
    // The kept list holds the given parts themselves, in their input order: indices 0, 1 and 3.
    EXPECT_EQ((*kept)[0], parts[0]);
    EXPECT_EQ((*kept)[1], parts[1]);
    EXPECT_EQ((*kept)[2], parts[3]);
    // Only a kept part that absorbed duplicates has an entry; the rectangle and the disc have
    // none.
    ASSERT_EQ(matrices.size(), 1u);
    // One matrix for each absorbed part, in input order, leading from the kept part to the
    // duplicate: the first for part 2, the second for part 4.
    std::vector<Matrix2D> const& placed = matrices[parts[0]->GetID()];
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(CarriesEveryLoop(*parts[0]->GetCadData(), *parts[2]->GetCadData(), placed[0]));
    EXPECT_TRUE(CarriesEveryLoop(*parts[0]->GetCadData(), *parts[4]->GetCadData(), placed[1]));

    // A list of one has nothing to compare and comes back with its part and no matrices.
    PartList one{parts[1]};
    std::map<int64_t, std::vector<Matrix2D>> none;
    PartListPtr const single = PartManager::MergeCadData_of_sameShapePart(&one, none);
    ASSERT_EQ(single->size(), 1u);
    EXPECT_EQ(single->front(), parts[1]);
    EXPECT_TRUE(none.empty());
}

// The first kept part that matches takes the duplicate, even where a later kept part matches
// it as well: the part with the doubled hole matches the last part too (its one hole partners
// both), but the first part came first.
TEST(SameShape, FirstKeptPartWins)
{
    PartList parts{PartOf(PlaceShape(Pentagon({Hole(10, 10), LoopForm::Round(Point2D(35, 20), 3)}))),
                   PartOf(PlaceShape(Pentagon({Hole(10, 10), Hole(10, 10)}))),
                   PartOf(PlaceShape(Pentagon({Hole(10, 10), LoopForm::Round(Point2D(35, 20), 3)}), Placement{1, 7, 7}))};
    Matrix2D m;
    // Establishes that the second part could take the third as well; without this the test would
    // not show that order decides.
    ASSERT_TRUE(PartManager::TwoParts_sameShape(parts[1]->GetCadData().get(), parts[2]->GetCadData().get(), m));
    std::map<int64_t, std::vector<Matrix2D>> matrices;
    PartListPtr const kept = PartManager::MergeCadData_of_sameShapePart(&parts, matrices);
    // The second part is not merged into the first, because the first part's round hole has no
    // partner in it. This depends on the kept part being the first argument of the comparison,
    // which is not symmetric.
    ASSERT_EQ(kept->size(), 2u);
    ASSERT_EQ(matrices.size(), 1u);
    EXPECT_EQ(matrices.begin()->first, parts[0]->GetID());
}

TEST(SameShape, FastMergeEqualsReference)
{
    CapturedWarnings warnings;
    // Fixed seeds, so a failing assembly can be built again.
    for (std::uint64_t seed : {11u, 12u, 13u, 14u, 15u}) {
        SCOPED_TRACE(seed);
        std::vector<int> shapeOf;
        PartList const parts = RandomAssembly(seed, 6, 5, seed == 15u ? 20 : 12, &shapeOf);
        std::map<int64_t, std::vector<Matrix2D>> fast, plain;
        PartListPtr const kept = PartManager::MergeCadData_of_sameShapePart(&parts, fast);
        PartListPtr const expected = ReferenceSameShape{}.Merge(parts, plain);
        ASSERT_EQ(*kept, *expected);
        ASSERT_EQ(fast.size(), plain.size());
        // Equal sizes were checked first. An id absent from the fast result would get an empty
        // list from the lookup and fail the length check.
        for (auto const& [id, list] : plain) {
            ASSERT_EQ(fast[id].size(), list.size());
            for (size_t i = 0; i < list.size(); ++i)
                EXPECT_TRUE(fast[id][i].EqualTo(list[i]));
        }
        // The copies of one shape are one part here, and each matrix places its copy, in the
        // order of the copies.
        ASSERT_EQ(kept->size(), 6u);
        for (PartPtr const& keptPart : *kept) {
            size_t const at = static_cast<size_t>(std::find(parts.begin(), parts.end(), keptPart) - parts.begin());
            std::vector<Matrix2D> const& list = fast[keptPart->GetID()];
            size_t k = 0;
            // Starts behind the kept part, as it is the first of its shape and its copies can only
            // follow.
            for (size_t i = at + 1; i < parts.size(); ++i) {
                if (shapeOf[i] != shapeOf[at])
                    continue;
                // Ends the test before a read past the list when there are fewer matrices than
                // copies.
                ASSERT_LT(k, list.size());
                EXPECT_TRUE(CarriesEveryLoop(*keptPart->GetCadData(), *parts[i]->GetCadData(), list[k]));
                ++k;
            }
            // Catches the opposite case, matrices left over after the last copy.
            EXPECT_EQ(k, list.size());
        }
    }
}
