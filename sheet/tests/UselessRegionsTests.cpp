// The useless regions of a sheet from the seeded material library: the size's unusable
// regions and the instances' outlines, separate, flat and merged across narrow gaps.
#include "sheet/SheetProcessor.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/LogMgr.h"
#include "geometrybase/Line2D.h"
#include "materiallib/PolygonMaterial.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The helpers link the tests to the library and the log. A sheet holds just the id of its size, so
// a test first stores a polygon size, then sets the returned id on the sheet, and calculates last.
class UselessRegions : public SheetTestInstallation {
protected:
    // A stored 1000 x 500 polygon size with the unusable regions given.
    int64_t PolygonSize(const std::vector<LineArc2DListPtr>& regions) const
    {
        auto size = boost::make_shared<PolygonMaterial>(m_size->GetParentID(), "holed", 0, 1000, 500, 5, 5);
        size->SetOuterLoop(Rect2D(0, 1000, 0, 500).GetLineS());
        for (const LineArc2DListPtr& region : regions)
            size->AddUselessRegion(region);
        // EXPECT and not ASSERT: gtest's fatal assertions return without a value and do not
        // compile in a function that returns an id. After a failed save the test is marked as
        // failed and still runs on.
        EXPECT_TRUE(MatLibWriter::SaveMatSize(MatLib(), size, 1, 1));
        return size->GetID();
    }
    // Filters the whole log by task name and level, so lines written by other tasks or at other
    // levels do not disturb a comparison with the result.
    static std::vector<std::string> MergeWarnings()
    {
        std::vector<std::string> out;
        const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
        for (const LogMessagePtr& m : *log)
            if (m->GetTaskName() == SheetProcessor::MergeLogTaskName && m->GetMsgLevel() == LOG_MSG_WARNING)
                out.push_back(m->GetMsgContent());
        return out;
    }
};

