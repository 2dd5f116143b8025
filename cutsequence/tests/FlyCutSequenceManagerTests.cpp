// Whether holes can be cut as one fly cut, its start corner, and the upkeep of fly-cut
// sequences.
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceBoxes.h"

#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/Part.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A grid of equal holes 30 apart, for HolePlatePart. Round holes take the width as their diameter,
// so two neighbours of width 10 leave a gap of 20; the others are 8 x 4 rectangles.
HoleGrid Holes(int rows, int columns, bool round = true)
{
    HoleGrid holes;
    holes.round = round;
    holes.width = round ? 10 : 8;
    holes.height = 4;
    holes.rows = rows;
    holes.columns = columns;
    holes.spacing = 30;
    return holes;
}

// The loop instances (by loop index) of a part placed on the sheet.
LoopInstanceListPtr LoopsOf(SeqSheetFixture& sheet, PartPtr const& part, Point2D const& at, std::vector<size_t> const& loops,
                            double angle = 0.0)
{
    // The instances are rebuilt after each placement, since the loops are looked up by the
    // placement just made.
    PartPlacementPtr const placed = sheet.Sheet().Layout().Place(part, at, angle);
    sheet.Sheet().RebuildInstances();
    auto list = boost::make_shared<LoopInstanceList>();
    // The list keeps the order and the repeats of the indices: {1, 1, 1, 1} gives four entries for
    // one hole, and 0 picks the plate's outline.
    for (size_t l : loops)
        list->push_back(sheet.LoopOf(placed, l));
    return list;
}

// Appends to the list behind a and returns that same list, so the caller's first list grows while
// b stays as it was.
LoopInstanceListPtr Joined(LoopInstanceListPtr a, LoopInstanceListPtr const& b)
{
    a->insert(a->end(), b->begin(), b->end());
    return a;
}

// A plate whose holes are the loops, in order.
PartPtr PlateWith(std::vector<IPatternLoopPtr> holes)
{
    // The outline goes in front, which makes it loop 0 and the first hole loop 1, the numbering
    // the cases below rely on.
    holes.insert(holes.begin(), SheetFixture::RectangleLoop(0, 0, 100, 100));
    return SheetFixture::BuildPart("holes", holes);
}

} // namespace

