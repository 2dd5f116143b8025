// The drawing actions that stay current or make several pieces: arcs by three points,
// chains of lines, and rectangles and rounded rectangles drawn as separate lines and arcs.
// Each check reads the part's pattern list, the undo list, the loops and the prompt.
#include "ShapeActionFixture.h"

#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/DrawArcPatternBy3PtsAction.h"
#include "geometryfeature/editor/DrawExplodedRectPatternAction.h"
#include "geometryfeature/editor/DrawExplodedRoundCornerPatternAction.h"
#include "geometryfeature/editor/DrawMultiLinePatternAction.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "support/PartSnapshot.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Pieces are addressed by their offset from baseCount, so the patterns the part holds beforehand
// do not shift the indices. A test that draws in a loop has to move baseCount to the current list
// size before each drawing, or AddedArc(0) would still give the piece of the first pass.
class ContinuousDrawingTest : public ShapeActionTest {
protected:
    // The cast gives null for a piece of another type. Callers therefore check the number of added
    // pieces first and then the pointer before using it.
    boost::shared_ptr<ArcPattern> AddedArc(size_t i) const
    {
        return boost::dynamic_pointer_cast<ArcPattern>((*part.patterns)[baseCount + i]);
    }
    boost::shared_ptr<LinePattern> AddedLine(size_t i) const
    {
        return boost::dynamic_pointer_cast<LinePattern>((*part.patterns)[baseCount + i]);
    }
    // Start and end are compared separately, so a line over the same points in the other direction
    // fails. The order of drawing is part of what is checked.
    void ExpectLine(size_t i, Point2D const& from, Point2D const& to, double tol = 1e-12) const
    {
        auto line = AddedLine(i);
        // A fatal assertion in a void helper leaves the helper alone; the calling test goes on
        // with its next statement.
        ASSERT_TRUE(line) << "piece " << i << " is no line";
        EXPECT_NEAR(line->GetStartPoint().X(), from.X(), tol) << "piece " << i;
        EXPECT_NEAR(line->GetStartPoint().Y(), from.Y(), tol) << "piece " << i;
        EXPECT_NEAR(line->GetEndPoint().X(), to.X(), tol) << "piece " << i;
        EXPECT_NEAR(line->GetEndPoint().Y(), to.Y(), tol) << "piece " << i;
    }
    // The selection action is current with exactly the added patterns selected, in order.
    void ExpectAddedSelected() const
    {
        auto select = Current<SelectPatternAction>();
        ASSERT_TRUE(select) << "selection is not current";
        // The sizes have to agree before the loop below indexes the selection with positions
        // counted from the added patterns.
        ASSERT_EQ(select->GetSelectPats()->size(), Added());
        for (size_t i = 0; i < Added(); ++i)
            EXPECT_EQ((*select->GetSelectPats())[i], (*part.patterns)[baseCount + i]);
    }
};

TEST_F(ContinuousDrawingTest, ArcByThreePointsInBothOrders)
{
    struct Case {
        const char* name;
        Point2D a, b, c;
        double start, sweep;
    };
    // Centre (50, 50), radius 10.
    for (Case const& k : std::vector<Case>{{"counter-clockwise", {60, 50}, {50, 60}, {40, 50}, 0, M_PI},
             {"clockwise", {40, 50}, {50, 60}, {60, 50}, M_PI, -M_PI}}) {
        SCOPED_TRACE(k.name);
        size_t const before = UndoCount();
        // The arc of the previous pass stays in the part. Counting from the present size makes
        // AddedArc(0) the arc of this pass.
        baseCount = part.patterns->size();
        editor->SetDrawAction(DRAW_ARC_BY_3PTS);
        EXPECT_EQ(Prompt(), 12340);
        Drive(*editor, {Down(k.a.X(), k.a.Y())});
        EXPECT_EQ(Prompt(), 12341);
        // The pointer rests one unit beside the point before it clicks. An arc through the hovered
        // (50, 59) would not have radius 10, so the checks below show that the clicked position
        // counts.
        Drive(*editor, {Move(k.b.X(), k.b.Y() - 1), Down(k.b.X(), k.b.Y())});
        EXPECT_EQ(Prompt(), 12342);
        Drive(*editor, {Move(k.c.X(), k.c.Y() + 1), Down(k.c.X(), k.c.Y())});
        // The prompt is back at the one for a first point, as the action waits for the next arc
        // without being chosen again.
        EXPECT_EQ(Prompt(), 12340);
        ASSERT_EQ(Added(), 1u);
        EXPECT_EQ(UndoCount(), before + 1);
        auto arc = AddedArc(0);
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->GetBasePoint().X(), 50, 1e-9);
        EXPECT_NEAR(arc->GetBasePoint().Y(), 50, 1e-9);
        EXPECT_NEAR(arc->GetRadius(), 10, 1e-9);
        // Cosine and sine are compared instead of the angle itself, so start angles a full turn
        // apart count as equal, such as pi and -pi for the clockwise case.
        EXPECT_NEAR(std::cos(arc->GetStartAngle()), std::cos(k.start), 1e-9);
        EXPECT_NEAR(std::sin(arc->GetStartAngle()), std::sin(k.start), 1e-9);
        // The sweep is compared with its sign, which carries the direction: pi from (60, 50) over
        // the top to (40, 50), and -pi for the way back.
        EXPECT_NEAR(arc->GetMoveAngle(), k.sweep, 1e-9);
        auto action = Current<DrawArcPatternBy3PtsAction>();
        ASSERT_TRUE(action) << "the action stays current";
        // The step still reads 3 after the arc is made although the prompt has already gone back;
        // it starts over with the next first click.
        EXPECT_EQ(action->GetDrawStep(), 3);
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    }
}

