// Placements whose outlines cross: boxes that only touch, a part in a hole, a grid whose box
// but no copy meets a single, ends that only meet, and three mutually crossing placements.
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Builds small sheets in code, runs PartPmtManager::CalcIntersectingParts over them and compares
// the result by letter. Names turns a returned placement into a letter by its position on the
// sheet, first placed is A, so the order of the Place calls fixes the expected strings. Names
// dereferences the returned list, so a sheet without crossings has to give an empty list and not
// null. The tests start from sheets with no crossing, then check the order and uniqueness of the
// result, then grids, where one placement stands for several copies.
std::vector<std::string> Names(const PartPlacementListPtr& list, const PartPlacementList& sheet)
{
    std::vector<std::string> names;
    for (const PartPlacementPtr& p : *list) {
        size_t const index = std::find(sheet.begin(), sheet.end(), p) - sheet.begin();
        names.push_back(std::string(1, char('A' + index)));
    }
    return names;
}

std::vector<std::string> Intersecting(const SheetFixture& sheet)
{
    return Names(PartPmtManager::CalcIntersectingParts(sheet.Placements().get()), *sheet.Placements());
}

} // namespace

TEST(IntersectingPlacements, ApartTouchingOrNestedIsNone)
{
    using Setup = std::function<void(SheetFixture&)>;
    // Half the diagonal of the 10 by 10 square, about 7.07. Turned by 45 degrees about its origin,
    // the square has its leftmost corner at (-half, +half) from that origin.
    double const half = 5 * std::sqrt(2.0);
    std::vector<std::pair<const char*, Setup>> const cases = {
        {"empty", [](SheetFixture&) {}},
        {"one", [](SheetFixture& s) { s.Place(SheetPart::R, Point2D(0, 0)); }},
        {"apart",
         [](SheetFixture& s) {
             s.Place(SheetPart::R, Point2D(0, 0));
             s.Place(SheetPart::R, Point2D(300, 0));
         }},
        {"boxes touching at a corner",
         [](SheetFixture& s) {
             s.Place(SheetPart::R, Point2D(0, 0));
             s.Place(SheetPart::S, Point2D(100, 40));
         }},
        {"a corner on an edge: the outlines meet only at an element end",
         [&](SheetFixture& s) {
             s.Place(SheetPart::R, Point2D(0, 0));
             // The offset cancels the turned corner: x = 100 + half - half = 100 and y = 20 - half
             // + half = 20, so the corner lies on R's right edge, away from R's own corners.
             s.Place(SheetPart::S, Point2D(100 + half, 20 - half), M_PI / 4);
         }},
        {"a part in a hole without touching it",
         [](SheetFixture& s) {
             s.Place(SheetPart::P, Point2D(0, 0));
             s.Place(SheetPart::S, Point2D(95, 45));
         }},
        {"a grid whose box but no copy meets a single, single first",
         [](SheetFixture& s) {
             s.Place(SheetPart::S, Point2D(15, 0));
             // Copies start at x = 0, 30 and 60 and are 10 wide. The single covers 15 to 25 and so
             // sits in the gap from 10 to 30, inside the grid's overall box.
             s.PlaceGrid(SheetPart::S, Point2D(0, 0), 1, 3, 30, 0);
         }},
        {"a grid whose box but no copy meets a single, grid first",
         [](SheetFixture& s) {
             s.PlaceGrid(SheetPart::S, Point2D(0, 0), 1, 3, 30, 0);
             s.Place(SheetPart::S, Point2D(15, 0));
         }},
    };
    for (auto const& [what, setup] : cases) {
        SCOPED_TRACE(what);
        SheetFixture sheet;
        setup(sheet);
        EXPECT_TRUE(Intersecting(sheet).empty());
    }
}

TEST(IntersectingPlacements, CrossingPlacementsOnceInPairOrder)
{
    SheetFixture sheet;
    sheet.Place(SheetPart::R, Point2D(0, 0));    // A
    sheet.Place(SheetPart::R, Point2D(400, 0));  // B, crosses D only
    sheet.Place(SheetPart::R, Point2D(50, 20));  // C, crosses A and E
    sheet.Place(SheetPart::R, Point2D(450, 20)); // D
    sheet.Place(SheetPart::R, Point2D(25, -10)); // E, crosses A and C
    sheet.Place(SheetPart::R, Point2D(700, 0));  // F, alone
    // The order follows the pairs, not the sheet: A pairs with C and then E, which gives A, C, E,
    // and only then B pairs with D. C and E also cross each other but are already listed, and F
    // never enters.
    EXPECT_EQ(Intersecting(sheet), (std::vector<std::string>{"A", "C", "E", "B", "D"}));

    SheetFixture three;
    three.Place(SheetPart::R, Point2D(0, 0));
    three.Place(SheetPart::R, Point2D(50, 20));
    three.Place(SheetPart::R, Point2D(25, -10));
    EXPECT_EQ(Intersecting(three), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(IntersectingPlacements, GridCopiesAreTestedOneByOne)
{
    // The single crosses the grid's third copy only; either order.
    for (bool gridFirst : {false, true}) {
        SCOPED_TRACE(gridFirst ? "grid first" : "single first");
        SheetFixture sheet;
        if (gridFirst)
            sheet.PlaceGrid(SheetPart::S, Point2D(0, 0), 2, 3, 30, 100);
        // The square spans 65 to 75 by 5 to 15 and cuts the first-row copy at 60 to 70 by 0 to 10.
        // The other copies end at x = 40 or start at y = 100.
        sheet.Place(SheetPart::S, Point2D(65, 5));
        if (!gridFirst)
            sheet.PlaceGrid(SheetPart::S, Point2D(0, 0), 2, 3, 30, 100);
        // The count is of placements: the grid is one entry however many copies it has.
        EXPECT_EQ(Intersecting(sheet).size(), 2u);
    }
    // Two grids whose copies cross.
    SheetFixture grids;
    grids.PlaceGrid(SheetPart::S, Point2D(0, 0), 1, 3, 30, 0);
    // The copies at x = 35 and 65 cross the first grid's copies at 30 and 60. Two crossings still
    // list each grid once.
    grids.PlaceGrid(SheetPart::S, Point2D(35, 5), 2, 2, 30, 100);
    EXPECT_EQ(Intersecting(grids), (std::vector<std::string>{"A", "B"}));
}
