// Whether part instances can be cut as one grid-cut sequence, its start corner, and the upkeep
// of grid-cut sequences.
#include "cutsequence/GridCutSequenceManager.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceBoxes.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopTool.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Sets just the kerf and the tool name; the rest of the setup keeps its defaults, so a part built
// with it departs from those in these two values alone.
CutSetup Kerf(double kerf, const char* tool = "Auto")
{
    CutSetup setup;
    setup.kerf = kerf;
    setup.toolName = tool;
    return setup;
}

// The instances of the parts placed at the points on a fresh sheet.
struct Block {
    SeqSheetFixture sheet;
    PartInstanceListPtr Place(std::vector<std::pair<PartPtr, Point2D>> const& parts)
    {
        // Placements add up: a second call on the same Block keeps the earlier parts on the sheet,
        // and the list returned then holds them too.
        for (auto const& [part, at] : parts)
            sheet.Sheet().Layout().Place(part, at);
        sheet.Sheet().RebuildInstances();
        PartInstanceListPtr const instances = sheet.Instances();
        // Without this, SequenceBoxes::Take would also return messages from the placing, and a
        // case expecting none could fail.
        sheet.Sheet().Sink().Clear(); // what placing said
        return instances;
    }
};

} // namespace

TEST(GridCutSequenceManagement, TheCheckOfTheSelectedParts)
{
    SequenceBoxes const boxes;
    PartPtr const rect = SheetFixture::RectanglePart(100, 40);
    PartPtr const wider = SheetFixture::RectanglePart(100, 40, Kerf(0.3));
    PartPtr const otherTool = SheetFixture::RectanglePart(100, 40, Kerf(0.2, "On contour"));
    PartPtr const round = SheetFixture::CirclePart(40);
    PartPtr const notCut = SheetFixture::RectanglePart(100, 40);
    // The tool belongs to the part, not to an instance, so this part is kept apart from rect,
    // which other cases need enabled.
    notCut->GetCamDataList()->front()->GetBoundaryLoopFeature()->GetLoopTool()->SetIsToolDiabled(true);
    // The step between rows is height plus kerf, here 40 + (-40) = 0, so adding rows gets no
    // further up the block.
    PartPtr const thin = SheetFixture::RectanglePart(100, 40, Kerf(-40));
    Block open;
    PartPtr const openPart = open.sheet.GetPart(SeqPart::Open);
    struct Case {
        const char* what;
        std::vector<std::pair<PartPtr, Point2D>> parts;
        std::string boxes; // empty: accepted
    };
    // Positions follow from size plus gap: 100 + 0.2 = 100.2 across and 40 + 0.2 = 40.2 up, while
    // 100.3 leaves 0.3, which is 1.5 beams of 0.2. The disabled-tool case also holds a round part
    // and a wider kerf, which give 15996 and 15995 in their own cases; 15997 alone shows which
    // check wins.
    Case const cases[] = {
        {"1 x 2 one beam apart", {{rect, {0, 0}}, {rect, {100.2, 0}}}, ""},
        {"2 x 2 one beam apart", {{rect, {0, 0}}, {rect, {100.2, 0}}, {rect, {0, 40.2}}, {rect, {100.2, 40.2}}}, ""},
        {"1.5 beams apart", {{rect, {0, 0}}, {rect, {100.3, 0}}}, "15993"},
        {"an L of three", {{rect, {0, 0}}, {rect, {100.2, 0}}, {rect, {0, 40.2}}}, "15992"},
        {"one part", {{rect, {0, 0}}}, "15992"},
        {"a round outline", {{round, {0, 0}}, {round, {40.2, 0}}}, "15996"},
        {"another tool width", {{rect, {0, 0}}, {wider, {100.2, 0}}}, "15995"},
        {"another tool", {{rect, {0, 0}}, {otherTool, {100.2, 0}}}, "15995"},
        {"a disabled tool on the third part, before anything else",
         {{round, {0, 0}}, {wider, {100.2, 0}}, {notCut, {300, 0}}}, "15997"},
        {"a step that does not advance: the kerf takes back the height", {{thin, {0, 0}}, {thin, {0, 10}}}, "15992"},
        {"a part without boundary loop", {{openPart, {0, 0}}, {openPart, {100, 0}}}, "15996"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sheet for each case, so neither parts nor messages carry over to the next.
        Block block;
        PartInstanceListPtr const parts = block.Place(c.parts);
        bool const ok = GridCutSequenceManager::CheckPartInsts_4_gridSeq(nullptr, nullptr, parts);
        EXPECT_EQ(ok, c.boxes.empty());
        // Compared for accepted cases as well: success must also be silent.
        EXPECT_EQ(SequenceBoxes::Take(block.sheet.Sheet().Sink()), c.boxes);
    }
}

TEST(GridCutSequenceManagement, TheStartCornerIsTheBlocksCornerNearestTheReference)
{
    Block block;
    PartPtr const rect = SheetFixture::RectanglePart(100, 40);
    PartInstanceListPtr const parts = block.Place({{rect, {1000, 500}}, {rect, {1100.2, 500}}});
    ConfigData const upperLeft = SeqSheetFixture::StartCorner(RECT_LEFT_TOP);
    auto const seqs = boost::make_shared<CutSequenceList>();
    // With no sequence in the list yet, the corner comes from the configuration.
    EXPECT_EQ(GridCutSequenceManager::CalcStartCornerOfGridSeq(seqs, &upperLeft, parts), RECT_LEFT_TOP);
    seqs->push_back(SequenceSheet::RemnantSequence({Point2D(0, 0), Point2D(1500, 400)}));
    // The reference is the end of the remnant, (1500, 400), nearest to the corner (1200.2, 500).
    // Measured from its start, (0, 0), the lower left corner would win.
    EXPECT_EQ(GridCutSequenceManager::CalcStartCornerOfGridSeq(seqs, &upperLeft, parts), RECT_RIGHT_BOTTOM);
    // Equally near two corners of a block 1000 - 1200: the later one of lower left, lower
    // right, upper right, upper left.
    Block touching;
    // The parts touch so that the middle lies at exactly x = 1100; with the 0.2 gap it would be
    // 1100.1 and there would be no tie.
    PartInstanceListPtr const two = touching.Place({{rect, {1000, 500}}, {rect, {1100, 500}}});
    seqs->push_back(SequenceSheet::RemnantSequence({Point2D(0, 0), Point2D(1100, 0)}));
    // From (1100, 0) both lower corners are 100 across and 500 up.
    EXPECT_EQ(GridCutSequenceManager::CalcStartCornerOfGridSeq(seqs, &upperLeft, two), RECT_RIGHT_BOTTOM);
    seqs->push_back(SequenceSheet::RemnantSequence({Point2D(0, 0), Point2D(1100, 1000)}));
    // The sequence appended last gives the reference: from (1100, 1000) both upper corners are 100
    // across and 460 down.
    EXPECT_EQ(GridCutSequenceManager::CalcStartCornerOfGridSeq(seqs, &upperLeft, two), RECT_LEFT_TOP);
}

TEST(GridCutSequenceManagement, UpkeepFollowsTheLayout)
{
    Block block;
    PartPtr const rect = SheetFixture::RectanglePart(100, 40);
    PartInstanceListPtr const parts = block.Place({{rect, {0, 0}}, {rect, {100.2, 0}}});
    auto const seq = boost::make_shared<GridCutSequence>();
    // A copy of the list, so that changes to the sequence's own list leave parts intact as the old
    // side of the update below.
    seq->SetPartInsts(boost::make_shared<PartInstanceList>(*parts));
    seq->SetID(77);
    seq->SetBeamWidth(0.2);
    EXPECT_EQ(GridCutSequenceManager::IsGridSeqInvalid(seq, parts), 0);

    // The clone of the sheet: new instances, new ids, the same order.
    PartInstanceListPtr const cloned = block.sheet.Sheet().Layout().Instances(100);
    // Old and new instances correspond by position, which is why both lists must have the same
    // order.
    GridCutSequenceManager::UpdateGridSeq(seq, parts, cloned);
    ASSERT_EQ(seq->GetPartInsts()->size(), 2u);
    EXPECT_EQ(seq->GetPartInsts()->at(0), cloned->at(0));
    EXPECT_EQ(seq->GetPartInsts()->at(1), cloned->at(1));

    // The result is a separate sequence with the same id and a beam width of 0; the one passed in
    // keeps its 0.2.
    GridCutSequencePtr const offset = GridCutSequenceManager::ProcessOffset(seq, cloned);
    EXPECT_EQ(offset->GetID(), 77);
    EXPECT_EQ(offset->GetBeamWidth(), 0.0);
    EXPECT_EQ(seq->GetBeamWidth(), 0.2);

    // A part of the grid without boundary loop makes it invalid.
    PartInstanceListPtr const withOpen = block.Place({{block.sheet.GetPart(SeqPart::Open), {0, 100}}});
    // The open part was placed last, so it is taken from the back of the list, behind the two
    // rectangles still on the sheet.
    seq->GetPartInsts()->push_back(withOpen->back());
    EXPECT_EQ(GridCutSequenceManager::IsGridSeqInvalid(seq, withOpen), 1);
}