TEST_F(ContinuousDrawingTest, ArcCollinearThirdPointIsIgnoredAndANewArcFollows)
{
    editor->SetDrawAction(DRAW_ARC_BY_3PTS);
    auto action = Current<DrawArcPatternBy3PtsAction>();
    ASSERT_TRUE(action);
    // The three points lie on y = 50, so no circle passes through them.
    Drive(*editor, {Down(30, 50), Down(40, 50), Move(60, 50)});
    EXPECT_TRUE(PreviewPoints(*action, *viewPort, Point2D(50, 50), 30).empty()) << "a degenerate arc shows nothing";
    double x = 60, y = 50;
    // Called directly and not through Drive, because the return value is needed: 0 stands for a
    // refused click. The two points given before must survive the refusal.
    EXPECT_EQ(action->LButtonDown(x, y), 0);
    EXPECT_EQ(action->GetDrawStep(), 2);
    EXPECT_EQ(Prompt(), 12342);
    EXPECT_EQ(Added(), 0u);
    // The arc runs from (30, 50) through (40, 50) to (50, 60), which shows that the refused (60,
    // 50) was not kept.
    Drive(*editor, {Down(50, 60)});
    ASSERT_EQ(Added(), 1u) << "a click off the line completes the arc";
    EXPECT_NEAR(AddedArc(0)->GetStartPoint().X(), 30, 1e-9);
    EXPECT_NEAR(AddedArc(0)->GetEndPoint().Y(), 60, 1e-9);

    // A new arc; the one made is not selected, and a second point on the first blocks it.
    Drive(*editor, {Down(20, 40), Down(20, 40), Down(30, 30), Down(10, 35)});
    // The second click on (20, 40) was accepted as second point, which brings the step to 2. With
    // two equal points no third one gives a circle, so (30, 30) and (10, 35) are both refused and
    // the count stays at 1.
    EXPECT_EQ(Added(), 1u);
    EXPECT_EQ(action->GetDrawStep(), 2);
    EXPECT_EQ(Current<DrawArcPatternBy3PtsAction>(), action);
    Drive(*editor, {Key(27)});
    EXPECT_TRUE(Current<SelectPatternAction>());
    EXPECT_TRUE(Current<SelectPatternAction>()->GetSelectPats()->empty());
    EXPECT_EQ(Added(), 1u);
}

