// Ordering the loops of a part instance into loop sequences (shortest path, strips along X or
// Y, the boundary last) and the upkeep of loop sequences, on fixture plates over a copy of the
// default installation (the avoidance data of a run is read from it).
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "cutfeature/PatternLoopTool.h"
#include "cutfeature/tests/support/CutRules.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/SequenceTour.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/tests/ExpLibFixture.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class LoopSequenceManagement : public ExpLibTest {
protected:
    ConfigData Config(tagSeqPolicyType policy, tagRectCorner corner)
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetLoopSeqDir(policy);
        rule->SetStartCorner(corner);
        rule->IsCheckIntf(0);
        return ConfigData(LeadAssignmentRulePtr(), rule, SheetFixture::SheetSize());
    }
    // A 100 x 100 plate at the origin with a 3 x 3 field of round holes at 30, 50, 70.
    PartInstancePtr HoleField()
    {
        HoleGrid holes;
        holes.rows = holes.columns = 3;
        m_sheet.Layout().Place(SheetFixture::HolePlatePart(100, 100, holes), Point2D(0, 0));
        m_sheet.RebuildInstances();
        return m_sheet.Instances()->back();
    }
    // The centres of the sequences' loops, "x,y" in order.
    static std::vector<std::string> Centres(CutSequenceList const& seqs)
    {
        std::vector<std::string> out;
        for (ICutSequencePtr const& s : seqs) {
            Point2D const c = boost::dynamic_pointer_cast<LoopSequence>(s)->GetLoopInst()->GetCacheData()->GetOuterRect().GetCenterPt();
            out.push_back(std::to_string(static_cast<int>(std::lround(c.X()))) + "," +
                          std::to_string(static_cast<int>(std::lround(c.Y()))));
        }
        return out;
    }
    CutSequenceListPtr Generate(PartInstancePtr const& /*instance*/, ConfigData const& config, LoopInstanceListPtr loops,
                                LoopInstanceListPtr sequenced, LoopInstancePtr prev = LoopInstancePtr())
    {
        Point2D point;
        return LoopSequenceManager::GenLoopSeq(point, prev, Rect2D(0, 100, 0, 100), nullptr, nullptr, loops, sequenced,
                                               OuterLoopGeomMap(), &config);
    }
    SequenceSheet m_sheet;
};

} // namespace

TEST_F(LoopSequenceManagement, ThePoliciesOrderTheHolesAndCutTheBoundaryLast)
{
    PartInstancePtr const plate = HoleField();
    struct Case {
        std::string name;
        tagSeqPolicyType policy;
        tagRectCorner corner;
        std::vector<std::string> order; // the nine holes, then the boundary
    };
    Case const cases[] = {
        {"X from the lower left: a serpentine of rows", SEQ_POLICY_X, RECT_LEFT_BOTTOM,
         {"30,30", "50,30", "70,30", "70,50", "50,50", "30,50", "30,70", "50,70", "70,70", "50,50"}},
        {"Y from the upper right: columns from the right", SEQ_POLICY_Y, RECT_RIGHT_TOP,
         {"70,70", "70,50", "70,30", "50,30", "50,50", "50,70", "30,70", "30,50", "30,30", "50,50"}},
        // Neighbours 20 apart tie; the holes are listed row by row from the bottom, so the
        // earlier row wins (from (50, 70): (50, 50) before (30, 70)).
        {"shortest path from the lower left", SEQ_POLICY_SHORTEST, RECT_LEFT_BOTTOM,
         {"30,30", "50,30", "70,30", "70,50", "70,70", "50,70", "50,50", "30,50", "30,70", "50,50"}},
    };
    for (Case const& c : cases) {
        LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(plate);
        ASSERT_EQ(loops->size(), 10u);
        auto const sequenced = boost::make_shared<LoopInstanceList>();
        ConfigData const config = Config(c.policy, c.corner);
        CutSequenceListPtr const seqs = Generate(plate, config, loops, sequenced);
        EXPECT_EQ(Centres(*seqs), c.order) << c.name;
        EXPECT_TRUE(loops->empty()) << c.name;
        ASSERT_EQ(sequenced->size(), seqs->size()) << c.name;
        for (size_t i = 0; i < seqs->size(); ++i)
            EXPECT_EQ(boost::dynamic_pointer_cast<LoopSequence>((*seqs)[i])->GetLoopInst(), (*sequenced)[i]) << c.name;
        EXPECT_TRUE(boost::dynamic_pointer_cast<LoopSequence>(seqs->back())->GetLoopInst()->CachedLoop()->IsBoundaryLoop());
    }
}

