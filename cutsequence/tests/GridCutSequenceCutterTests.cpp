// The path of grid cuts over blocks of rectangles, built through the check of the selected
// parts and the start corner as the editor builds them: the inner lines each from its own
// pierce, the outline after the last without one, the pierce count by block, the inner lines
// unsplit across the block, a block of one part, and the reviewed golden dump.
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/GridCutSequenceCutter.h"
#include "cutsequence/GridCutSequenceManager.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int64_t kSeqID = 52;
constexpr double kWidth = 100, kHeight = 40, kBeam = 0.2;

// The kinds in order, in short: T trace, S tool, I loop information, P pierce, L cut line,
// U un-pierce.
std::string KindLetters(const CutNodeList& nodes)
{
    std::string kinds;
    for (const auto& node : nodes) {
        switch (node->GetCutNodeType()) {
        case CUTNODE_TRACE_LINE: kinds += 'T'; break;
        case CUTNODE_SELECT_TOOL: kinds += 'S'; break;
        case CUTNODE_LOOP_INFO: kinds += 'I'; break;
        case CUTNODE_DO_PIERCE: kinds += 'P'; break;
        case CUTNODE_CUT_LINE: kinds += 'L'; break;
        case CUTNODE_UN_PIERCE: kinds += 'U'; break;
        default: kinds += '?'; break;
        }
    }
    return kinds;
}

std::vector<Line2D> CutLines(const CutNodeList& nodes)
{
    std::vector<Line2D> lines;
    for (const auto& node : nodes)
        if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(node))
            lines.push_back(*line->GetLine());
    return lines;
}

// What every grid cut must be: a path the machine can run, one pierce per inner line at its
// start, every line cut on the geometry as part cut, the inner lines and then the outer lines
// of the sequence in their order, each node the sequence's, the last un-pierce at the
// sequence's last cut point.
void ExpectGridCut(const CutNodeList& nodes, const GridCutSequence& seq)
{
    EXPECT_EQ(PathChecker(nodes).Check(), "");
    const std::vector<Line2D> inner = seq.GetInnerCutLines(), outer = seq.GetOuterCutLines();
    size_t pierces = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i) + ": " + NodeDump(*nodes[i]));
        EXPECT_EQ(nodes[i]->GetParentID(), seq.GetID());
        if (const auto pierce = boost::dynamic_pointer_cast<DoPierceNode>(nodes[i])) {
            ASSERT_LT(pierces, inner.size());
            EXPECT_EQ(pierce->GetDoPiercePt(), inner[pierces].GetStartPoint());
            EXPECT_EQ(pierce->GetCutSide(), LOOP_CUT_SIDE_ON);
            EXPECT_EQ(pierce->IsDropHead() * pierce->IsRealPierce(), 1);
            EXPECT_EQ(pierce->IsStartFlyCut(), 0);
            ++pierces;
        } else if (const auto unPierce = boost::dynamic_pointer_cast<UnPierceNode>(nodes[i])) {
            EXPECT_EQ(unPierce->IsRaiseHead(), 1);
            EXPECT_EQ(unPierce->IsEndFlyCut(), 0);
        } else if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(nodes[i])) {
            EXPECT_EQ(line->GetLineSide(), LINE_SIDE_ON);
            EXPECT_EQ(line->IsShutDown(), 0);
            EXPECT_EQ(line->IsCutLead(), 0);
            EXPECT_EQ(line->IsCutPart(), 1);
        }
    }
    EXPECT_EQ(pierces, inner.size());
    ASSERT_FALSE(nodes.empty());
    const auto last = boost::dynamic_pointer_cast<UnPierceNode>(nodes.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetUnPiercePt(), seq.GetLastCutPt());

    std::vector<Line2D> expected = inner;
    expected.insert(expected.end(), outer.begin(), outer.end());
    const std::vector<Line2D> cut = CutLines(nodes);
    ASSERT_EQ(cut.size(), expected.size());
    for (size_t i = 0; i < cut.size(); ++i) {
        EXPECT_EQ(cut[i].GetStartPoint(), expected[i].GetStartPoint()) << i;
        EXPECT_EQ(cut[i].GetEndPoint(), expected[i].GetEndPoint()) << i;
    }
}

class GridCutCutter : public ::testing::Test {
protected:
    // rows x columns parts of 100 x 40 one beam apart from (200, 300), checked as the editor
    // checks them; the start corner from the rule's sheet corner.
    GridCutSequencePtr Block(int rows, int columns, tagRectCorner sheetCorner = RECT_LEFT_BOTTOM, bool vertical = true,
                             bool ccw = true, bool check = true)
    {
        m_sheet.Sheet().Layout().PlaceBlock(SheetFixture::RectanglePart(kWidth, kHeight), Point2D(200, 300), rows, columns,
                                            kBeam);
        m_sheet.Sheet().RebuildInstances();
        const PartInstanceListPtr parts = m_sheet.Instances();
        if (check) {
            EXPECT_TRUE(GridCutSequenceManager::CheckPartInsts_4_gridSeq(nullptr, nullptr, parts));
        }
        const ConfigData config = SeqSheetFixture::StartCorner(sheetCorner);
        auto seq = boost::make_shared<GridCutSequence>();
        seq->SetPartInsts(parts);
        seq->SetStartCorner(GridCutSequenceManager::CalcStartCornerOfGridSeq(boost::make_shared<CutSequenceList>(), &config, parts));
        seq->IsVertical_4_inner(vertical);
        seq->IsCCW_4_outer(ccw);
        seq->SetBeamWidth(kBeam);
        seq->SetID(kSeqID);
        return seq;
    }

    SeqSheetFixture m_sheet;
};

} // namespace

