// The refresh of a sheet's drawing cache from the seeded libraries and from data at hand.
#include "sheet/SheetProcessor.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"
#include "materiallib/MatProcessor.h"
#include "materiallib/MaterialSizeList.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Ends = std::vector<std::array<double, 4>>;

// Turns each line into start x, start y, end x, end y, so that lists are compared by value and in
// order. A null list gives the same empty result as an empty one, so a test that must tell them
// apart checks the pointer itself.
Ends EndsOf(const boost::shared_ptr<LineArc2DList>& lines)
{
    Ends out;
    if (lines)
        for (const auto& line : *lines)
            out.push_back({line->GetStartPoint().X(), line->GetStartPoint().Y(), line->GetEndPoint().X(),
                           line->GetEndPoint().Y()});
    return out;
}

class SheetCacheRefresh : public SheetTestInstallation {
protected:
    // The machine of the test configuration, looked up by hand.
    MachineParamPtr Machine() const
    {
        // The path goes from the configuration to its expert library item, from there to the
        // machine's ID, and then to the machine library.
        const int64_t item = ParamConfigLoader::GetExpLibItemID(ExpLib(), ConfigID());
        const int64_t machine = ExpLibItemLoader::GetMacIDByExpLibItem(ExpLib(), item);
        return MacItemLoader::LoadMacParam(DataBaseMgr::GetInstance()->GetMacLibDBConnect(), machine);
    }

    SheetPtr NewSheet() const
    {
        SheetFixture layout;
        return MakeSheet(layout);
    }
};

TEST_F(SheetCacheRefresh, FillsBorderAndOverTravelAndLeavesAnInvalidClampEmpty)
{
    const MachineParamPtr machine = Machine();
    ASSERT_TRUE(machine && machine->GetOverTravel() && machine->GetClampParam());
    // The empty clamp list expected at the end depends on this seeded data, so a changed seed is
    // reported here first.
    ASSERT_FALSE(machine->GetClampParam()->WhetherHaveValidClamp()) << "the seeded machine has no clamp";

    const SheetPtr sheet = NewSheet();
    SheetProcessor::UpdateSheetCache(sheet);
    const SheetCachePtr cache = sheet->GetSheetCache();
    EXPECT_EQ(EndsOf(cache->GetBorderLines()), EndsOf(MatProcessor::GetBorderGeoms(m_size.get())));
    EXPECT_EQ(EndsOf(cache->GetBorderLines()).size(), 4u);
    EXPECT_EQ(EndsOf(cache->GetUselessRegionLines()), EndsOf(MatProcessor::GetUselessRegions(m_size.get())));
    const Ends overTravel = EndsOf(cache->GetOverTravelLines());
    EXPECT_EQ(overTravel.size(), 4u);
    EXPECT_EQ(overTravel, EndsOf(machine->GetOverTravel()->GetRect().GetLineS()));
    // EndsOf would hide a null list, so the pointer is checked first: an invalid clamp must leave
    // a list that exists and is empty.
    ASSERT_TRUE(cache->GetClampLines());
    EXPECT_TRUE(cache->GetClampLines()->empty());
}

TEST_F(SheetCacheRefresh, WhatIsNotFoundKeepsItsLines)
{
    const SheetPtr sheet = NewSheet();
    SheetProcessor::UpdateSheetCache(sheet);
    // A copy of the cache, not the pointer, because the next refresh works on the sheet's own
    // cache and would change what is compared.
    const SheetCache before = *sheet->GetSheetCache();

    // A size missing from the library, and a configuration that names no machine.
    sheet->SetMatSizeID(SizeID() + 1);
    sheet->SetParamConfigID(-1);
    SheetProcessor::UpdateSheetCache(sheet);
    const SheetCachePtr cache = sheet->GetSheetCache();
    // These compare the shared pointers, not the coordinates: the old lists themselves must stay
    // in place, not be replaced by equal ones.
    EXPECT_EQ(cache->GetBorderLines(), before.GetBorderLines());
    EXPECT_EQ(cache->GetUselessRegionLines(), before.GetUselessRegionLines());
    EXPECT_EQ(cache->GetOverTravelLines(), before.GetOverTravelLines());
    EXPECT_EQ(cache->GetClampLines(), before.GetClampLines());

    // The same from data at hand: no machine, a list without the size.
    SheetProcessor::UpdateSheetCache_without_db(sheet, MachineParamPtr(), boost::make_shared<MaterialSizeList>());
    EXPECT_EQ(cache->GetBorderLines(), before.GetBorderLines());
    EXPECT_EQ(cache->GetOverTravelLines(), before.GetOverTravelLines());
}

// Both ways of refreshing must agree when they are given the same machine and size, so each gets a
// sheet of its own.
TEST_F(SheetCacheRefresh, DataAtHandGiveTheSameLinesAsTheLibraries)
{
    const SheetPtr fromLibraries = NewSheet();
    SheetProcessor::UpdateSheetCache(fromLibraries);

    const SheetPtr atHand = NewSheet();
    auto sizes = boost::make_shared<MaterialSizeList>();
    sizes->push_back(MatLibLoader::LoadMatSize(MatLib(), SizeID()));
    SheetProcessor::UpdateSheetCache_without_db(atHand, Machine(), sizes);

    // References, not copies: the second refresh of the sheet below is read through b again.
    const SheetCache& a = *fromLibraries->GetSheetCache();
    const SheetCache& b = *atHand->GetSheetCache();
    EXPECT_EQ(EndsOf(a.GetBorderLines()), EndsOf(b.GetBorderLines()));
    EXPECT_EQ(EndsOf(a.GetUselessRegionLines()), EndsOf(b.GetUselessRegionLines()));
    EXPECT_EQ(EndsOf(a.GetOverTravelLines()), EndsOf(b.GetOverTravelLines()));
    EXPECT_EQ(EndsOf(a.GetClampLines()), EndsOf(b.GetClampLines()));

    // A valid clamp gives the four lines of its rectangle.
    const MachineParamPtr machine = Machine();
    // The values are centre x and y, then width and height: 100 ± 20 gives 80 to 120, and 50 ± 10
    // gives 40 to 60, the rectangle expected below.
    machine->SetClampParam(ClampParamPtr(new ClampParam(true, 100.0, 50.0, 40.0, 20.0)));
    SheetProcessor::UpdateSheetCache_without_db(atHand, machine, sizes);
    EXPECT_EQ(EndsOf(b.GetClampLines()), EndsOf(Rect2D(80.0, 120.0, 40.0, 60.0).GetLineS()));
}

} // namespace