// Each case selects loops on a sheet of its own and states the outcome twice: by the returned flag
// and by the message boxes left in the sink.
TEST(FlyCutSequenceManagement, TheCheckOfTheSelectedHoles)
{
    SequenceBoxes const boxes;
    using Loops = std::function<LoopInstanceListPtr(SeqSheetFixture&)>;
    PartPtr const square = SheetFixture::HolePlatePart(100, 100, Holes(2, 2));
    PartPtr const row = SheetFixture::HolePlatePart(100, 100, Holes(1, 3));
    PartPtr const six = SheetFixture::HolePlatePart(100, 100, Holes(2, 3));
    PartPtr const rects = SheetFixture::HolePlatePart(100, 100, Holes(2, 3, false));
    // The centres form a full 30 x 30 square; only the last radius, 6 against 5, spoils the set,
    // so the refusal must come from the size.
    PartPtr const radii = PlateWith({SheetFixture::CircleLoop({20, 20}, 5), SheetFixture::CircleLoop({50, 20}, 5),
                                     SheetFixture::CircleLoop({20, 50}, 5), SheetFixture::CircleLoop({50, 50}, 6)});
    // The last rectangle is 10 x 7 where the others are 10 x 6. It grows by 0.5 both up and down,
    // so its centre stays at (50, 50) and the lattice remains exact.
    PartPtr const sides = PlateWith({SheetFixture::RectangleLoop(15, 17, 25, 23), SheetFixture::RectangleLoop(45, 17, 55, 23),
                                     SheetFixture::RectangleLoop(15, 47, 25, 53), SheetFixture::RectangleLoop(45, 46.5, 55, 53.5)});
    // The loops are a function because they can only be made once the case's sheet exists. The
    // lambdas hold the parts by reference, so the parts must be declared before the table and
    // outlive it.
    struct Case {
        const char* what;
        Loops loops;
        std::string boxes; // empty: accepted
    };
    Case const cases[] = {
        {"four equal circles on a square", [&](SeqSheetFixture& s) { return LoopsOf(s, square, {500, 500}, {1, 2, 3, 4}); }, ""},
        {"rectangles on a 2 x 3 grid", [&](SeqSheetFixture& s) { return LoopsOf(s, rects, {500, 500}, {1, 2, 3, 4, 5, 6}); }, ""},
        {"a rotated 2 x 3 grid",
         [&](SeqSheetFixture& s) { return LoopsOf(s, six, {500, 500}, {1, 2, 3, 4, 5, 6}, 0.3); }, ""},
        {"three in a row", [&](SeqSheetFixture& s) { return LoopsOf(s, row, {500, 500}, {1, 2, 3}); }, "16001"},
        {"rectangles with one circle",
         [&](SeqSheetFixture& s) {
             // Both arguments place a part, and C++ leaves open which is evaluated first. The
             // joined list has the rectangles first either way.
             return Joined(LoopsOf(s, rects, {500, 500}, {1, 2, 3, 4, 5, 6}), LoopsOf(s, square, {700, 500}, {1}));
         },
         "16070"},
        {"the outer contour among them, before any shape test",
         [&](SeqSheetFixture& s) { return LoopsOf(s, square, {500, 500}, {1, 2, 0, 3, 4}); }, "16001"},
        {"five of a 2 x 3 grid and one elsewhere",
         [&](SeqSheetFixture& s) {
             // Five and one make six holes of equal size, the right number for a 2 x 3 grid, so a
             // count alone could not refuse them.
             return Joined(LoopsOf(s, six, {500, 500}, {1, 2, 3, 4, 5}), LoopsOf(s, square, {700, 500}, {1}));
         },
         "16001"},
        {"circles of two radii on a lattice", [&](SeqSheetFixture& s) { return LoopsOf(s, radii, {500, 500}, {1, 2, 3, 4}); },
         "16001"},
        {"rectangles of two sizes on a lattice",
         [&](SeqSheetFixture& s) { return LoopsOf(s, sides, {500, 500}, {1, 2, 3, 4}); }, "16001"},
        {"one hole", [&](SeqSheetFixture& s) { return LoopsOf(s, square, {500, 500}, {1}); }, "16001"},
        {"no hole", [&](SeqSheetFixture&) { return boost::make_shared<LoopInstanceList>(); }, "16001"},
        {"the same hole four times", [&](SeqSheetFixture& s) { return LoopsOf(s, square, {500, 500}, {1, 1, 1, 1}); },
         "16001"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SeqSheetFixture sheet;
        LoopInstanceListPtr const loops = c.loops(sheet);
        // Emptied after the loops are set up, so that the boxes compared below come from the check
        // alone.
        sheet.Sheet().Sink().Clear();
        bool const ok = FlyCutSequenceManager::CheckLoopInsts_4_flyCutSeq(nullptr, nullptr, loops);
        EXPECT_EQ(ok, c.boxes.empty());
        EXPECT_EQ(SequenceBoxes::Take(sheet.Sheet().Sink()), c.boxes);
    }
}

// With no earlier sequence the configured corner comes back; otherwise the start point of the
// earlier sequence picks the nearest corner of the holes' box.
TEST(FlyCutSequenceManagement, TheStartCornerIsTheHolesCornerNearestTheReference)
{
    SeqSheetFixture sheet;
    // Holes of diameter 10 about (515, 515) ... (545, 545): the box 510 - 550.
    LoopInstanceListPtr const holes = LoopsOf(sheet, SheetFixture::HolePlatePart(100, 100, Holes(2, 2)), {480, 480}, {1, 2, 3, 4});
    ConfigData const lowerLeft = SeqSheetFixture::StartCorner(RECT_LEFT_BOTTOM);
    std::map<int, ICutSequencePtr> old;
    EXPECT_EQ(FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq(old, &lowerLeft, holes), RECT_LEFT_BOTTOM);
    // The hole sequence first in the list decides.
    old[5] = SequenceSheet::RemnantSequence({Point2D(500, 500), Point2D(0, 0)});
    // Key 2 sorts before key 5 in the map, though added later. Its first point (560, 560) is about
    // 14 from the corner (550, 550), hence right top; key 5 would have given left bottom.
    old[2] = SequenceSheet::RemnantSequence({Point2D(560, 560), Point2D(0, 0)});
    EXPECT_EQ(FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq(old, &lowerLeft, holes), RECT_RIGHT_TOP);
    // Equally near the two left corners: the later one, upper left.
    old[1] = SequenceSheet::RemnantSequence({Point2D(400, 530), Point2D(0, 0)});
    // Key 1 now leads. From (400, 530) both (510, 510) and (510, 550) are 110 across and 20 up or
    // down, so the tie rule decides.
    EXPECT_EQ(FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq(old, &lowerLeft, holes), RECT_LEFT_TOP);
}

// One sequence is taken through its life: valid on its own layout, copied to an offset one,
// rebound to a cloned one, then made invalid.
TEST(FlyCutSequenceManagement, UpkeepFollowsTheLayout)
{
    SeqSheetFixture sheet;
    PartPtr const plate = SheetFixture::HolePlatePart(100, 100, Holes(2, 2));
    // Placed first so that the plate is instance 1. A lookup that simply took the first instance
    // would fail the checks on at(1).
    sheet.Sheet().Layout().Place(SheetFixture::RectanglePart(50, 50), Point2D(0, 300));
    LoopInstanceListPtr const holes = LoopsOf(sheet, plate, {500, 500}, {1, 2, 3, 4});
    auto const seq = boost::make_shared<FlyCutSequence>(holes, RECT_LEFT_BOTTOM, true, 5.0);
    seq->SetID(31);
    PartInstanceListPtr const layout = sheet.Instances();
    EXPECT_EQ(FlyCutSequenceManager::IsFlyCutSeqInvalid(seq, layout), 0);

    // The offset copy: the same id, the holes on the offset instance, the source as it was.
    SeqSheetFixture offsetSheet;
    offsetSheet.Sheet().Layout().Place(SheetFixture::RectanglePart(50, 50), Point2D(0, 300));
    // The same order of parts as in the source layout, with the plate moved from x 500 to 600.
    offsetSheet.Sheet().Layout().Place(plate, Point2D(600, 500));
    offsetSheet.Sheet().RebuildInstances();
    PartInstanceListPtr const offset = offsetSheet.Instances();
    FlyCutSequencePtr const copy = FlyCutSequenceManager::ProcessOffset(seq, offset);
    EXPECT_EQ(copy->GetID(), 31);
    EXPECT_EQ(copy->GetMax_turing_radius(), 5.0);
    ASSERT_EQ(copy->GetLoopInstList()->size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(copy->GetLoopInstList()->at(i)->GetPartInstance(), offset->at(1));
        // The first hole's left edge shows the shift: 530 in the source, 630 in the copy.
        EXPECT_NEAR(copy->GetLoopInstList()->at(i)->GetCacheData()->GetOuterRect().GetXMin(),
                    holes->at(i)->GetCacheData()->GetOuterRect().GetXMin() + 100, 1e-6);
        EXPECT_EQ(seq->GetLoopInstList()->at(i)->GetPartInstance(), layout->at(1));
    }

    // The clone of the sheet on a part of new loop ids: bound by position, loop ids by index.
    SeqSheetFixture cloneSheet(SeqSheetFixture::Leads::Line, 99);
    cloneSheet.Sheet().Layout().Place(SheetFixture::RectanglePart(50, 50), Point2D(0, 300));
    PartPtr const twin = SheetFixture::HolePlatePart(100, 100, Holes(2, 2));
    cloneSheet.Sheet().Layout().Place(twin, Point2D(500, 500));
    cloneSheet.Sheet().RebuildInstances();
    PartInstanceListPtr const cloned = cloneSheet.Sheet().Layout().Instances(100);
    // Unlike ProcessOffset, this changes the sequence itself. The old layout tells which position
    // each hole's part had, and the new one supplies the instance at that position.
    FlyCutSequenceManager::UpdateFlyCutSeq(seq, layout, cloned);
    PatternLoopListPtr const twinLoops = twin->GetCadData()->GetPatternLoopList();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seq->GetLoopInstList()->at(i)->GetPartInstance(), cloned->at(1));
        // Loop 0 is the outline, so hole i is loop i + 1.
        EXPECT_EQ(seq->GetLoopInstList()->at(i)->GetLoopID(), twinLoops->at(i + 1)->GetID());
    }
    EXPECT_EQ(FlyCutSequenceManager::IsFlyCutSeqInvalid(seq, cloned), 0);

    // A hole removed from the part, or the part instance gone.
    twinLoops->erase(twinLoops->begin() + 3);
    // Index 3 is the third hole; the other three are still there, so one missing hole is enough to
    // make the sequence invalid.
    EXPECT_EQ(FlyCutSequenceManager::IsFlyCutSeqInvalid(seq, cloned), 1);
    EXPECT_EQ(FlyCutSequenceManager::IsFlyCutSeqInvalid(seq, boost::make_shared<PartInstanceList>()), 1);
}
