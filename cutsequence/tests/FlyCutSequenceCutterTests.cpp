// The path of fly cuts over lattices of rectangular and round holes, built through the check
// of the selected holes and the start corner as the editor builds them: one pierce and one
// un-pierce, every hole edge or circle cut once on the geometry, every move in between and
// every turn beam-off, the turns by gap against the turning radius, the loop between the two
// passes, the start point by corner, the grid direction, a turned grid (against the dump of
// the same grid unturned), and the reviewed golden dumps.
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/FlyCutSequenceCutter.h"
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Matrix2D.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "utility/DebugWarner.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int64_t kSeqID = 41;

std::string Num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < 5e-5 ? 0.0 : v);
    return text;
}

bool IsCutting(const ICutNodePtr& node)
{
    if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(node))
        return line->IsCutPart() == 1;
    if (const auto arc = boost::dynamic_pointer_cast<CutArcNode>(node))
        return arc->IsCutPart() == 1;
    return false;
}

// A beam-off move in short: "move 10", "arc r 5 sweep 1" (in quarter turns, + counter-clockwise).
std::string Token(const ICutNodePtr& node)
{
    if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(node))
        return "move " + Num(line->GetLine()->GetStartPoint().DistanceTo(line->GetLine()->GetEndPoint()));
    if (const auto arc = boost::dynamic_pointer_cast<CutArcNode>(node))
        return "arc r " + Num(arc->GetArc()->GetRadius()) + " sweep " + Num(arc->GetArc()->GetSweepAngle() / (MathEx::PI / 2));
    return "kind " + std::to_string(node->GetCutNodeType());
}

// The groups of beam-off moves between two cutting moves, in order, each as its tokens
// joined by " | " (empty between two cutting moves in a row).
std::vector<std::string> BeamOffGroups(const CutNodeList& nodes)
{
    std::vector<std::string> groups;
    std::string group;
    bool inCut = false;
    for (const ICutNodePtr& node : nodes) {
        const CUTNODE_TYPE type = node->GetCutNodeType();
        if (type != CUTNODE_CUT_LINE && type != CUTNODE_CUT_ARC)
            continue;
        if (IsCutting(node)) {
            if (inCut)
                groups.push_back(group);
            group.clear();
            inCut = true;
        } else if (inCut) {
            group += (group.empty() ? "" : " | ") + Token(node);
        }
    }
    return groups;
}

std::vector<ICutNodePtr> CuttingMoves(const CutNodeList& nodes)
{
    std::vector<ICutNodePtr> cuts;
    for (const ICutNodePtr& node : nodes)
        if (IsCutting(node))
            cuts.push_back(node);
    return cuts;
}