TEST_F(LoopSequenceManagement, ABoundaryAloneGivesOneSequence)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(60, 40), Point2D(0, 0));
    m_sheet.RebuildInstances();
    LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(m_sheet.Instance(0));
    ConfigData const config = Config(SEQ_POLICY_X, RECT_LEFT_BOTTOM);
    CutSequenceListPtr const seqs = Generate(m_sheet.Instance(0), config, loops, boost::make_shared<LoopInstanceList>());
    ASSERT_EQ(seqs->size(), 1u);
    EXPECT_EQ((*seqs)[0]->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
    EXPECT_TRUE(Generate(m_sheet.Instance(0), config, boost::make_shared<LoopInstanceList>(),
                         boost::make_shared<LoopInstanceList>())
                    ->empty());
}

TEST_F(LoopSequenceManagement, OnlyTheUnsequencedInnerLoopsAreAdded)
{
    PartInstancePtr const plate = HoleField();
    ConfigData const config = Config(SEQ_POLICY_SHORTEST, RECT_LEFT_BOTTOM);
    auto const existing = boost::make_shared<CutSequenceList>();
    existing->push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(plate, 1)));
    existing->push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(plate, 2)));
    CutSequenceListPtr const added =
        LoopSequenceManager::GenLoopSeqs_4_innerLoops(existing, plate, m_sheet.Instances(), &config);
    EXPECT_EQ(added->size(), 7u);
    for (ICutSequencePtr const& s : *added)
        EXPECT_FALSE(boost::dynamic_pointer_cast<LoopSequence>(s)->GetLoopInst()->CachedLoop()->IsBoundaryLoop());
    EXPECT_EQ(existing->size(), 2u);
    existing->insert(existing->end(), added->begin(), added->end());
    EXPECT_TRUE(LoopSequenceManager::GenLoopSeqs_4_innerLoops(existing, plate, m_sheet.Instances(), &config)->empty());
}

TEST_F(LoopSequenceManagement, AnInvalidSequenceIsRecognised)
{
    PartInstancePtr const plate = HoleField();
    LoopSequencePtr const seq = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(plate, 1));
    EXPECT_EQ(LoopSequenceManager::IsLoopSeqInvalid(seq, m_sheet.Instances()), 0);
    // The tool switched to no cutting.
    seq->GetLoopInst()->GetCacheData()->GetLoopTool()->SetIsToolDiabled(true);
    EXPECT_EQ(LoopSequenceManager::IsLoopSeqInvalid(seq, m_sheet.Instances()), 1);
    seq->GetLoopInst()->GetCacheData()->GetLoopTool()->SetIsToolDiabled(false);
    // A loop the part does not have.
    LoopSequencePtr const stray = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(plate, 2));
    stray->GetLoopInst()->SetLoopID(-42);
    EXPECT_EQ(LoopSequenceManager::IsLoopSeqInvalid(stray, m_sheet.Instances()), 1);
    // The part instance deleted.
    auto const none = boost::make_shared<PartInstanceList>();
    EXPECT_EQ(LoopSequenceManager::IsLoopSeqInvalid(seq, none), 1);
}