TEST_F(ContinuousDrawingTest, MultiLineChainsSegmentsIntoOneOpenLoop)
{
    size_t const before = UndoCount();
    editor->SetDrawAction(DRAW_MULTILINE);
    EXPECT_EQ(editor->GetActionObject()->GetActionType(), DRAW_MULTILINE);
    EXPECT_EQ(Prompt(), 12301);
    // Five clicks make four segments, since the first one just sets the start. Uneven values such
    // as 40.3 and 41.7, compared at 1e-12 below, show that the clicked points are taken as they
    // are.
    std::vector<Point2D> const clicks{{10, 40}, {20, 40.3}, {30, 45}, {40, 41.7}, {50, 40}};
    for (Point2D const& c : clicks)
        Drive(*editor, {Move(c.X() + 1, c.Y()), Down(c.X(), c.Y())});
    EXPECT_EQ(Prompt(), 12302);
    ASSERT_EQ(Added(), 4u);
    // Each segment is a command of its own, which lets undo take back a single one further down.
    EXPECT_EQ(UndoCount(), before + 4);
    for (size_t i = 0; i < 4; ++i) {
        ExpectLine(i, clicks[i], clicks[i + 1], 1e-12);
        if (i > 0) {
            // Exact equality on purpose: neighbouring segments must share the very same
            // coordinates, not ones that merely lie within a tolerance.
            EXPECT_EQ(AddedLine(i)->GetStartPoint().X(), AddedLine(i - 1)->GetEndPoint().X());
            EXPECT_EQ(AddedLine(i)->GetStartPoint().Y(), AddedLine(i - 1)->GetEndPoint().Y());
        }
    }
    // The loop is looked up by the first segment but must hold the four of them, so later segments
    // have joined it. It is open because (50, 40) lies far from (10, 40).
    IPatternLoopPtr loop = part.loops->FindLoopByPat(AddedLine(0));
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->GetPatternList()->size(), 4u);
    EXPECT_TRUE(loop->IsOpenPath(0.0001));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    auto action = Current<DrawMultiLinePatternAction>();
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->GetFstInput());
    EXPECT_EQ(action->GetFstInput()->X(), 50);

    // Undo removes the last segment only; the chain goes on from the last click.
    auto last = AddedLine(3);
    // The pointer taken before the undo keeps the removed line alive, so its id can still be
    // looked up afterwards.
    ASSERT_TRUE(UndoNewest());
    EXPECT_EQ(Added(), 3u);
    EXPECT_FALSE(part.patterns->GetPatternFromID(last->GetID()));
    EXPECT_EQ(Current<DrawMultiLinePatternAction>(), action);
    // Undo does not move the chain's start back. The new segment begins at (50, 40), the last
    // click, and not at (40, 41.7), where the remaining third line ends.
    Drive(*editor, {Down(60, 50)});
    ASSERT_EQ(Added(), 4u);
    ExpectLine(3, {50, 40}, {60, 50});

    // A click on the segment's start is refused; Esc drops the unfinished segment.
    double x = 60.00004, y = 50.00004;
    // The click lies 0.00004 from the start on both axes, which still counts as the same point, so
    // no segment of nearly zero length arises.
    EXPECT_EQ(action->LButtonDown(x, y), 0);
    EXPECT_EQ(Added(), 4u);
    Drive(*editor, {Move(70, 60), Key(27)});
    EXPECT_TRUE(Current<SelectPatternAction>());
    EXPECT_EQ(Added(), 4u);
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(ContinuousDrawingTest, ExplodedRectangleInBothCornerOrders)
{
    // The sides are listed in the order of creation, each from its start to its end.
    struct Case {
        Point2D first, second;
        std::vector<std::pair<Point2D, Point2D>> sides;
    };
    // The first two sides leave the first corner, along x and then along y, and the last two end
    // in the second corner. They do not run head to tail, and swapping the corners reverses them:
    // (10, 10) to (20, 10) becomes (20, 15) to (10, 15).
    for (Case const& k : std::vector<Case>{
             {{10, 10}, {20, 15}, {{{10, 10}, {20, 10}}, {{10, 10}, {10, 15}}, {{10, 15}, {20, 15}}, {{20, 10}, {20, 15}}}},
             {{20, 15}, {10, 10}, {{{20, 15}, {10, 15}}, {{20, 15}, {20, 10}}, {{20, 10}, {10, 10}}, {{10, 15}, {10, 10}}}}}) {
        size_t const before = UndoCount();
        baseCount = part.patterns->size();
        editor->SetDrawAction(DRAW_EXPLODED_RECT);
        EXPECT_EQ(Prompt(), 12310);
        Drive(*editor, {Down(k.first.X(), k.first.Y())});
        EXPECT_EQ(Prompt(), 12311);
        Drive(*editor, {Move(30, 30), Down(k.second.X(), k.second.Y())});
        ASSERT_EQ(Added(), 4u);
        EXPECT_EQ(UndoCount(), before + 4);
        for (size_t i = 0; i < 4; ++i)
            ExpectLine(i, k.sides[i].first, k.sides[i].second);
        ExpectAddedSelected();
        IPatternLoopPtr loop = part.loops->FindLoopByPat(AddedLine(0));
        ASSERT_TRUE(loop);
        EXPECT_EQ(loop->GetPatternList()->size(), 4u);
        // The loop has to close by itself although its lines point in mixed directions.
        EXPECT_FALSE(loop->IsOpenPath(0.0001));
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        for (int n = 0; n < 4; ++n)
            ASSERT_TRUE(UndoNewest());
        EXPECT_EQ(Added(), 0u) << "four undo steps take the rectangle away";
    }
}