// What every fly cut must be: a path the machine can run with one fly-cut pierce at the
// first cut point and one un-pierce at the sequence's last cut point, every move on the
// geometry, beam-off exactly when it cuts no part, every node the sequence's, and every hole
// edge (rectangles) or hole circle cut exactly once.
void ExpectFlyCut(const CutNodeList& nodes, const FlyCutSequence& seq)
{
    EXPECT_EQ(PathChecker(nodes).Check(), "");
    int pierces = 0, unPierces = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i) + ": " + NodeDump(*nodes[i]));
        EXPECT_EQ(nodes[i]->GetParentID(), seq.GetID());
        if (const auto pierce = boost::dynamic_pointer_cast<DoPierceNode>(nodes[i])) {
            ++pierces;
            EXPECT_EQ(pierce->GetDoPiercePt(), seq.GetFirstCutPt());
            EXPECT_EQ(pierce->GetCutSide(), LOOP_CUT_SIDE_ON);
            EXPECT_EQ(pierce->IsDropHead() * pierce->IsRealPierce() * pierce->IsStartFlyCut(), 1);
        } else if (const auto unPierce = boost::dynamic_pointer_cast<UnPierceNode>(nodes[i])) {
            ++unPierces;
            EXPECT_EQ(unPierce->GetUnPiercePt(), seq.GetLastCutPt());
            EXPECT_EQ(unPierce->IsRaiseHead() * unPierce->IsEndFlyCut(), 1);
        } else if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(nodes[i])) {
            EXPECT_EQ(line->GetLineSide(), LINE_SIDE_ON);
            EXPECT_EQ(line->IsCutLead(), 0);
            EXPECT_EQ(line->IsShutDown() + line->IsCutPart(), 1);
        } else if (const auto arc = boost::dynamic_pointer_cast<CutArcNode>(nodes[i])) {
            EXPECT_EQ(arc->GetArcSide(), ARC_SIDE_ON);
            EXPECT_EQ(arc->IsCutLead(), 0);
            EXPECT_EQ(arc->IsShutDown() + arc->IsCutPart(), 1);
        }
    }
    EXPECT_EQ(pierces, 1);
    EXPECT_EQ(unPierces, 1);

    // Each hole element matched by one cutting move, in either direction.
    std::vector<boost::shared_ptr<ILineArc2D>> elements;
    const FlyCutGrid grid = seq.Build_FlyCutGrid();
    for (const auto& loop : *grid.geomLoops)
        for (const auto& element : *loop->GetLineArc2Ds())
            elements.push_back(element);
    std::vector<int> hits(elements.size(), 0);
    const std::vector<ICutNodePtr> cuts = CuttingMoves(nodes);
    for (const ICutNodePtr& cut : cuts) {
        SCOPED_TRACE(NodeDump(*cut));
        int matched = 0;
        for (size_t e = 0; e < elements.size(); ++e) {
            bool same = false;
            if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(cut)) {
                const Point2D a = line->GetLine()->GetStartPoint(), b = line->GetLine()->GetEndPoint();
                const Point2D c = elements[e]->GetStartPoint(), d = elements[e]->GetEndPoint();
                same = elements[e]->GetType() == LINE_2D && ((a == c && b == d) || (a == d && b == c));
            } else if (const auto arc = boost::dynamic_pointer_cast<CutArcNode>(cut)) {
                const auto hole = boost::dynamic_pointer_cast<Arc2D>(elements[e]);
                same = hole && hole->GetCenterPoint() == arc->GetArc()->GetCenterPoint() &&
                       std::fabs(hole->GetRadius() - arc->GetArc()->GetRadius()) < 1e-4 &&
                       std::fabs(std::fabs(arc->GetArc()->GetSweepAngle()) - 2 * MathEx::PI) < 1e-9;
            }
            if (same) {
                ++hits[e];
                ++matched;
            }
        }
        EXPECT_EQ(matched, 1);
    }
    for (size_t e = 0; e < elements.size(); ++e)
        EXPECT_EQ(hits[e], 1) << "hole element " << e;
}

class FlyCutCutter : public ::testing::Test {
protected:
    // cols x rows holes, pitch apart (centre to centre), the first centred at (30, 30) of the plate.
    static std::vector<IPatternLoopPtr> Rects(int cols, int rows, double w, double h, double pitchX, double pitchY)
    {
        std::vector<IPatternLoopPtr> holes;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const double x = 30 + c * pitchX, y = 30 + r * pitchY;
                holes.push_back(SheetFixture::RectangleLoop(x - w / 2, y - h / 2, x + w / 2, y + h / 2));
            }
        return holes;
    }
    static std::vector<IPatternLoopPtr> Circles(int cols, int rows, double radius, double pitchX, double pitchY)
    {
        std::vector<IPatternLoopPtr> holes;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                holes.push_back(SheetFixture::CircleLoop(Point2D(30 + c * pitchX, 30 + r * pitchY), radius));
        return holes;
    }

    // A plate of 400 x 400 with the holes.
    static PartPtr Plate(std::vector<IPatternLoopPtr> holes)
    {
        holes.insert(holes.begin(), SheetFixture::RectangleLoop(0, 0, 400, 400));
        return SheetFixture::BuildPart("holes", holes);
    }
    // The plate placed at the point, the loop instances of its holes in hole order.
    LoopInstanceListPtr Place(const PartPtr& plate, const Point2D& at, double angle = 0.0)
    {
        const PartPlacementPtr placed = m_sheet.Sheet().Layout().Place(plate, at, angle);
        m_sheet.Sheet().RebuildInstances();
        const LoopInstanceListPtr all = SequenceSheet::LoopsOf(m_sheet.InstanceOf(placed));
        return boost::make_shared<LoopInstanceList>(all->begin() + 1, all->end());
    }
    LoopInstanceListPtr Place(const std::vector<IPatternLoopPtr>& holes, const Point2D& at, double angle = 0.0)
    {
        return Place(Plate(holes), at, angle);
    }

    // The fly cut of the holes as the editor makes it: the holes checked, the start corner
    // from the rule's sheet corner.
    FlyCutSequencePtr Sequence(const LoopInstanceListPtr& holes, double radius, tagRectCorner sheetCorner = RECT_LEFT_BOTTOM,
                               bool vertical = false)
    {
        EXPECT_TRUE(FlyCutSequenceManager::CheckLoopInsts_4_flyCutSeq(nullptr, nullptr, holes));
        const ConfigData config = SeqSheetFixture::StartCorner(sheetCorner);
        const tagRectCorner corner = FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq({}, &config, holes);
        auto seq = boost::make_shared<FlyCutSequence>(holes, corner, vertical, radius);
        seq->SetID(kSeqID);
        return seq;
    }

    static CutNodeListPtr Cut(const FlyCutSequencePtr& seq, const Point2D& start = Point2D(0, 0))
    {
        return FlyCutSequenceCutter(seq).FlyCutSeq2CutNodes(start, boost::make_shared<LoopInstanceList>());
    }

    static std::string Dump(const CutNodeList& nodes, const FlyCutSequencePtr& seq)
    {
        CutSequenceList sequences;
        sequences.push_back(seq);
        return PathDump(nodes, &sequences);
    }

    SeqSheetFixture m_sheet;
};

} // namespace