TEST_F(LoopSequenceManagement, ArrayLoopsGetGridSequencesSharingTheRunsAvoidanceData)
{
    m_sheet.Layout().Place(SheetPart::A, Point2D(0, 0));
    m_sheet.Layout().Place(SheetPart::A, Point2D(0, 100));
    m_sheet.RebuildInstances();
    auto const loops = boost::make_shared<LoopInstanceList>();
    loops->push_back(SequenceSheet::LoopOf(m_sheet.Instance(0), 1));
    loops->push_back(SequenceSheet::LoopOf(m_sheet.Instance(1), 1));
    loops->push_back(SequenceSheet::LoopOf(m_sheet.Instance(0), 0));
    ConfigData const config = Config(SEQ_POLICY_SHORTEST, RECT_LEFT_BOTTOM);
    CutSequenceListPtr const seqs = Generate(m_sheet.Instance(0), config, loops, boost::make_shared<LoopInstanceList>());
    ASSERT_EQ(seqs->size(), 3u);
    auto const g1 = boost::dynamic_pointer_cast<GridLoopSequence>((*seqs)[0]);
    auto const g2 = boost::dynamic_pointer_cast<GridLoopSequence>((*seqs)[1]);
    ASSERT_TRUE(g1 && g2);
    ASSERT_TRUE(g1->GetAvoidData());
    EXPECT_EQ(g1->GetAvoidData(), g2->GetAvoidData()); // one avoidance data per call
    EXPECT_EQ((*seqs)[2]->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
}

TEST_F(LoopSequenceManagement, ThePreviousLoopsCentreDecidesUnderShortestPath)
{
    PartInstancePtr const plate = HoleField();
    LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(plate);
    // Coming from the hole at (70, 70) (cut before, still listed here): the loop nearest its
    // centre comes first, not the one nearest the start corner.
    LoopInstancePtr const prev = SequenceSheet::LoopOf(plate, 9);
    ASSERT_NEAR(prev->GetCacheData()->GetOuterRect().GetCenterPt().X(), 70, 1e-9);
    ConfigData const config = Config(SEQ_POLICY_SHORTEST, RECT_LEFT_BOTTOM);
    CutSequenceListPtr const seqs = Generate(plate, config, loops, boost::make_shared<LoopInstanceList>(), prev);
    EXPECT_EQ(Centres(*seqs).front(), "70,70");
}

TEST_F(LoopSequenceManagement, AnOffsetCopyIsBoundToTheOffsetInstance)
{
    m_sheet.Layout().Place(SheetPart::A, Point2D(0, 0));
    m_sheet.RebuildInstances();
    LoopSequencePtr const seq = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(0), 1));
    ASSERT_EQ(seq->GetCutSequenceType(), CUTSEQ_GRID_LOOP_SEQUENCE);
    Rect2D const before = seq->GetLoopInst()->GetCacheData()->GetOuterRect();
    // The offset layout: the same part and instance id, the instance elsewhere.
    SequenceSheet offset;
    offset.Layout().Place(m_sheet.Layout().GetPart(SheetPart::A), Point2D(500, 0));
    offset.RebuildInstances();
    ASSERT_EQ(offset.Instance(0)->GetID(), m_sheet.Instance(0)->GetID());
    LoopSequencePtr const copy = LoopSequenceManager::ProcessOffset(seq, PartPlacementListPtr(), offset.Instances());
    EXPECT_EQ(copy->GetID(), seq->GetID());
    EXPECT_EQ(copy->GetCutSequenceType(), CUTSEQ_GRID_LOOP_SEQUENCE);
    EXPECT_EQ(copy->GetLoopInst()->GetPartInstance(), offset.Instance(0));
    EXPECT_NE(copy->GetLoopInst(), seq->GetLoopInst());
    EXPECT_NEAR(copy->GetLoopInst()->GetCacheData()->GetOuterRect().GetXMin(), before.GetXMin() + 500, 1e-6);
    // The source is untouched.
    EXPECT_EQ(seq->GetLoopInst()->GetPartInstance(), m_sheet.Instance(0));
    EXPECT_EQ(seq->GetLoopInst()->GetCacheData()->GetOuterRect().GetXMin(), before.GetXMin());
}

