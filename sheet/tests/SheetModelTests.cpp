// The sheet in memory: defaults, shared copies, the modified state and stamp, instance
// counts, material utilisation, and the lookups of a sheet list.
#include "sheet/SheetList.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/DataClock.h"
#include "cutsequence/LoopSequence.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

TEST(SheetState, ANewSheetHasTheDefaultsAndCopiesShareItsObjects)
{
    // Clone on a plain sheet gives nothing back, so a second sheet comes from the copy constructor
    // or assignment. The four cache entries start differently: the clamp lines are an empty list,
    // while the border, useless region and over-travel lines are null and need a check before use.
    auto sheet = boost::make_shared<Sheet>();
    EXPECT_EQ(sheet->GetName(), "");
    EXPECT_EQ(sheet->GetMatSizeID(), -1);
    EXPECT_EQ(sheet->GetParamConfigID(), -1);
    EXPECT_EQ(sheet->GetSheetCount(), 1u);
    ASSERT_TRUE(sheet->GetPartPmts() && sheet->GetPartInsts() && sheet->GetCutSeqs());
    EXPECT_TRUE(sheet->GetPartPmts()->empty() && sheet->GetPartInsts()->empty() && sheet->GetCutSeqs()->empty());
    ASSERT_TRUE(sheet->GetSheetCache());
    EXPECT_FALSE(sheet->GetSheetCache()->GetBorderLines());
    EXPECT_FALSE(sheet->GetSheetCache()->GetUselessRegionLines());
    EXPECT_FALSE(sheet->GetSheetCache()->GetOverTravelLines());
    ASSERT_TRUE(sheet->GetSheetCache()->GetClampLines());
    EXPECT_TRUE(sheet->GetSheetCache()->GetClampLines()->empty());
    EXPECT_FALSE(sheet->GetPreviewData());
    EXPECT_TRUE(sheet->IsModified());
    EXPECT_FALSE(sheet->Clone());

    sheet->SetName("A");
    sheet->SetSheetCount(3);
    Sheet copy(*sheet);
    EXPECT_EQ(copy.GetID(), sheet->GetID());
    EXPECT_EQ(copy.GetName(), "A");
    EXPECT_EQ(copy.GetSheetCount(), 3u);
    EXPECT_EQ(copy.GetSheetCache(), sheet->GetSheetCache());
    // The copy took over the pointers to the lists and the cache, not their contents, so a change
    // to either sheet's list shows in both. The id is copied too, so the two can't be told apart
    // by it.
    copy.GetPartPmts()->push_back(SheetFixture::Make(SheetFixture::RectanglePart(100, 50), Point2D(0, 0)));
    EXPECT_EQ(sheet->GetPartPmts()->size(), 1u) << "a placement added through the copy";

    Sheet assigned;
    assigned = *sheet;
    EXPECT_EQ(assigned.GetID(), sheet->GetID());
    EXPECT_EQ(assigned.GetCutSeqs(), sheet->GetCutSeqs());
}

TEST(SheetState, EachFlagAloneMakesTheSheetModifiedAndTheStampIsTheLargest)
{
    // Stamps are taken from this clock, so clock.Set further down decides the stamp that the next
    // SetModified(1) leaves.
    ScopedFrozenClock clock(100);
    auto sheet = boost::make_shared<Sheet>();
    // IsModified combines four flags: the sheet's own and one for each list. All four have to be
    // down before one is raised, or the test would not show which flag counted.
    const auto clearAll = [&] {
        sheet->SetModified(0);
        sheet->GetPartPmts()->SetModified(0);
        sheet->GetPartInsts()->SetModified(0);
        sheet->GetCutSeqs()->SetModified(0);
    };
    clearAll();
    EXPECT_FALSE(sheet->IsModified());

    // These are plain pointers into objects the sheet owns, so they hold as long as the sheet
    // lives and its lists are not replaced.
    const std::vector<std::pair<const char*, IData*>> flags = {
        {"own", sheet.get()},
        {"placements", sheet->GetPartPmts().get()},
        {"instances", sheet->GetPartInsts().get()},
        {"sequences", sheet->GetCutSeqs().get()},
    };
    for (const auto& [name, data] : flags) {
        clearAll();
        data->SetModified(1);
        EXPECT_TRUE(sheet->IsModified()) << name;
    }
    // A modified sequence in an unmodified list counts through the list.
    clearAll();
    auto sequence = boost::make_shared<LoopSequence>();
    // The new sequence is itself modified. Clearing it alone makes the sheet unmodified again, so
    // push_back leaves the list's own flag down.
    sheet->GetCutSeqs()->push_back(sequence);
    EXPECT_TRUE(sheet->IsModified());
    sequence->SetModified(0);
    EXPECT_FALSE(sheet->IsModified());

    // The four stamps set apart, each one the largest in turn.
    for (size_t largest = 0; largest < flags.size(); ++largest) {
        for (size_t i = 0; i < flags.size(); ++i) {
            // With largest = 2 the stamps become 1000, 1001, 9002 and 1003. The one written last
            // is not the largest, so the sheet must compare the four. SetModified(1) also has to
            // stamp anew where the flag is already up.
            clock.Set(static_cast<int64_t>(i) + (i == largest ? 9000 : 1000));
            flags[i].second->SetModified(1);
        }
        EXPECT_EQ(sheet->GetLatestModifyTimeStamp(), 9000 + static_cast<int64_t>(largest)) << flags[largest].first;
    }
}