TEST_F(FlyCutCutter, TwoByTwoRectanglesAgainstTheGoldenDump)
{
    // Holes 10 x 6, 30 and 20 apart: gaps of 20 and 14, wider than 2R = 4.
    const FlyCutSequencePtr seq = Sequence(Place(Rects(2, 2, 10, 6, 30, 20), {500, 400}), 2.0);
    auto via = boost::make_shared<Point2DList>();
    via->push_back(Point2D(400, 0));
    seq->SetTracePts(via);
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    const LoopInstancePtr before = m_sheet.LoopOf(m_sheet.Sheet().Layout().Placements()->front(), 0);
    cutLoops->push_back(before);

    const CutNodeListPtr nodes = FlyCutSequenceCutter(seq).FlyCutSeq2CutNodes(Point2D(0, 0), cutLoops);
    ExpectFlyCut(*nodes, *seq);
    // Pass one: per row out and back, two edges each with one move between; the rows joined
    // by quarter, straight, quarter; the loop on the spot; pass two the same along -S.
    const std::vector<std::string> quarterStraightQuarter = {
        "move 20", "arc r 2 sweep 1 | move 2 | arc r 2 sweep 1", "move 20",
        "arc r 2 sweep -1 | move 10 | arc r 2 sweep -1", "move 20", "arc r 2 sweep 1 | move 2 | arc r 2 sweep 1",
        "move 20", "move 2 | arc r 2 sweep -3 | move 2",
        "move 14", "arc r 2 sweep 1 | move 6 | arc r 2 sweep 1", "move 14",
        "arc r 2 sweep -1 | move 16 | arc r 2 sweep -1", "move 14", "arc r 2 sweep 1 | move 6 | arc r 2 sweep 1",
        "move 14"};
    EXPECT_EQ(BeamOffGroups(*nodes), quarterStraightQuarter);
    EXPECT_EQ(Dump(*nodes, seq), GoldenText("FlyCutRectangles2x2.txt", Dump(*nodes, seq)));

    ASSERT_EQ(cutLoops->size(), 5u);
    EXPECT_EQ(cutLoops->front(), before);
    EXPECT_TRUE(std::equal(seq->GetLoopInstList()->begin(), seq->GetLoopInstList()->end(), cutLoops->begin() + 1));
}