TEST_F(GridCutCutter, OneByTwoAgainstTheGoldenDump)
{
    const GridCutSequencePtr seq = Block(1, 2);
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    const CutNodeListPtr nodes = GridCutSequenceCutter(seq).GridCutSeq2CutNodes(Point2D(0, 0), cutLoops);
    ExpectGridCut(*nodes, *seq);
    // One inner line, then five outer lines: the side where the inner line ends, split there,
    // gives the first and the last; the un-pierce where the inner line ended.
    EXPECT_EQ(KindLetters(*nodes), "TSIPLLLLLLU");
    const std::vector<Line2D> lines = CutLines(*nodes);
    EXPECT_EQ(lines[0].GetEndPoint(), lines[1].GetStartPoint());
    EXPECT_EQ(lines[5].GetEndPoint(), lines[0].GetEndPoint());

    CutSequenceList sequences;
    sequences.push_back(seq);
    const std::string dump = PathDump(*nodes, &sequences);
    EXPECT_EQ(dump, GoldenText("GridCut1x2.txt", dump));

    const LoopInstanceListPtr loops = seq->GetLoopInstList();
    ASSERT_EQ(cutLoops->size(), 2u);
    for (size_t i = 0; i < loops->size(); ++i)
        EXPECT_TRUE(cutLoops->at(i)->SameLoopAs(*loops->at(i))) << i;
}

TEST_F(GridCutCutter, InnerLinesEachFromItsPierceAcrossTheWholeBlock)
{
    // Blocks of rows x columns by start corner, inner order and outline direction: c - 1 + r - 1
    // pierces, a rapid move between two inner lines, the last one running into the outline.
    struct Case {
        int rows, columns;
        tagRectCorner corner;
        bool vertical, ccw;
        std::string kinds;
    } const cases[] = {
        {2, 1, RECT_LEFT_BOTTOM, true, true, "TSIPLLLLLLU"},
        {2, 2, RECT_LEFT_BOTTOM, true, true, "TSIPLUTPLLLLLLU"},
        {2, 2, RECT_RIGHT_TOP, false, false, "TSIPLUTPLLLLLLU"},
        {2, 3, RECT_LEFT_BOTTOM, true, false, "TSIPLUTPLUTPLLLLLLU"},
        {3, 2, RECT_RIGHT_BOTTOM, false, true, "TSIPLUTPLUTPLLLLLLU"},
        {3, 3, RECT_LEFT_TOP, true, true, "TSIPLUTPLUTPLUTPLLLLLLU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns) + " corner " + std::to_string(c.corner));
        const GridCutSequencePtr seq = Block(c.rows, c.columns, c.corner, c.vertical, c.ccw);
        const CutNodeListPtr nodes = GridCutSequenceCutter(seq).GridCutSeq2CutNodes(Point2D(10, 10), boost::make_shared<LoopInstanceList>());
        ExpectGridCut(*nodes, *seq);
        EXPECT_EQ(KindLetters(*nodes), c.kinds);
        EXPECT_EQ(nodes->GetCutNodeByType(CUTNODE_DO_PIERCE)->size(), size_t(c.columns - 1 + c.rows - 1));
        // Each inner line from outline to outline, not split where the lines cross.
        const double blockWidth = c.columns * kWidth + (c.columns - 1) * kBeam;
        const double blockHeight = c.rows * kHeight + (c.rows - 1) * kBeam;
        for (const Line2D& line : seq->GetInnerCutLines()) {
            const double length = line.GetStartPoint().DistanceTo(line.GetEndPoint());
            const bool vertical = std::fabs(line.GetStartPoint().X() - line.GetEndPoint().X()) < 1e-9;
            EXPECT_NEAR(length, vertical ? blockHeight : blockWidth, 1e-9);
        }
        // The rapid moves between inner lines join one's end to the next one's start.
        const auto traces = nodes->GetCutNodeByType(CUTNODE_TRACE_LINE);
        const std::vector<Line2D> inner = seq->GetInnerCutLines();
        ASSERT_EQ(traces->size(), inner.size());
        for (size_t i = 1; i < traces->size(); ++i) {
            const auto& leg = *boost::dynamic_pointer_cast<TraceLineNode>(traces->at(i))->GetLine();
            EXPECT_EQ(leg.GetStartPoint(), inner[i - 1].GetEndPoint());
            EXPECT_EQ(leg.GetEndPoint(), inner[i].GetStartPoint());
        }
        m_sheet.Sheet().Layout().Placements()->clear();
    }
}

TEST_F(GridCutCutter, ABlockOfOnePartCutsItsOutlineFromOnePierce)
{
    // The check refuses it; a sequence left with one part still gives a path the machine can run.
    const GridCutSequencePtr seq = Block(1, 1, RECT_LEFT_BOTTOM, true, true, false);
    const CutNodeListPtr nodes = GridCutSequenceCutter(seq).GridCutSeq2CutNodes(Point2D(0, 0), boost::make_shared<LoopInstanceList>());
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    EXPECT_EQ(KindLetters(*nodes), "TSITPLLLLU");
    EXPECT_EQ(boost::dynamic_pointer_cast<DoPierceNode>(nodes->at(4))->GetDoPiercePt(), Point2D(200, 300));
    EXPECT_EQ(boost::dynamic_pointer_cast<UnPierceNode>(nodes->back())->GetUnPiercePt(), Point2D(200, 300));

    auto cutLoops = boost::make_shared<LoopInstanceList>();
    EXPECT_TRUE(GridCutSequenceCutter(boost::make_shared<GridCutSequence>()).GridCutSeq2CutNodes(Point2D(0, 0), cutLoops)->empty());
    EXPECT_TRUE(cutLoops->empty());
}