TEST_F(LoopSequenceManagement, ASequenceIsReboundToAClonedLayoutByPosition)
{
    m_sheet.Layout().Place(SheetPart::A, Point2D(0, 0));
    m_sheet.Layout().Place(SheetPart::Ring, Point2D(200, 0));
    m_sheet.RebuildInstances();
    LoopSequencePtr const seq = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(1), 1));
    // The clone: the same placements in the same order, parts and loops with new ids.
    SequenceSheet clone(SequenceSheet::DefaultSeed + 1);
    clone.Layout().Place(SheetPart::A, Point2D(0, 0));
    clone.Layout().Place(SheetPart::Ring, Point2D(200, 0));
    clone.RebuildInstances();
    int64_t const newLoopID = SequenceSheet::LoopOf(clone.Instance(1), 1)->GetLoopID();
    ASSERT_NE(newLoopID, seq->GetLoopInst()->GetLoopID());
    LoopSequenceManager::UpdateLoopSeq(seq, m_sheet.Instances(), clone.Instances());
    EXPECT_EQ(seq->GetLoopInst()->GetPartInstance(), clone.Instance(1));
    EXPECT_EQ(seq->GetLoopInst()->GetLoopID(), newLoopID);
}

TEST_F(LoopSequenceManagement, WithoutInterferenceCheckingTheLeadsStayAsTheyWere)
{
    PartInstancePtr const plate = HoleField();
    LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(plate);
    std::vector<std::pair<Point2D, Point2D>> before; // start-cut and pierce point of each loop
    for (LoopInstancePtr const& l : *loops)
        before.emplace_back(l->GetStartCutPt(), SequenceSheet::SequenceOf(l)->GetFirstCutPt());
    LoopInstanceListPtr const all(new LoopInstanceList(*loops));
    ConfigData const config = Config(SEQ_POLICY_X, RECT_LEFT_BOTTOM);
    Point2D point;
    CutSequenceListPtr const seqs = LoopSequenceManager::GenLoopSeq(point, LoopInstancePtr(), Rect2D(0, 100, 0, 100), nullptr,
                                                                    nullptr, loops, boost::make_shared<LoopInstanceList>(),
                                                                    OuterLoopGeomMap(), &config);
    for (size_t i = 0; i < all->size(); ++i) {
        EXPECT_LT((*all)[i]->GetStartCutPt().DistanceTo(before[i].first), 1e-9) << i;
        EXPECT_LT(SequenceSheet::SequenceOf((*all)[i])->GetFirstCutPt().DistanceTo(before[i].second), 1e-9) << i;
    }
    // The point ends at the last cut point of the last sequence, the boundary's.
    EXPECT_LT(point.DistanceTo(seqs->back()->GetLastCutPt()), 1e-9);
}