TEST_F(FlyCutCutter, TurnsByTheGapAgainstTwiceTheTurningRadius)
{
    // Holes 10 wide along the runs, 30 apart; the first turn within a row (d = hole height),
    // the first between rows (d = the row gap). R = 5: 2R = 10.
    struct Case {
        const char* what;
        double height, pitchY, radius;
        std::string inRow, betweenRows;
    } const cases[] = {
        {"rows wider apart", 6, 26, 5, "arc r 3 sweep 2", "arc r 5 sweep -1 | move 10 | arc r 5 sweep -1"},
        {"rows closer", 6, 12, 5, "arc r 3 sweep 2", "arc r 3 sweep -2"},
        {"rows exactly 2R apart", 6, 16, 5, "arc r 3 sweep 2", "arc r 5 sweep -1 | arc r 5 sweep -1"},
        {"a hole taller than 2R", 12, 40, 5, "arc r 5 sweep 1 | move 2 | arc r 5 sweep 1",
         "arc r 5 sweep -1 | move 18 | arc r 5 sweep -1"},
        {"turning radius 0", 6, 26, 0, "move 6", "move 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlyCutSequencePtr seq = Sequence(Place(Rects(2, 2, 10, c.height, 30, c.pitchY), {500, 400}), c.radius);
        const CutNodeListPtr nodes = Cut(seq);
        ExpectFlyCut(*nodes, *seq);
        const std::vector<std::string> groups = BeamOffGroups(*nodes);
        ASSERT_GE(groups.size(), 4u);
        EXPECT_EQ(groups[1], c.inRow);
        EXPECT_EQ(groups[3], c.betweenRows);
        if (c.radius == 0) {
            // No arc anywhere, and no loop between the passes: pass two starts where one ended.
            EXPECT_TRUE(nodes->GetCutNodeByType(CUTNODE_CUT_ARC)->empty());
            EXPECT_EQ(groups.at(7), "");
        }
    }
}

TEST_F(FlyCutCutter, TheLoopBetweenThePasses)
{
    // Holes 10 x 6: the loop's radius is the smaller gap or R, its sweep against the turn from
    // U to S (U +x, S +y from the lower left: clockwise; U -x, S +y from the lower right).
    struct Case {
        const char* what;
        double pitchX, pitchY, radius;
        tagRectCorner corner;
        std::string link;
    } const cases[] = {
        {"R smallest", 30, 20, 5, RECT_LEFT_BOTTOM, "move 5 | arc r 5 sweep -3 | move 5"},
        {"the gap between rows smallest", 30, 20, 50, RECT_LEFT_BOTTOM, "move 14 | arc r 14 sweep -3 | move 14"},
        {"the gap along the runs smallest", 22, 40, 50, RECT_LEFT_BOTTOM, "move 12 | arc r 12 sweep -3 | move 12"},
        {"from the lower right", 30, 20, 5, RECT_RIGHT_BOTTOM, "move 5 | arc r 5 sweep 3 | move 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlyCutSequencePtr seq = Sequence(Place(Rects(2, 2, 10, 6, c.pitchX, c.pitchY), {500, 400}), c.radius, c.corner);
        const CutNodeListPtr nodes = Cut(seq);
        ExpectFlyCut(*nodes, *seq);
        EXPECT_EQ(BeamOffGroups(*nodes).at(7), c.link);
        // The loop leaves from and comes back to the end of pass one (after the eighth edge).
        const std::vector<ICutNodePtr> cuts = CuttingMoves(*nodes);
        const auto lastOfOne = boost::dynamic_pointer_cast<CutLineNode>(cuts[7]);
        const auto firstOfTwo = boost::dynamic_pointer_cast<CutLineNode>(cuts[8]);
        EXPECT_EQ(lastOfOne->GetLine()->GetEndPoint(), firstOfTwo->GetLine()->GetStartPoint());
    }
}

TEST_F(FlyCutCutter, RoundHolesInRowPairs)
{
    // Radius 4, 20 apart, 2 columns x 3 rows: two pairs of rows, the second of one row.
    struct Case {
        tagRectCorner corner;
        double sweep;
        Point2D end; // the far end of the third row, on its circle against S
    } const cases[] = {
        {RECT_LEFT_BOTTOM, 2 * MathEx::PI, Point2D(550, 466)},
        {RECT_RIGHT_BOTTOM, -2 * MathEx::PI, Point2D(530, 466)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("corner " + std::to_string(c.corner));
        const FlyCutSequencePtr seq = Sequence(Place(Circles(2, 3, 4, 20, 20), {500, 400}), 3.0, c.corner);
        const CutNodeListPtr nodes = Cut(seq);
        ExpectFlyCut(*nodes, *seq);
        EXPECT_EQ(seq->GetLastCutPt(), c.end);
        const std::vector<ICutNodePtr> circles = CuttingMoves(*nodes);
        ASSERT_EQ(circles.size(), 6u);
        // Rows out, back, out: the centre one radius along +S, -S, +S of where the circle starts.
        const double side[] = {1, 1, -1, -1, 1, 1};
        for (size_t i = 0; i < circles.size(); ++i) {
            const Arc2D& arc = *boost::dynamic_pointer_cast<CutArcNode>(circles[i])->GetArc();
            EXPECT_EQ(arc.GetStartPoint(), arc.GetEndPoint()) << i;
            EXPECT_NEAR(arc.GetSweepAngle(), c.sweep, 1e-9) << i;
            EXPECT_EQ(arc.GetCenterPoint(), arc.GetStartPoint() + Vector2D(0, 4 * side[i])) << i;
        }
        // Between rows of a pair: a quarter about the last hole, the pitch along S, a quarter.
        const double q = c.sweep > 0 ? 1 : -1;
        const std::vector<std::string> groups = BeamOffGroups(*nodes);
        const std::vector<std::string> expected = {
            "move 20", "arc r 4 sweep " + Num(q) + " | move 20 | arc r 4 sweep " + Num(q), "move 20",
            "arc r 3 sweep " + Num(-q) + " | move 6 | arc r 3 sweep " + Num(-q), "move 20"};
        EXPECT_EQ(groups, expected);
    }
}

TEST_F(FlyCutCutter, ThreeRowsOfCirclesAgainstTheGoldenDump)
{
    const FlyCutSequencePtr seq = Sequence(Place(Circles(2, 3, 4, 20, 20), {500, 400}), 3.0);
    const CutNodeListPtr nodes = Cut(seq);
    ExpectFlyCut(*nodes, *seq);
    EXPECT_EQ(Dump(*nodes, seq), GoldenText("FlyCutCircles2x3.txt", Dump(*nodes, seq)));
}

TEST_F(FlyCutCutter, ATurnedGridGivesTheTurnedPath)
{
    const Point2D straightAt(500, 400), turnedAt(1500, 700);
    const double angle = MathEx::PI / 6;
    // The turned placement's frame back onto the straight one's.
    Matrix2D back;
    back.Transfer(Vector2D(-turnedAt.X(), -turnedAt.Y()));
    back.Rotate(-angle);
    back.Transfer(Vector2D(straightAt.X(), straightAt.Y()));
    Matrix2D forth;
    forth.Transfer(Vector2D(-straightAt.X(), -straightAt.Y()));
    forth.Rotate(angle);
    forth.Transfer(Vector2D(turnedAt.X(), turnedAt.Y()));
    const Point2D start(100, 50);
    Point2D turnedStart = start;
    turnedStart *= forth;

    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "circles" : "rectangles");
        const PartPtr plate = Plate(round ? Circles(3, 2, 4, 20, 25) : Rects(3, 2, 10, 6, 30, 20));
        const FlyCutSequencePtr straight = Sequence(Place(plate, straightAt), 3.0);
        const FlyCutSequencePtr turned = Sequence(Place(plate, turnedAt, angle), 3.0);
        const CutNodeListPtr expected = Cut(straight, start);
        const CutNodeListPtr path = Cut(turned, turnedStart);
        ExpectFlyCut(*path, *turned);
        CutNodeListPtr const turnedBack = path->Clone();
        turnedBack->Transform(back);
        for (const auto& node : *turnedBack)
            node->SetParentID(kSeqID);
        EXPECT_EQ(Dump(*turnedBack, turned), Dump(*expected, straight));
    }
}

TEST_F(FlyCutCutter, TheVerticalFlagTurnsTheRunsAlongY)
{
    // 3 columns x 2 rows of 10 x 6: each pass cuts 12 edges, pass one those along the runs.
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const FlyCutSequencePtr seq = Sequence(Place(Rects(3, 2, 10, 6, 30, 20), {500, 400}), 3.0, RECT_LEFT_BOTTOM, vertical);
        const CutNodeListPtr nodes = Cut(seq);
        ExpectFlyCut(*nodes, *seq);
        const std::vector<ICutNodePtr> cuts = CuttingMoves(*nodes);
        ASSERT_EQ(cuts.size(), 24u);
        for (size_t i = 0; i < cuts.size(); ++i) {
            const Line2D& line = *boost::dynamic_pointer_cast<CutLineNode>(cuts[i])->GetLine();
            const Vector2D along(line.GetStartPoint(), line.GetEndPoint());
            const bool alongY = std::fabs(along.X()) < 1e-9;
            EXPECT_EQ(alongY, (i < 12) == vertical) << i;
        }
    }
}

