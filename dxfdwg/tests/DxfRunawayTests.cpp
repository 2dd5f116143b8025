// Small drawings that ask for far more work than they hold: each is read and built into a
// part's geometry, or refused, within a bound (in a child process, killed past it), and the
// outcome is checked afterwards in the test's own process.
#include "BoundedRun.h"

#include "dxfdwg/DxfDwgConvertor.h"

#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "options/QVOptionInfo.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

using namespace Quorvant;

namespace runaway {
namespace {

std::string RunawayFixture(char const* name)
{
    return Testing::FixturePath(std::filesystem::path("dxf") / name).string();
}

// What became of a drawing.
enum Outcome { Damaged = 1, Refused = 2, Built = 3 };

struct Road {
    DxfReadError error;
    DxfDataPtr data;
    boost::shared_ptr<PartCadData> part;
};

Road ReadAndBuildDrawing(std::string const& path)
{
    Road road;
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    road.data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, road.error);
    if (road.data)
        road.part = PatternLoopBuilder::BuildPartCadData(road.data->GetPatterns(), road.data->GetPolylines(), 1, 1);
    return road;
}

int OutcomeOf(Road const& road)
{
    if (road.part)
        return Built;
    return road.error.GetTextId() == DxfReadError::Damaged ? Damaged : Refused;
}

// Far above what these drawings take in a test build (a few hundred milliseconds), far below
// the minutes they took when every copy was walked or every pair compared.
constexpr std::chrono::seconds kBound{30};

} // namespace

TEST(DxfRunaway, DrawingsThatAskForFarMoreWorkThanTheyHoldEndInTime)
{
    struct Case {
        char const* file;
        int outcome;
    };
    Case const cases[] = {
        // Arrays of arrays of an empty block, 10^24 copies: nothing is made, and every copy
        // would be walked.
        {"empty-arrays.dxf", Damaged},
        // 10^8 copies of the empty block: walked to the end, nothing to cut.
        {"empty-copies.dxf", Damaged},
        // 67,000 copies of one line, and of one circle, all on top of each other.
        {"coincident-lines.dxf", Built},
        {"coincident-circles.dxf", Built},
        // 10,000 circles, each far wider than the grid they stand on: every box meets every
        // other.
        {"overlapping-circles.dxf", Built},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        std::string const path = RunawayFixture(c.file);
        Testing::BoundedResult const run = Testing::RunBounded([&] { return OutcomeOf(ReadAndBuildDrawing(path)); }, kBound);
        ASSERT_TRUE(run.ended) << "no end within " << kBound.count() << " s";
        EXPECT_EQ(run.code, c.outcome) << "after " << run.took.count() << " ms";
    }

    // The copies on top of each other are one contour: the circle's, and the line's, which
    // encloses nothing.
    Road const circles = ReadAndBuildDrawing(RunawayFixture("coincident-circles.dxf"));
    ASSERT_TRUE(circles.part);
    EXPECT_EQ(circles.data->GetPatterns()->size(), 67000u);
    EXPECT_EQ(circles.part->GetPatternLoopList()->size(), 1u);
    Road const lines = ReadAndBuildDrawing(RunawayFixture("coincident-lines.dxf"));
    ASSERT_TRUE(lines.part);
    EXPECT_LE(lines.part->GetPatternLoopList()->size(), 1u);
}

} // namespace runaway