TEST_F(LoopSequenceManagement, WithInterferenceCheckingALeadIntoANeighbourIsRepaired)
{
    // The frame's hole starts at (100, 25) with its leads pointing up into the hole; the ring
    // nested in the hole reaches down to y = 26, into both leads.
    SeqSheetFixture sheet;
    PartPlacementPtr const frame = sheet.Place(SeqPart::Frame, Point2D(0, 0));
    sheet.Place(SeqPart::Ring, Point2D(80, 26));
    PartInstanceListPtr const instances = sheet.Instances();
    PartInstancePtr const instance = sheet.InstanceOf(frame);
    LoopInstancePtr const hole = sheet.LoopOf(frame, 1);
    ASSERT_LT(hole->GetStartCutPt().DistanceTo(Point2D(100, 25)), 1e-9);
    Point2D const pierceBefore = SequenceSheet::SequenceOf(hole)->GetFirstCutPt();
    Point2D const lastBefore = SequenceSheet::SequenceOf(hole)->GetLastCutPt();
    ASSERT_GT(pierceBefore.Y(), 26);
    ASSERT_GT(lastBefore.Y(), 26);

    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->SetLoopSeqDir(SEQ_POLICY_SHORTEST);
    rule->IsCheckIntf(1);
    ConfigData const config(CutRules::LeadRule(), rule, SeqSheetFixture::SheetSize());
    PartTopItemMap idMap;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(instances, instances->GetAllLoopInstanceRect(), idMap);
    auto const loops = boost::make_shared<LoopInstanceList>();
    loops->push_back(hole);
    Point2D point;
    CutSequenceListPtr const seqs = LoopSequenceManager::GenLoopSeq(
        point, LoopInstancePtr(), Rect2D(0, 200, 0, 200), PartPmtManager::GetPartTopLayer(top, instance->GetID()).get(),
        idMap.at(instance->GetID()).get(), loops, boost::make_shared<LoopInstanceList>(),
        PartPmtManager::CalcOutLoopGeom(instances), &config);
    ASSERT_EQ(seqs->size(), 1u);
    ICutSequencePtr const seq = seqs->front();
    // The leads no longer reach the ring: pierce and end point moved, outside the ring.
    Point2D const ring(100, 46);
    EXPECT_GT(seq->GetFirstCutPt().DistanceTo(pierceBefore), 1e-6);
    EXPECT_GT(seq->GetFirstCutPt().DistanceTo(ring), 20);
    EXPECT_GT(seq->GetLastCutPt().DistanceTo(lastBefore), 1e-6);
    EXPECT_GT(seq->GetLastCutPt().DistanceTo(ring), 20);
    // The point returned is the repaired sequence's last cut point.
    EXPECT_LT(point.DistanceTo(seq->GetLastCutPt()), 1e-9);
}

TEST_F(LoopSequenceManagement, AStripTieKeepsTheCorner)
{
    // One column of three holes walked in X strips: each strip is one hole, and both ends of
    // the next strip are the same hole at the same distance, so the corner stays lower left.
    HoleGrid holes;
    holes.rows = 3;
    m_sheet.Layout().Place(SheetFixture::HolePlatePart(100, 100, holes), Point2D(0, 0));
    m_sheet.RebuildInstances();
    LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(m_sheet.Instance(0));
    loops->erase(loops->begin()); // the holes only
    LoopInstancePtr const first = loops->front();
    tagRectCorner corner = RECT_LEFT_BOTTOM;
    Rect2D const rect(0, 100, 0, 100);
    LoopInstanceListPtr const strip = LoopSequenceManager::GetStrip(loops, first, rect, corner, XY_DIRECTION_X);
    ASSERT_TRUE(strip);
    EXPECT_EQ(corner, RECT_LEFT_BOTTOM);
    EXPECT_EQ(strip->size(), 1u);
    EXPECT_EQ(loops->size(), 2u);
    // From a loop nearer the right end, the strip starts there and the corner switches.
    LoopInstanceListPtr const field = SequenceSheet::LoopsOf(HoleField());
    field->erase(field->begin());
    LoopInstancePtr const right = field->back(); // (70, 70)
    tagRectCorner switched = RECT_LEFT_BOTTOM;
    LoopInstanceListPtr const row = LoopSequenceManager::GetStrip(field, right, rect, switched, XY_DIRECTION_X);
    EXPECT_EQ(switched, RECT_RIGHT_BOTTOM);
    EXPECT_EQ(row->size(), 3u); // the lower row
    // An empty rest after a previous loop ends the strips.
    auto const empty = boost::make_shared<LoopInstanceList>();
    EXPECT_FALSE(LoopSequenceManager::GetStrip(empty, right, rect, switched, XY_DIRECTION_X));
}