TEST_F(FlyCutCutter, TheFirstCutPointByStartCorner)
{
    // Rectangles 10 x 6 about (530, 430) ... (560, 450); circles of radius 4 about the same
    // centres. The rapid moves end where the pierce is: the start hole's outer corner, or the
    // circle's point against S.
    struct Case {
        bool round;
        tagRectCorner corner;
        Point2D first;
    } const cases[] = {
        {false, RECT_LEFT_BOTTOM, Point2D(525, 427)}, {false, RECT_RIGHT_BOTTOM, Point2D(565, 427)},
        {false, RECT_LEFT_TOP, Point2D(525, 453)},    {false, RECT_RIGHT_TOP, Point2D(565, 453)},
        {true, RECT_LEFT_BOTTOM, Point2D(530, 426)},  {true, RECT_RIGHT_TOP, Point2D(560, 454)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.round ? "circles" : "rectangles") + " corner " + std::to_string(c.corner));
        const auto holes = c.round ? Circles(2, 2, 4, 30, 20) : Rects(2, 2, 10, 6, 30, 20);
        const FlyCutSequencePtr seq = Sequence(Place(holes, {500, 400}), 3.0, c.corner);
        const CutNodeListPtr nodes = Cut(seq, Point2D(10, 20));
        ExpectFlyCut(*nodes, *seq);
        EXPECT_EQ(seq->GetFirstCutPt(), c.first);
        const auto trace = boost::dynamic_pointer_cast<TraceLineNode>(nodes->front());
        ASSERT_TRUE(trace);
        EXPECT_EQ(trace->GetLine()->GetStartPoint(), Point2D(10, 20));
        EXPECT_EQ(trace->GetLine()->GetEndPoint(), c.first);
        m_sheet.Sheet().Layout().Placements()->clear();
    }
}

