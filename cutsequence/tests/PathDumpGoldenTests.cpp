// The dump of a hand-joined path of two placed rectangles (tool, loop information, lead-in,
// lead-out, the rapid move between them) against its reviewed golden file. Set
// QV_WRITE_GOLDEN=1 to write the file anew after a reviewed change.
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/LoopToolCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The nodes of one loop with their parent set to the sequence.
CutNodeListPtr LoopNodes(const LoopInstancePtr& loop, int64_t sequenceID)
{
    // The leads are set on the loop's own cached start cut, and its cache is updated before the
    // lead nodes are generated from that same object.
    PatternLoopStartCutPtr const startCut = loop->CachedStartCut();
    startCut->SetLeadIn(boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 6.0, M_PI / 4, 50.0));
    startCut->SetLeadOut(boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_OUT, 4.0, M_PI / 3));
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    const Matrix2D m = loop->GetTransformMat();

    // No contour cut is put between the leads, so the path stays joined only if the lead-out
    // starts where the lead-in ends.
    auto nodes = LoopToolCutter::GenerateCutNodes(loop->GetCacheData()->GetLoopTool());
    nodes->push_back(boost::make_shared<LoopInfo_of_seq>(1, int64_t(1000 + sequenceID), 0, ""));
    nodes->Append(LeadCutter::GenLeadinCutNodes(*startCut, m, 1));
    nodes->Append(LeadCutter::GenLeadoutCutNodes(*startCut, m, 1));
    // Done once the list is complete, so that the tool and loop information nodes get the parent
    // as well as the leads.
    for (const auto& node : *nodes)
        node->SetParentID(sequenceID);
    return nodes;
}

} // namespace

TEST(PathDumpGoldenTest, LeadsOfTwoPlacedRectangles)
{
    SequenceSheet sheet;
    // Turned by 30 degrees, while the second part is only moved, so the dump covers leads carried
    // through a rotation as well as a plain shift.
    sheet.Layout().Place(SheetFixture::RectanglePart(100, 40), Point2D(200, 100), M_PI / 6);
    sheet.Layout().Place(SheetFixture::RectanglePart(60, 30), Point2D(400, 50));
    auto const sequences = sheet.SequenceAll(1);

    auto path = boost::make_shared<CutNodeList>();
    Point2D at(0, 0);
    for (size_t i = 0; i < 2; ++i) {
        auto const loop = SequenceSheet::LoopOf(sheet.Instance(i), 0);
        auto const nodes = LoopNodes(loop, (*sequences)[i]->GetID());
        // The loop's nodes are made before the rapid move to them, because that move ends at their
        // pierce point. It starts at the origin for the first loop and at the previous loop's
        // un-pierce point for the second.
        auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(nodes->GetFirstCutNode(CUTNODE_DO_PIERCE));
        path->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(at, pierce->GetDoPiercePt())));
        path->Append(nodes);
        // This relies on the lead-out closing each loop's list with an un-pierce node.
        at = boost::dynamic_pointer_cast<UnPierceNode>(nodes->back())->GetUnPiercePt();
    }
    // The last un-pierce belongs to no sequence: -1 replaces the parent that LoopNodes gave it.
    // The first loop's un-pierce keeps its sequence.
    path->back()->SetParentID(-1);
    // The joints are checked apart from the dump, so a golden file written anew can't hide a
    // broken path.
    EXPECT_EQ(PathChecker(*path).Check(), "");

    const std::string dump = PathDump(*path, sequences.get());
    EXPECT_EQ(dump, GoldenText("LeadsOfTwoRectangles.txt", dump));
}