// A face with open lines drawn into it (a lamp symbol: the lines of its filament end inside the
// bulb). A line that enters the face, by an end or across it, is cut before the face, in the
// nesting layers and in the tour's pieces: once the face is cut free, the line would be cut on
// a loose piece and the head would leave its end over the cut face. A line beside it is not.
TEST_F(LoopSequenceManagement, OpenLinesIntoAFaceAreCutBeforeIt)
{
    IPatternLoopPtr const bulb = SheetFixture::CircleLoop(Point2D(20, 20), 10);
    // Its first element (and middle) outside the bulb, its end inside.
    IPatternLoopPtr const into = PointLoop({Point2D(0, 0), Point2D(20, 0), Point2D(20, 16)}, false);
    IPatternLoopPtr const across = PointLoop({Point2D(0, 25), Point2D(40, 25)}, false);
    IPatternLoopPtr const beside = PointLoop({Point2D(50, 0), Point2D(60, 0)}, false);
    m_sheet.Layout().Place(SheetFixture::BuildPart("lamp", {bulb, into, across, beside}), Point2D(100, 100));
    m_sheet.RebuildInstances();
    LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(m_sheet.Instance(0));
    ASSERT_EQ(loops->size(), 4u);
    // The loops by their boxes on the sheet.
    auto indexOf = [&](double xMin, double xMax) {
        for (size_t k = 0; k < loops->size(); ++k) {
            Rect2D const box = (*loops)[k]->GetCacheData()->GetOuterRect();
            if (std::fabs(box.GetXMin() - xMin) < 1e-6 && std::fabs(box.GetXMax() - xMax) < 1e-6)
                return k;
        }
        ADD_FAILURE() << "no loop from " << xMin << " to " << xMax;
        return loops->size();
    };
    size_t const iBulb = indexOf(110, 130), iInto = indexOf(100, 120), iAcross = indexOf(100, 140), iBeside = indexOf(150, 160);
    ASSERT_LT(std::max({iBulb, iInto, iAcross, iBeside}), loops->size());

    std::vector<LoopInstanceListPtr> const layers = LoopSequenceManager::GetNestingLayers(*loops);
    auto layerOf = [&](size_t loop) {
        for (size_t k = 0; k < layers.size(); ++k)
            if (std::find(layers[k]->begin(), layers[k]->end(), (*loops)[loop]) != layers[k]->end())
                return k;
        return layers.size();
    };
    EXPECT_LT(layerOf(iInto), layerOf(iBulb));
    EXPECT_LT(layerOf(iAcross), layerOf(iBulb));
    EXPECT_EQ(layerOf(iBeside), layerOf(iBulb));

    std::vector<ICutSequencePtr> seqs;
    for (LoopInstancePtr const& loop : *loops)
        seqs.push_back(SequenceSheet::SequenceOf(loop));
    SequenceTour::Pieces const pieces = SequenceTour::PiecesOf(seqs, false);
    ASSERT_EQ(pieces.pieces.size(), seqs.size());
    std::vector<size_t> const& first = pieces.pieces[iBulb].after; // each sequence its own piece
    EXPECT_NE(std::find(first.begin(), first.end(), iInto), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), iAcross), first.end());
    EXPECT_EQ(std::find(first.begin(), first.end(), iBeside), first.end());
}

// A relay symbol's terminal dots: small rings that lines end in or run through, the line's
// points at its ends and its first element's middle all outside the ring; and a row of such
// dots made one array loop, the line ending in its second copy.
TEST_F(LoopSequenceManagement, OpenLinesThroughASmallRingAreCutBeforeIt)
{
    for (bool const array : {false, true}) {
        SCOPED_TRACE(array ? "an array of two dots" : "one dot");
        auto patterns = boost::make_shared<PatternList>();
        IPatternLoopPtr dot;
        if (array) {
            dot = CircleGrid(Point2D(21, 8), 0.5, 7, 1, 2, *patterns);
        } else {
            dot = SheetFixture::CircleLoop(Point2D(28, 8), 0.5);
        }
        IPatternLoopPtr const through = PointLoop({Point2D(28, 16), Point2D(28, 0)}, false);
        IPatternLoopPtr const into = PointLoop({Point2D(53, 8), Point2D(28, 8)}, false);
        SequenceSheet sheet;
        sheet.Layout().Place(SheetFixture::BuildPart("relay", {dot, through, into}, CutSetup(), patterns), Point2D(100, 100));
        sheet.RebuildInstances();
        LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(sheet.Instance(0));
        ASSERT_EQ(loops->size(), 3u);
        size_t iDot = loops->size();
        for (size_t k = 0; k < loops->size(); ++k)
            if (Rect2D const box = (*loops)[k]->GetCacheData()->GetOuterRect(); box.GetHeight() > 0.5 && box.GetHeight() < 1.5)
                iDot = k;
        ASSERT_LT(iDot, loops->size());

        std::vector<LoopInstanceListPtr> const layers = LoopSequenceManager::GetNestingLayers(*loops);
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers.back()->size(), 1u);
        EXPECT_EQ(layers.back()->front(), (*loops)[iDot]);

        std::vector<ICutSequencePtr> seqs;
        for (LoopInstancePtr const& loop : *loops)
            seqs.push_back(SequenceSheet::SequenceOf(loop));
        SequenceTour::Pieces const pieces = SequenceTour::PiecesOf(seqs, false);
        ASSERT_EQ(pieces.pieces.size(), seqs.size());
        EXPECT_EQ(pieces.pieces[iDot].after.size(), 2u);
    }
}