TEST_F(FlyCutCutter, HolesOfAnotherShapeGiveOnlyTheOpening)
{
    // The outlines of four L parts on a lattice: seven elements each.
    auto holes = boost::make_shared<LoopInstanceList>();
    for (const Point2D at : {Point2D(500, 400), Point2D(700, 400), Point2D(500, 600), Point2D(700, 600)})
        holes->push_back(m_sheet.LoopOf(m_sheet.Place(SeqPart::L, at), 0));
    auto seq = boost::make_shared<FlyCutSequence>(holes, RECT_LEFT_BOTTOM, false, 3.0);
    seq->SetID(kSeqID);
    const CutNodeListPtr nodes = Cut(seq);
    std::vector<CUTNODE_TYPE> types;
    for (const auto& node : *nodes) {
        types.push_back(node->GetCutNodeType());
        EXPECT_EQ(node->GetParentID(), kSeqID);
    }
    EXPECT_EQ(types, (std::vector<CUTNODE_TYPE>{CUTNODE_TRACE_LINE, CUTNODE_SELECT_TOOL, CUTNODE_LOOP_INFO}));

    // Without holes nothing at all.
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    const auto empty = boost::make_shared<FlyCutSequence>(boost::make_shared<LoopInstanceList>(), RECT_LEFT_BOTTOM, false, 3.0);
    EXPECT_TRUE(FlyCutSequenceCutter(empty).FlyCutSeq2CutNodes(Point2D(5, 5), cutLoops)->empty());
    EXPECT_TRUE(cutLoops->empty());
}

TEST_F(FlyCutCutter, AFirstHoleWithoutToolIsCutWithoutToolSelection)
{
    // A state that should not occur: reported, and the path made all the same.
    const FlyCutSequencePtr seq = Sequence(Place(Rects(2, 2, 10, 6, 30, 20), {500, 400}), 2.0);
    seq->GetLoopInstList()->front()->GetCacheData()->SetLoopTool(PatternLoopToolPtr());
    m_sheet.Sheet().Sink().Clear();
    const CutNodeListPtr nodes = Cut(seq);
    ExpectFlyCut(*nodes, *seq);
    EXPECT_TRUE(nodes->GetCutNodeByType(CUTNODE_SELECT_TOOL)->empty());
    bool warned = false;
    for (const MessageRequest& m : m_sheet.Sheet().Sink().Messages())
        warned = warned || m.text == DebugWarner::Text("517306");
    EXPECT_TRUE(warned);
}