class SheetCounts : public SheetTestInstallation {};

TEST_F(SheetCounts, AGridCountsRowsTimesColumnsAndTheListSumsSheetCountTimesInstances)
{
    SheetFixture layout;
    const PartPtr part = SheetFixture::RectanglePart(100, 50);
    const PartPtr other = SheetFixture::RectanglePart(10, 10);
    layout.PlaceGrid(part, Point2D(0, 0), 3, 4, 110, 60);
    layout.Place(part, Point2D(600, 0));
    layout.Place(other, Point2D(800, 0));
    auto sheet = MakeSheet(layout);
    // The grid gives 3 x 4 = 12 copies and the single placement one more.
    EXPECT_EQ(sheet->GetPartInstCount(part->GetID()), 13);
    EXPECT_EQ(sheet->GetPartInstCount(other->GetID()), 1);
    EXPECT_EQ(sheet->GetPartInstCount(part->GetID() + 1), 0);

    SheetFixture four, one;
    four.PlaceGrid(other, Point2D(0, 0), 2, 2, 20, 20);
    one.Place(other, Point2D(0, 0));
    SheetList list;
    list.push_back(MakeSheet(four));
    list.back()->SetSheetCount(2);
    list.push_back(MakeSheet(one));
    list.back()->SetSheetCount(3);
    // Four copies on a sheet cut twice and one on a sheet cut three times: 4 x 2 + 1 x 3 = 11.
    EXPECT_EQ(list.GetPartNestedCount(other->GetID()), 11u);
    EXPECT_EQ(list.GetPartNestedCount(part->GetID()), 0u);
}

TEST_F(SheetCounts, UtilisationIsTheCoveredShareOfTheSize)
{
    SheetFixture layout;
    const PartPtr part = SheetFixture::RectanglePart(100, 50);
    layout.PlaceGrid(part, Point2D(0, 0), 2, 4, 110, 60);
    layout.Place(part, Point2D(600, 0));
    layout.Place(part, Point2D(600, 100));
    auto sheet = MakeSheet(layout);
    // Eight copies in the grid and two single ones cover 10 x 5000 = 50000, a tenth of the size.
    // The result is a fraction, not a percentage.
    EXPECT_NEAR(sheet->CalcMatUtil(), 0.1, 1e-12);

    auto empty = boost::make_shared<Sheet>();
    empty->SetMatSizeID(SizeID());
    EXPECT_EQ(empty->CalcMatUtil(), 0.0) << "no placements";

    // The same sheet now gives 0, so the size is looked up on each call and not kept from the
    // first. This has to stay the last step, since both sheets use the size.
    ASSERT_TRUE(MatLibWriter::DeleteMatSize(MatLib(), SizeID(), 1));
    EXPECT_EQ(sheet->CalcMatUtil(), 0.0) << "the size is gone";
}

TEST(SheetLists, LookupsByIdAndByExactName)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scoped(sink);

    SheetList list;
    // "a" and "A1" show that case counts and that a common beginning is not enough. The two sheets
    // named "A" come back in list order.
    for (const char* name : {"A", "a", "A1", "A"}) {
        list.push_back(boost::make_shared<Sheet>());
        list.back()->SetName(name);
    }
    const SheetListPtr named = list.GetSheetsByName("A");
    ASSERT_TRUE(named);
    ASSERT_EQ(named->size(), 2u);
    EXPECT_EQ(named->at(0), list[0]);
    EXPECT_EQ(named->at(1), list[3]);
    ASSERT_TRUE(list.GetSheetsByName("B"));
    EXPECT_TRUE(list.GetSheetsByName("B")->empty());

    EXPECT_EQ(list.GetSheetByID(list[2]->GetID()), list[2]);
    EXPECT_TRUE(sink->Messages().empty());
    // Flipping the lowest bit gives an id that differs from the first sheet's; the test relies on
    // no other sheet having it.
    const int64_t missing = list[0]->GetID() ^ 1;
    // An unknown id gives null and one message, whereas an unknown name gives an empty list.
    EXPECT_FALSE(list.GetSheetByID(missing));
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_NE(sink->LastText().find("5468"), std::string::npos) << sink->LastText();

    // Two sheets of one id: the first goes.
    list[3]->SetID(list[1]->GetID());
    // Held by pointer, because the deletion shifts the indexes behind the removed sheet.
    const SheetPtr second = list[3];
    list.DeleteSheetByID(list[1]->GetID());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.GetSheetByID(second->GetID()), second);
    list.DeleteSheetByID(missing);
    EXPECT_EQ(list.size(), 3u);
}

} // namespace