// A row of three round holes made by hand as one array loop, its third copy holding a disc: the
// disc is an island of the plate's, or a part of its own laid in that hole. Either way the disc
// is cut before the array (the hole's slug would drop with it uncut), in the nesting layers of
// the part's loops and in the tour's pieces; the island lies at depth 2 (its kerf outside).
// The array's first copy holds nothing, and these once judged the array by it alone.
TEST_F(LoopSequenceManagement, AnArrayLoopHoldsWhatLiesInAnyOfItsCopies)
{
    for (bool const ownPart : {false, true}) {
        SCOPED_TRACE(ownPart ? "a disc part in the third hole" : "an island in the third hole");
        auto patterns = boost::make_shared<PatternList>();
        IPatternLoopPtr const holes = CircleGrid(Point2D(20, 20), 8, 25, 1, 3, *patterns);
        std::vector<IPatternLoopPtr> plateLoops{SheetFixture::RectangleLoop(0, 0, 100, 40), holes};
        if (!ownPart)
            plateLoops.push_back(SheetFixture::CircleLoop(Point2D(70, 20), 2));
        SequenceSheet sheet;
        PartPtr const plate = SheetFixture::BuildPart("plate", plateLoops, CutSetup(), patterns);
        sheet.Layout().Place(plate, Point2D(0, 0));
        if (ownPart)
            sheet.Layout().Place(SheetFixture::BuildPart("disc", {SheetFixture::CircleLoop(Point2D(0, 0), 2)}), Point2D(70, 20));
        else
            for (const IPatternLoopPtr& loop : *plate->GetCadData()->GetPatternLoopList())
                if (loop->GetCacheData()->GetLoopRect().GetWidth() < 5) {
                    EXPECT_EQ(loop->GetContainmentDepth(), 2);
                }
        sheet.RebuildInstances();
        LoopInstanceListPtr loops = SequenceSheet::LoopsOf(sheet.Instance(0));
        if (ownPart)
            loops->push_back(SequenceSheet::LoopsOf(sheet.Instance(1))->front());
        size_t iDisc = loops->size(), iHoles = loops->size();
        for (size_t k = 0; k < loops->size(); ++k) {
            const double width = (*loops)[k]->GetCacheData()->GetOuterRect().GetWidth();
            (width < 5 ? iDisc : width > 50 && width < 80 ? iHoles : k) = k;
        }
        ASSERT_LT(std::max(iDisc, iHoles), loops->size());

        if (!ownPart) {
            auto const inner = boost::make_shared<LoopInstanceList>();
            inner->push_back((*loops)[iHoles]);
            inner->push_back((*loops)[iDisc]);
            std::vector<LoopInstanceListPtr> const layers = LoopSequenceManager::GetNestingLayers(*inner);
            ASSERT_EQ(layers.size(), 2u);
            EXPECT_EQ(layers.front()->front(), (*loops)[iDisc]);
        }
        std::vector<ICutSequencePtr> seqs;
        for (LoopInstancePtr const& loop : *loops)
            seqs.push_back(SequenceSheet::SequenceOf(loop));
        SequenceTour::Pieces const pieces = SequenceTour::PiecesOf(seqs, false);
        ASSERT_EQ(pieces.pieces.size(), seqs.size());
        std::vector<size_t> const& after = pieces.pieces[iHoles].after; // each sequence its own piece
        EXPECT_NE(std::find(after.begin(), after.end(), iDisc), after.end());
    }
}