TEST_F(ContinuousDrawingTest, ExplodedRectangleRefusesAFlatCorner)
{
    editor->SetDrawAction(DRAW_EXPLODED_RECT);
    auto action = Current<DrawExplodedRectPatternAction>();
    ASSERT_TRUE(action);
    Drive(*editor, {Down(10, 10)});
    // The three points give no width, no height and neither of them. A refused click leaves the
    // step at 1, so the next click is still taken as the second corner.
    for (Point2D p : {Point2D(10, 30), Point2D(30, 10), Point2D(10, 10)}) {
        double x = p.X(), y = p.Y();
        EXPECT_EQ(action->LButtonDown(x, y), 0);
    }
    EXPECT_EQ(action->GetDrawStep(), 1);
    EXPECT_EQ(Prompt(), 12311);
    EXPECT_EQ(Added(), 0u);
}

TEST_F(ContinuousDrawingTest, ExplodedRoundCornerPiecesAndRadii)
{
    // The distance from the centre (50, 50) to the radius click (51, 51), which becomes the corner
    // radius.
    double const s = std::sqrt(2.0);
    struct Case {
        const char* name;
        Point2D radiusClick;
        size_t pieces;
        double radius;
    };
    // Centre (50, 50), corner (60, 55): length 20, width 10.
    for (Case const& k : std::vector<Case>{{"radius capped at half the width", {150, 50}, 6, 5},
             {"radius by distance", {51, 51}, 8, s}, {"radius 0: a plain rectangle", {50, 50}, 4, 0}}) {
        SCOPED_TRACE(k.name);
        size_t const before = UndoCount();
        baseCount = part.patterns->size();
        editor->SetDrawAction(DRAW_EXPLODED_ROUNDCORNER);
        EXPECT_EQ(Prompt(), 12350);
        Drive(*editor, {Down(50, 50)});
        EXPECT_EQ(Prompt(), 12351);
        Drive(*editor, {Move(58, 52), Down(60, 55)});
        EXPECT_EQ(Prompt(), 12352);
        Drive(*editor, {Move(52, 52), Down(k.radiusClick.X(), k.radiusClick.Y())});
        ASSERT_EQ(Added(), k.pieces);
        EXPECT_EQ(UndoCount(), before + k.pieces);
        // The arcs come first in the pattern list and the lines after them, so this count is also
        // the index of the first line.
        size_t const arcs = k.radius > 0 ? 4 : 0;
        for (size_t i = 0; i < arcs; ++i) {
            auto arc = AddedArc(i);
            ASSERT_TRUE(arc);
            EXPECT_NEAR(arc->GetRadius(), k.radius, 1e-9);
            EXPECT_NEAR(arc->GetMoveAngle(), M_PI / 2, 1e-12);
        }
        for (size_t i = arcs; i < k.pieces; ++i)
            ASSERT_TRUE(AddedLine(i)) << "piece " << i;
        // The long side at y = 55 is shortened by the radius at both ends and runs from right to
        // left, in keeping with the counter-clockwise loop.
        if (k.pieces == 8)
            ExpectLine(4, {60 - s, 55}, {40 + s, 55}, 1e-9);
        if (k.pieces == 4)
            ExpectLine(0, {60, 55}, {40, 55}, 1e-9);
        ExpectAddedSelected();
        IPatternLoopPtr loop = part.loops->FindLoopByPat((*part.patterns)[baseCount]);
        ASSERT_TRUE(loop);
        EXPECT_EQ(loop->GetPatternList()->size(), k.pieces) << "one loop of all the pieces";
        EXPECT_FALSE(loop->IsOpenPath(0.0001));
        EXPECT_EQ(loop->GetDirection(), DIRECTION_CCW);
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    }
}

TEST_F(ContinuousDrawingTest, ExplodedRoundCornerRefusesAFlatSize)
{
    editor->SetDrawAction(DRAW_EXPLODED_ROUNDCORNER);
    auto action = Current<DrawExplodedRoundCornerPatternAction>();
    ASSERT_TRUE(action);
    Drive(*editor, {Down(50, 50)});
    // The clicked corner is measured from the centre, so an offset of 0.00004 on one axis is
    // already too flat, however long the other side is.
    for (Point2D p : {Point2D(50, 50), Point2D(60, 50.00004), Point2D(50.00004, 60)}) {
        double x = p.X(), y = p.Y();
        EXPECT_EQ(action->LButtonDown(x, y), 0);
    }
    EXPECT_EQ(action->GetDrawStep(), 1);
    EXPECT_EQ(Prompt(), 12351);
    Drive(*editor, {Key(27)});
    EXPECT_TRUE(Current<SelectPatternAction>());
    EXPECT_EQ(Added(), 0u);
}

} // namespace
