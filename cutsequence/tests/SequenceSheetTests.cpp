// The sheets that every sequence test builds on: parts by size cut as their setup says,
// placements and instances with explicit ids, drawn ids that no later sheet draws again.
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Builds parts, places them on sheets and reads the result back through the CAD loops, the cut
// features and the loop instances. The part tests compare loop counts, outlines and tool data with
// the setup that was passed in; the placement tests follow a part from its placement to its
// instance, its loops and its sequence. Instances are built from the placements and then kept, so
// a placement added later needs a rebuild before it is seen. The id test carries one set across
// two sheets, which is how it notices an id drawn twice.
PatternLoopCutFeatureListPtr FeaturesOf(const PartPtr& part)
{
    return part->GetCamDataList()->front()->GetLoopFeatureList();
}

// Counts the loops of the geometry, boundary included; the cut features are counted apart, so the
// two numbers can be checked against each other.
size_t LoopCount(const PartPtr& part)
{
    return part->GetCadData()->GetPatternLoopList()->size();
}

} // namespace

TEST(SequenceSheets, PartsBySizeHaveTheirLoopsAndTheirCutSetup)
{
    SequenceSheet sheet;
    // Two rows of three holes make six loops, and with the boundary the plate has the seven that
    // its case expects.
    HoleGrid rectHoles;
    rectHoles.round = false;
    rectHoles.width = 8;
    rectHoles.height = 4;
    rectHoles.rows = 2;
    rectHoles.columns = 3;
    rectHoles.spacing = 15;
    // The loop count includes the boundary, and width and height are those of the whole outline.
    // The circle's 30 is thus a diameter, and a default HoleGrid gives one hole, hence two loops.
    struct Case {
        const char* name;
        PartPtr part;
        size_t loops;
        double width, height;
    } const cases[] = {
        {"rectangle", SheetFixture::RectanglePart(100, 40), 1, 100, 40},
        {"rounded rectangle", SheetFixture::RoundedRectanglePart(80, 50, 10), 1, 80, 50},
        {"circle", SheetFixture::CirclePart(30), 1, 30, 30},
        {"L with an arc corner", SheetFixture::LPart(100, 80, 30, 5), 1, 100, 80},
        {"plate with round holes", SheetFixture::HolePlatePart(60, 40, HoleGrid()), 2, 60, 40},
        {"plate with rectangular holes", SheetFixture::HolePlatePart(80, 50, rectHoles), 7, 80, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoopCount(c.part), c.loops);
        // Index 0 has to be the boundary, because other checks here take the front loop or the
        // front feature as the outer one.
        EXPECT_EQ(c.part->GetCadData()->GetPatternLoopList()->GetBoundaryLoop(), 0);
        Rect2D const box = c.part->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox();
        EXPECT_NEAR(box.GetWidth(), c.width, 1e-6);
        EXPECT_NEAR(box.GetHeight(), c.height, 1e-6);
        // One cut feature per loop; a feature missing for a hole would otherwise go unnoticed in
        // the loop below.
        ASSERT_EQ(FeaturesOf(c.part)->size(), c.loops);
        for (const PatternLoopCutFeaturePtr& f : *FeaturesOf(c.part)) {
            EXPECT_EQ(f->GetLoopTool()->GetToolName(), "Auto");
            EXPECT_DOUBLE_EQ(f->GetLoopTool()->GetToolWidth(), 0.2);
            // A part without micro joints may have no joint object, an object without a list, or
            // an empty list; the three count as the same.
            EXPECT_TRUE(!f->GetLoopMicroJoint() || !f->GetLoopMicroJoint()->GetMicroJointList() ||
                        f->GetLoopMicroJoint()->GetMicroJointList()->empty());
        }
    }
}