// A part of three faces in a column, each a ring round a triangle: the rings' holes made one
// array loop (its copies in three different outlines, its box in none). The holes go before
// every outline around one of their copies and after the islands in them; the array's box
// held by no outline let the holes go with the outlines, after two of them, and the head left
// each hole over a face already cut free.
TEST_F(LoopSequenceManagement, AnArrayOfHolesInSeveralFacesIsCutBeforeTheirOutlines)
{
    auto patterns = boost::make_shared<PatternList>();
    std::vector<IPatternLoopPtr> loops{CircleGrid(Point2D(30, 30), 10, 50, 3, 1, *patterns)};
    for (double const y : {30.0, 80.0, 130.0}) {
        loops.push_back(SheetFixture::CircleLoop(Point2D(30, y), 12));
        loops.push_back(PointLoop({Point2D(34, y), Point2D(30, y + 6), Point2D(26, y)}));
    }
    SequenceSheet sheet;
    sheet.Layout().Place(SheetFixture::BuildPart("faces", loops, CutSetup(), patterns), Point2D(100, 100));
    sheet.RebuildInstances();
    LoopInstanceListPtr const placed = SequenceSheet::LoopsOf(sheet.Instance(0));
    ASSERT_EQ(placed->size(), 7u);
    // The loops by their boxes: the array is 20 across and 120 high, an outline 24 across,
    // an island 8.
    std::vector<LoopInstancePtr> holes, outlines, islands;
    for (LoopInstancePtr const& loop : *placed) {
        Rect2D const box = loop->GetCacheData()->GetOuterRect();
        (box.GetHeight() > 100 ? holes : box.GetWidth() > 22 ? outlines : islands).push_back(loop);
    }
    ASSERT_EQ(holes.size(), 1u);
    ASSERT_EQ(outlines.size(), 3u);
    ASSERT_EQ(islands.size(), 3u);

    std::vector<LoopInstanceListPtr> const layers = LoopSequenceManager::GetNestingLayers(*placed);
    auto layerOf = [&](LoopInstancePtr const& loop) {
        for (size_t k = 0; k < layers.size(); ++k)
            if (std::find(layers[k]->begin(), layers[k]->end(), loop) != layers[k]->end())
                return k;
        return layers.size();
    };
    for (LoopInstancePtr const& outline : outlines)
        EXPECT_LT(layerOf(holes.front()), layerOf(outline));
    for (LoopInstancePtr const& island : islands)
        EXPECT_LT(layerOf(island), layerOf(holes.front()));

    // The same in the tour over the sequences: each outline waits for the holes.
    std::vector<ICutSequencePtr> seqs;
    size_t iHoles = placed->size();
    for (size_t k = 0; k < placed->size(); ++k) {
        seqs.push_back(SequenceSheet::SequenceOf((*placed)[k]));
        if ((*placed)[k] == holes.front())
            iHoles = k;
    }
    SequenceTour::Pieces const pieces = SequenceTour::PiecesOf(seqs, false);
    ASSERT_EQ(pieces.pieces.size(), seqs.size());
    for (size_t k = 0; k < placed->size(); ++k)
        if (std::find(outlines.begin(), outlines.end(), (*placed)[k]) != outlines.end()) {
            std::vector<size_t> const& after = pieces.pieces[k].after;
            EXPECT_NE(std::find(after.begin(), after.end(), iHoles), after.end()) << "outline " << k;
        }
}