// Runs each layout through the three calculations and compares them with each other: the separate
// regions, the merged regions and the flat curve list.
TEST_F(UselessRegions, RegionsOfPartsAndSizeSeparateMergedAndDropped)
{
    const PartPtr square = SheetFixture::RectanglePart(100, 100);
    const PartPtr open = SheetFixture().GetPart(SheetPart::Open);
    struct Case {
        const char* what;
        std::vector<Point2D> squares; // lower-left corners of 100 x 100 parts
        std::vector<Rect2D> sizeRegions; // unusable regions of a polygon size, none: the rectangle size
        bool withOpenPart;
        double distance;
        size_t separate;
        size_t merged;
    };
    // The squares are 100 wide, so they span 100 .. 200 and 203 .. 303 and leave a gap of 3.
    // Distance 2 closes it (2 + 2 is more than 3) and distance 1 does not (1 + 1 is less). In the
    // last case both regions count as separate, but the one at 1100 .. 1200 lies beyond the width
    // of 1000 and is gone after merging.
    const Case cases[] = {
        {"no parts on a rectangle", {}, {}, false, 2, 0, 0},
        {"two parts 3 apart, distance 2", {{100, 100}, {203, 100}}, {}, false, 2, 2, 1},
        {"two parts 3 apart, distance 1", {{100, 100}, {203, 100}}, {}, false, 1, 2, 2},
        {"a part without boundary loop", {{100, 100}}, {}, true, 1, 1, 1},
        {"regions outside and across the border", {}, {Rect2D(1100, 1200, 100, 200), Rect2D(950, 1050, 100, 200)},
         false, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new layout for each case, so that parts do not pile up from one case to the next.
        SheetFixture layout;
        for (const Point2D& at : c.squares)
            layout.Place(square, at);
        if (c.withOpenPart)
            layout.Place(open, Point2D(600, 300));
        const SheetPtr sheet = MakeSheet(layout);
        // Without regions the sheet keeps the size that MakeSheet gave it.
        if (!c.sizeRegions.empty()) {
            std::vector<LineArc2DListPtr> regions;
            for (const Rect2D& r : c.sizeRegions)
                regions.push_back(r.GetLineS());
            sheet->SetMatSizeID(PolygonSize(regions));
        }
        const SheetProcessor::Regions separate = SheetProcessor::CalcUselessRegionsA(sheet);
        EXPECT_EQ(separate.size(), c.separate);
        const SheetProcessor::Regions merged = SheetProcessor::MergedUselessRegion(sheet, c.distance);
        EXPECT_EQ(merged.size(), c.merged);
        // The flat list must hold as many curves as the separate regions together, so none is lost
        // or doubled.
        size_t curves = 0;
        for (const auto& region : separate)
            curves += region->size();
        EXPECT_EQ(SheetProcessor::CalcUselessRegions(sheet)->size(), curves);
        // The cast gives null for a curve that is not a line, so an arc left at a corner by
        // merging fails here.
        for (const auto& region : merged)
            for (const auto& curve : *region)
                EXPECT_TRUE(boost::dynamic_pointer_cast<Line2D>(curve)) << "straight lines only";
        if (c.squares.size() == 2 && c.merged == 1) {
            // One outline around both squares: 100 .. 303 by 100 .. 200.
            const Rect2D box = merged[0]->GetRectBox();
            // The merged outline must be back at the extent of the parts: if it were still wider
            // by the distance 2 on each side, it would measure 207 by 104.
            EXPECT_NEAR(box.GetWidth(), 203, 0.01);
            EXPECT_NEAR(box.GetHeight(), 100, 0.01);
        }
    }
    // Checked once for all cases: neither the region outside the sheet nor the part without a loop
    // leaves a merge warning.
    EXPECT_TRUE(MergeWarnings().empty());
}

TEST_F(UselessRegions, TheFlatListHasTheInstancesLastFirstThenTheSize)
{
    SheetFixture layout;
    const PartPtr square = SheetFixture::RectanglePart(100, 100);
    layout.Place(square, Point2D(100, 100));
    layout.Place(square, Point2D(300, 100));
    const SheetPtr sheet = MakeSheet(layout);
    sheet->SetMatSizeID(PolygonSize({Rect2D(600, 700, 100, 200).GetLineS()}));
    const SheetProcessor::Regions separate = SheetProcessor::CalcUselessRegionsA(sheet);
    // ASSERT, because the loop below indexes up to separate[2].
    ASSERT_EQ(separate.size(), 3u) << "the size's region, then the instances";
    // Block by block: the second instance's curves, the first's, the size's region.
    const LineArc2DListPtr flat = SheetProcessor::CalcUselessRegions(sheet);
    size_t at = 0;
    // The flat list has no separators, so each block is cut off by the curve count of the separate
    // region it should equal. The bound on at keeps a list that is too short from being read past
    // its end.
    for (size_t i : {2, 1, 0}) {
        auto block = boost::make_shared<LineArc2DList>();
        for (size_t k = 0; k < separate[i]->size() && at < flat->size(); ++k)
            block->push_back(flat->at(at++));
        // Boxes are enough to tell the blocks apart: the regions span 100 .. 200, 300 .. 400 and
        // 600 .. 700 in x, so a wrong order shows at once.
        const Rect2D a = separate[i]->GetRectBox(), b = block->GetRectBox();
        EXPECT_NEAR(a.GetXMin(), b.GetXMin(), 1e-9) << i;
        EXPECT_NEAR(a.GetYMin(), b.GetYMin(), 1e-9) << i;
        EXPECT_NEAR(a.GetXMax(), b.GetXMax(), 1e-9) << i;
        EXPECT_NEAR(a.GetYMax(), b.GetYMax(), 1e-9) << i;
    }
    // No curves may be left over after the three blocks.
    EXPECT_EQ(at, flat->size());
}

TEST_F(UselessRegions, ARegionOfTwoPointsIsDroppedWithTheLogLineAndTheRestMerged)
{
    auto flat = boost::make_shared<LineArc2DList>();
    // A line there and the same line back: closed, but with no area to merge.
    flat->push_back(boost::make_shared<Line2D>(Point2D(500, 400), Point2D(550, 400)));
    flat->push_back(boost::make_shared<Line2D>(Point2D(550, 400), Point2D(500, 400)));
    SheetFixture layout;
    layout.Place(SheetFixture::RectanglePart(100, 100), Point2D(100, 100));
    const SheetPtr sheet = MakeSheet(layout);
    sheet->SetName("Blech 7");
    sheet->SetMatSizeID(PolygonSize({flat}));
    // The one region left is the outline of the square. Comparing the whole vector also proves
    // that the warning is written exactly once and carries the sheet's name.
    EXPECT_EQ(SheetProcessor::MergedUselessRegion(sheet, 1).size(), 1u);
    EXPECT_EQ(MergeWarnings(), std::vector<std::string>{"Debug warning 1 in SheetProcessor::MergedUselessRegion "
                                                        "function! Sheet name: Blech 7. This is not a serious error; you can go on."});
}

TEST_F(UselessRegions, ASizeThatCannotBeLoadedGivesNothingAndAWarning)
{
    SheetFixture layout;
    layout.Place(SheetFixture::RectanglePart(100, 100), Point2D(100, 100));
    const SheetPtr sheet = MakeSheet(layout);
    sheet->SetMatSizeID(-3);
    // The sheet has a placed part, yet its outline is not returned either: without the size all
    // three calculations give an empty result.
    EXPECT_TRUE(SheetProcessor::CalcUselessRegions(sheet)->empty());
    EXPECT_TRUE(SheetProcessor::CalcUselessRegionsA(sheet).empty());
    EXPECT_TRUE(SheetProcessor::MergedUselessRegion(sheet, 1).empty());
    bool warned = false;
    const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
    for (const LogMessagePtr& m : *log)
        warned |= m->GetTaskName() == SheetProcessor::LogTaskName && m->GetMsgContent().find("cannot be loaded") != std::string::npos;
    EXPECT_TRUE(warned);
}

} // namespace