// One rectangle gets a setup with its fields changed and a second one the default setup, so that a
// value which ignores the setup shows up in one of the two halves.
TEST(SequenceSheets, TheSetupSetsToolLeadsStartCutAndJoints)
{
    SequenceSheet sheet;
    CutSetup setup;
    setup.toolName = "Fine";
    setup.kerf = 0.35;
    setup.leadIn = false;
    setup.leadOut = false;
    setup.startCut = CutSetup::StartCut::Corner;
    setup.microJoints = true;
    PartPtr const part = SheetFixture::RectanglePart(100, 40, setup);
    PatternLoopCutFeaturePtr const feature = FeaturesOf(part)->front();
    EXPECT_EQ(feature->GetLoopTool()->GetToolName(), "Fine");
    EXPECT_DOUBLE_EQ(feature->GetLoopTool()->GetToolWidth(), 0.35);
    // Stops here when the joint object or its list is null, since the next line reads through
    // both.
    ASSERT_TRUE(feature->GetLoopMicroJoint() && feature->GetLoopMicroJoint()->GetMicroJointList());
    EXPECT_FALSE(feature->GetLoopMicroJoint()->GetMicroJointList()->empty());

    // The rectangle's corner lands on the placement point, so the expected start is (200, 100)
    // itself.
    sheet.Layout().Place(part, Point2D(200, 100));
    LoopInstancePtr const loop = SequenceSheet::LoopOf(sheet.Instance(0), 0);
    EXPECT_EQ(loop->EnableLeadIn(), 0);
    EXPECT_EQ(loop->EnableLeadOut(), 0);
    // The corner where the loop starts, without leads the pierce point itself.
    EXPECT_LT(loop->GetStartCutPt().DistanceTo(Point2D(200, 100)), 1e-6);
    // With a lead-in the pierce point would lie off the contour; with both leads disabled it has
    // to fall on the start of the cut.
    EXPECT_LT(LoopInstManager::GetPiercePt(loop.get()).DistanceTo(Point2D(200, 100)), 1e-6);

    // The geometry kind: the middle of the first side, the leads of the rules.
    sheet.Layout().Place(SheetFixture::RectanglePart(100, 40), Point2D(0, 0));
    // Instance(0) has already built the instance list, so the second placement appears as instance
    // 1 only after a rebuild.
    sheet.RebuildInstances();
    LoopInstancePtr const plain = SequenceSheet::LoopOf(sheet.Instance(1), 0);
    // The first side runs from (0, 0) to (100, 0), which puts its middle at x = 100 / 2 = 50.
    EXPECT_LT(plain->GetStartCutPt().DistanceTo(Point2D(50, 0)), 1e-6);
    EXPECT_EQ(plain->EnableLeadIn(), 1);
    EXPECT_EQ(plain->EnableLeadOut(), 1);
}

TEST(SequenceSheets, IdsAreExplicitAndNoSheetDrawsTheIdsOfOneBefore)
{
    // Two sheets of the same seed in one process, and an object made after the first one's life:
    // the second sheet's drawn ids are none of those given out before it (the generator was seeded
    // back to the same seed by every sheet, so the second drew the first one's ids again).
    std::set<int64_t> given;
    // The first run finds the set empty and merely fills it; the second run is the one that can
    // fail.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        SequenceSheet sheet;
        PartPtr const square = SheetFixture::RectanglePart(10, 10);
        // Three squares of width 10 with a gap of 2 start at x = 0, 12 and 24 and take the
        // placement ids 1, 2 and 3.
        std::vector<PartPlacementPtr> const row = sheet.Layout().PlaceRow(square, Point2D(0, 0), 3, 2);
        // A grid is one placement with four instances. It takes the id 77 that is passed in, and
        // brings the sheet to 3 + 4 = 7 instances.
        sheet.Layout().PlaceGrid(square, Point2D(0, 50), 2, 2, 12, 12, 0.0, 77);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0]->GetID(), 1);
        EXPECT_EQ(row[2]->GetID(), 3);
        EXPECT_NEAR(row[2]->GetRectBox().GetXMin(), 24.0, 1e-9);
        EXPECT_EQ(sheet.Layout().Placements()->back()->GetID(), 77);
        PartInstanceListPtr const instances = sheet.Instances();
        ASSERT_EQ(instances->size(), 7u);
        EXPECT_EQ(instances->front()->GetID(), 1);
        EXPECT_EQ(instances->back()->GetID(), 7);
        // A second call returns the same list object, so code that holds an instance keeps
        // pointing into the sheet's own list.
        EXPECT_EQ(sheet.Instances(), instances);

        // The argument is the first sequence id; seven sequences therefore end at 100 + 6 = 106.
        CutSequenceListPtr const all = sheet.SequenceAll(100);
        ASSERT_EQ(all->size(), 7u);
        EXPECT_EQ(all->back()->GetID(), 106);
        // Placement, instance and sequence ids stay out of this list: they are numbered from fixed
        // starts and repeat on the second sheet by design.
        std::vector<int64_t> drawn = {square->GetID(), square->GetCadData()->GetID(),
                                      square->GetCamDataList()->front()->GetID()};
        for (const PartInstancePtr& instance : *instances) {
            LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(instance);
            for (const LoopInstancePtr& loop : *loops)
                drawn.push_back(loop->GetID());
        }
        for (int64_t id : drawn)
            EXPECT_FALSE(given.count(id)) << id << " was given out before";
        // Added after the check, or every id would find itself in the set.
        given.insert(drawn.begin(), drawn.end());
    }
    // Made after both sheets: an id neither gave.
    EXPECT_FALSE(given.count(SheetFixture::RectanglePart(10, 10)->GetID()));
}

// Each of the 200 plates has a boundary and three holes, which gives the 800 loops. Comparing
// every pair takes 200 * 199 / 2 = 19900 checks.
TEST(SequenceSheets, ALargeNestedSheetOfPlatesDoesNotOverlap)
{
    SequenceSheet sheet;
    sheet.PlaceHolePlates(200, 3);
    PartInstanceListPtr const instances = sheet.Instances();
    ASSERT_EQ(instances->size(), 200u);
    EXPECT_EQ(LoopInstManager::GetLoopInstList(instances)->size(), 800u);
    std::vector<Rect2D> boxes;
    for (const PartPlacementPtr& p : *sheet.Layout().Placements())
        boxes.push_back(p->GetRectBox());
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Two boxes are apart when one ends before the other begins on at least one axis.
            // Edges that touch, or overlap by no more than 1e-6, still count as apart.
            bool const apart = boxes[i].GetXMax() <= boxes[j].GetXMin() + 1e-6 ||
                               boxes[j].GetXMax() <= boxes[i].GetXMin() + 1e-6 ||
                               boxes[i].GetYMax() <= boxes[j].GetYMin() + 1e-6 ||
                               boxes[j].GetYMax() <= boxes[i].GetYMin() + 1e-6;
            // Ends the test at the first overlapping pair, so that one wrong pitch does not print
            // thousands of failures.
            ASSERT_TRUE(apart) << i << " and " << j;
        }
}

TEST(SequenceSheets, TheSequencingSheetsPartsAndPlacements)
{
    struct Case {
        const char* name;
        SeqPart kind;
        size_t loops;
        bool closed;      // the boundary (first) loop
        bool arrayInside; // the second loop is an array loop
    };
    Case const cases[] = {
        {"plate", SeqPart::Plate, 4, true, false},   {"ring", SeqPart::Ring, 2, true, false},
        {"L", SeqPart::L, 1, true, false},           {"array", SeqPart::Array, 2, true, true},
        {"joined", SeqPart::Joined, 1, true, false}, {"frame", SeqPart::Frame, 2, true, false},
        {"open", SeqPart::Open, 1, false, false},
    };
    // The same parts are checked with line leads and without leads, each time on a new fixture.
    for (auto leads : {SeqSheetFixture::Leads::Line, SeqSheetFixture::Leads::None}) {
        SeqSheetFixture sheet(leads);
        for (Case const& c : cases) {
            SCOPED_TRACE(c.name);
            // Every kind goes to the same spot. The overlap does no harm, because the instance is
            // looked up by its placement and not by its position.
            PartPlacementPtr const placed = sheet.Place(c.kind, Point2D(500, 500), 0.5);
            LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(sheet.InstanceOf(placed));
            // Must hold before the second loop is read with at(1) below.
            ASSERT_EQ(loops->size(), c.loops);
            EXPECT_EQ(loops->front()->CachedLoop()->IsOpenPath(0.0001), !c.closed);
            if (c.arrayInside) {
                EXPECT_EQ(loops->at(1)->CachedLoop()->GetLoopType(), LOOP_ARRAY);
            }
            // Without leads the first cut point is the start of the contour. Line leads move it
            // away, and the open part is left out of the comparison.
            if (c.closed && leads == SeqSheetFixture::Leads::None) {
                EXPECT_LT(SequenceSheet::SequenceOf(loops->front())->GetFirstCutPt().DistanceTo(loops->front()->GetStartCutPt()),
                          1e-9);
            }
        }
        PatternLoopCutFeaturePtr const joined = FeaturesOf(sheet.GetPart(SeqPart::Joined))->front();
        EXPECT_EQ(joined->GetLoopMicroJoint()->GetMicroJointList()->size(), 2u);
    }
    // Grids, blocks and a part nested in the frame's hole; placements numbered in order.
    SeqSheetFixture sheet;
    PartPlacementPtr const grid = sheet.PlaceGrid(SeqPart::Ring, Point2D(0, 0), 2, 3, 50, 50);
    std::vector<PartPlacementPtr> const block = sheet.PlaceBlock(SeqPart::Plate, Point2D(0, 200), 2, 2, 5);
    PartPlacementPtr const frame = sheet.Place(SeqPart::Frame, Point2D(1000, 0));
    PartPlacementPtr const nested = sheet.PlaceInFrame(frame, SeqPart::L);
    // Six rings, four plates, then the frame and the part inside it.
    EXPECT_EQ(sheet.Instances()->size(), 6u + 4u + 2u);
    EXPECT_EQ(grid->GetID(), 1);
    // The grid counts as one placement (1), the block as four (2 to 5), the frame is 6 and the
    // nested part 7.
    EXPECT_EQ(nested->GetID(), 7);
    Rect2D const box = SequenceSheet::LoopOf(sheet.InstanceOf(nested), 0)->GetCacheData()->GetOuterRect();
    // The frame stands at (1000, 0), and the nested part is centred 100 to the right of that point
    // and 100 above it.
    EXPECT_NEAR(box.GetCenterPt().X(), 1100, 1e-9);
    EXPECT_NEAR(box.GetCenterPt().Y(), 100, 1e-9);
    Rect2D const last = SequenceSheet::LoopOf(sheet.InstanceOf(block.back()), 0)->GetCacheData()->GetOuterRect();
    // The last plate of the two by two block lies one plate and one gap further on both axes: 0 +
    // 100 + 5 and 200 + 50 + 5.
    EXPECT_NEAR(last.GetXMin(), 105, 1e-9);
    EXPECT_NEAR(last.GetYMin(), 255, 1e-9);
}
