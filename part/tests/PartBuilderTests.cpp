// Building parts on a temporary installation whose expert library holds a configuration
// that gives every loop all its features: rectangles, circles, parts from geometry and from
// a drawing's pattern lists, the pattern-count limit, and a configuration that is gone.
#include "PartTestInstallation.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartBuilder.h"
#include "testsupport/TestPaths.h"
#include "utility/DateHelper.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using PartBuilding = PartTestInstallation;

// The chain is asked to close, so four points give four separate lines, the last running from (0,
// side) back to the origin. The limit test depends on that count of four. Each call makes new
// patterns, so one build cannot affect the input of the next.
PatternListPtr SquareLines(double side)
{
    auto lines = boost::make_shared<PatternList>();
    for (IPatternPtr const& p : ChainOfPoints({Point2D(0, 0), Point2D(side, 0), Point2D(side, side), Point2D(0, side)}, true))
        lines->push_back(p);
    return lines;
}

// Geometry that already has its loop, for the builders that take finished cad data. The pattern
// list is taken from the loop list, so both describe the same square, and the boundary is settled
// before the cad data is put together.
PartCadDataPtr RectGeometry()
{
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(SquareLoop(Point2D(), 40));
    PatternLoopProcessor::UpdateCacheEx(loops);
    loops->UpdateBoundaryLoop();
    return boost::make_shared<PartCadData>(loops->GetPatList(), loops);
}

} // namespace

TEST_F(PartBuilding, RectanglePart)
{
    // Taken before the build, so the creation time has a lower bound that does not depend on how
    // long the build takes.
    int64_t const start = DateHelper::GetTickCount();
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 100, 50, ConfigID());
    EXPECT_EQ(part->GetName(), "Plate");
    EXPECT_GE(part->GetCreateTime(), start);
    EXPECT_GE(part->GetModifyTime(), part->GetCreateTime());

    PatternList const& lines = *part->GetCadData()->GetPatternList();
    ASSERT_EQ(lines.size(), 4u);
    // The order matters: line i must run from corner i to corner (i + 1) % 4. For i = 3 the index
    // wraps to 0, so the last line has to end at the origin and close the outline.
    Point2D const corners[] = {Point2D(0, 0), Point2D(100, 0), Point2D(100, 50), Point2D(0, 50)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->GetPatternType(), PATTERN_LINE);
        EXPECT_TRUE(lines[i]->GetStartPoint().IsEqual(corners[i], 1e-9));
        EXPECT_TRUE(lines[i]->GetEndPoint().IsEqual(corners[(i + 1) % 4], 1e-9));
    }
    PatternLoopList const& loops = *part->GetCadData()->GetPatternLoopList();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->GetLoopType(), LOOP_POLYGON);
    EXPECT_EQ(loops[0]->IsBoundaryLoop(), 1);
    for (int i = 0; i < 4; ++i) {
        // Starting at -1 makes the check for 1 meaningful, since the call must have written the
        // value. The comparison before it is by pointer: the loop node has to hold the very
        // pattern that stands at the same place in the list, not an equal one.
        int follow = -1;
        EXPECT_EQ(loops[0]->GetPatByNodeIdx(i, follow), lines[i]);
        EXPECT_EQ(follow, 1);
    }
    Rect2D const box = loops.GetRectBox();
    EXPECT_NEAR(box.GetXMin(), 0, 1e-9);
    EXPECT_NEAR(box.GetYMin(), 0, 1e-9);
    EXPECT_NEAR(box.GetXMax(), 100, 1e-9);
    EXPECT_NEAR(box.GetYMax(), 50, 1e-9);

    // One configuration gives one set, and one loop gives one feature in it. The feature must
    // point at the loop object of the part's own geometry, as the pointer comparison with loops[0]
    // shows.
    ASSERT_EQ(part->GetCamDataList()->size(), 1u);
    PartCamData const& set = *part->GetCamDataList()->front();
    EXPECT_EQ(set.GetParamConfigID(), ConfigID());
    ASSERT_EQ(set.GetLoopFeatureList()->size(), 1u);
    PatternLoopCutFeature const& feature = *set.GetLoopFeatureList()->front();
    EXPECT_EQ(feature.GetPatternLoop(), loops[0]);
    EXPECT_EQ(feature.GetLoopTool()->GetToolName(), CutRules::AutoTool);
    EXPECT_TRUE(feature.GetLoopStartCutData()->GetLoopStartCutPt());
    EXPECT_TRUE(HasJoints(feature));
    EXPECT_TRUE(HasCorners(feature));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PartBuilding, RoundPart)
{
    PartPtr const part = PartBuilder::BuildRoundPart("Disc", 30, ConfigID());
    PatternList const& patterns = *part->GetCadData()->GetPatternList();
    ASSERT_EQ(patterns.size(), 1u);
    // The cast doubles as the type check. The assertion after it stops the test before a null
    // pointer would be used.
    auto const circle = boost::dynamic_pointer_cast<CirclePattern>(patterns[0]);
    ASSERT_TRUE(circle);
    EXPECT_DOUBLE_EQ(circle->GetRadius(), 30);
    EXPECT_TRUE(circle->GetBasePoint().IsEqual(Point2D(0, 0), 1e-9));
    PatternLoopList const& loops = *part->GetCadData()->GetPatternLoopList();
    ASSERT_EQ(loops.size(), 1u);
    // A circle comes out as a standard loop, while the rectangle above, built from four lines, is
    // a polygon. Both are still the boundary of their part.
    EXPECT_EQ(loops[0]->GetLoopType(), LOOP_STD);
    EXPECT_EQ(loops[0]->IsBoundaryLoop(), 1);
    Rect2D const box = loops.GetRectBox();
    // A radius of 30 about the origin puts the left edge at -30 and the top at 30.
    EXPECT_NEAR(box.GetXMin(), -30, 1e-9);
    EXPECT_NEAR(box.GetYMax(), 30, 1e-9);
    ASSERT_EQ(part->GetCamDataList()->front()->GetLoopFeatureList()->size(), 1u);
    EXPECT_TRUE(HasJoints(*part->GetCamDataList()->front()->GetLoopFeatureList()->front()));
}

// Every builder against a limit below, equal to and above its part's pattern count: only a
// count strictly above the limit, where the limit applies, withholds joints and corners.
TEST_F(PartBuilding, PatternCountLimit)
{
    // One row of the table. The pattern count is what the finished part must have, and
    // limitApplies is the expected behaviour of that builder, not something passed to it. The
    // fixture is handed to the function as an argument, so the lambdas need no capture.
    struct Builder {
        const char* name;
        int patterns;
        bool limitApplies;
        std::function<PartPtr(PartBuilding&)> build;
    };
    std::vector<Builder> const builders = {
        {"BuildPart check 0", 4, false, [](PartBuilding& t) { return PartBuilder::BuildPart("P", RectGeometry(), t.ConfigID(), 0); }},
        {"BuildPart check 1", 4, true, [](PartBuilding& t) { return PartBuilder::BuildPart("P", RectGeometry(), t.ConfigID(), 1); }},
        {"BuildPart config check 1", 4, true,
         [](PartBuilding& t) { return PartBuilder::BuildPart("P", RectGeometry(), t.Config().get(), 1); }},
        {"BuildExtPart", 4, true,
         [](PartBuilding& t) {
             // The square comes in as loose lines with an empty second list, so the builder has to
             // form the loop itself. There is no check argument here, yet the limit is expected to
             // apply.
             return PartBuilder::BuildExtPart("P", SquareLines(40), boost::make_shared<PatternList>(), t.ConfigID());
         }},
        {"BuildRectPart", 4, false, [](PartBuilding& t) { return PartBuilder::BuildRectPart("P", 40, 40, t.ConfigID()); }},
        {"BuildRoundPart", 1, false, [](PartBuilding& t) { return PartBuilder::BuildRoundPart("P", 20, t.ConfigID()); }},
    };
    for (Builder const& b : builders) {
        // For a four-line part the limits tried are 3, 4 and 5; for the round part with its single
        // pattern they are 0, 1 and 2. The smallest sum is 0, so the cast to unsigned never wraps.
        for (int delta : {-1, 0, 1}) {
            unsigned const limit = static_cast<unsigned>(b.patterns + delta);
            SCOPED_TRACE(testing::Message() << b.name << ", limit " << limit);
            // With recognition on, loose lines of a square turn into a rectangle pattern, as the
            // default configuration test shows. The count would then no longer be the four that
            // the table states, so the switch is cleared before each build.
            Options().GetImpExpConfig()->SetRecognizeSwitch(0);
            Options().GetImpExpConfig()->SetPatternCountLimit(limit);
            PartPtr const part = b.build(*this);
            ASSERT_EQ(part->GetCadData()->GetPatternList()->size(), static_cast<size_t>(b.patterns));
            PatternLoopCutFeatureList const& features = *part->GetCamDataList()->front()->GetLoopFeatureList();
            ASSERT_EQ(features.size(), 1u);
            // With four patterns and a limit of 3, 4 > 3 holds and nothing may be assigned. With a
            // limit of 4 the comparison is false and the features are expected. The limit is cast
            // back to int to keep the comparison signed.
            bool const assigned = !(b.limitApplies && b.patterns > static_cast<int>(limit));
            EXPECT_EQ(HasJoints(*features[0]), assigned);
            // Corners are checked on the four-line parts only, because a circle has no vertex
            // where a corner could sit.
            if (b.patterns == 4) {
                EXPECT_EQ(HasCorners(*features[0]), assigned);
            }
            EXPECT_TRUE(features[0]->GetLoopStartCutData()->GetLoopStartCutPt()) << "start cuts come either way";
        }
    }
}

TEST_F(PartBuilding, DrawingPatternsWithTheDefaultConfiguration)
{
    // An id of -1 passed to the builder stands for the default configuration, so the real id is
    // looked up first. It must not be -1 itself, or the later comparison could pass although the
    // builder merely stored its argument.
    int64_t const dflID = ParamConfigLoader::LoadDflParamConfig(ExpLib())->GetParamConfigID();
    ASSERT_NE(dflID, -1);
    // The same four lines give a polygon loop with recognition off. With it on they become a
    // standard loop whose first node holds a rectangle pattern. In both cases there is one loop
    // with one feature.
    for (int recognise : {0, 1}) {
        SCOPED_TRACE(recognise);
        Options().GetImpExpConfig()->SetRecognizeSwitch(recognise);
        PartPtr const part = PartBuilder::BuildExtPart("Square", SquareLines(40), boost::make_shared<PatternList>(), -1);
        EXPECT_EQ(part->GetCamDataList()->front()->GetParamConfigID(), dflID);
        PatternLoopList const& loops = *part->GetCadData()->GetPatternLoopList();
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_EQ(loops[0]->GetLoopType(), recognise ? LOOP_STD : LOOP_POLYGON);
        if (recognise) {
            EXPECT_EQ(loops[0]->GetPatByNodeIdx(0)->GetPatternType(), PATTERN_RECT);
        }
        EXPECT_EQ(part->GetCamDataList()->front()->GetLoopFeatureList()->size(), 1u);
    }
}

TEST_F(PartBuilding, ImportedDrawing)
{
    // The drawing is read into patterns and polylines, and both lists go to the builder
    // separately. The assertion below guards the two calls on the result.
    DxfDataPtr const drawing =
        DxfDwgConvertor::ExtractPatList(FixturePath("dxf/square-lines.dxf").string(), DxfDwgConvertor::KindDxf);
    ASSERT_TRUE(drawing);
    PartPtr const part = PartBuilder::BuildExtPart("Imported", drawing->GetPatterns(), drawing->GetPolylines(), -1);
    ASSERT_EQ(part->GetCadData()->GetPatternLoopList()->size(), 1u);
    PatternLoopCutFeatureList const& features = *part->GetCamDataList()->front()->GetLoopFeatureList();
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0]->GetPatternLoop(), part->GetCadData()->GetPatternLoopList()->front());
    // The tool name depends on the default configuration, so the test only requires that one was
    // assigned.
    EXPECT_FALSE(features[0]->GetLoopTool()->GetToolName().empty());
    EXPECT_TRUE(features[0]->GetLoopStartCutData()->GetLoopStartCutPt());
}

TEST_F(PartBuilding, ConfigurationThatIsGone)
{
    // An id expected to be absent from the temporary library. The build must still return the
    // geometry and one set that records the requested id, but with no features, and it must report
    // the id in a single warning.
    int64_t const gone = 424242;
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 10, 10, gone);
    EXPECT_EQ(part->GetCadData()->GetPatternLoopList()->size(), 1u);
    ASSERT_EQ(part->GetCamDataList()->size(), 1u);
    EXPECT_EQ(part->GetCamDataList()->front()->GetParamConfigID(), gone);
    EXPECT_TRUE(part->GetCamDataList()->front()->GetLoopFeatureList()->empty());
    std::vector<std::string> const warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("424242"), std::string::npos) << warnings[0];

    // The cast gives the null its type as a configuration pointer. With no configuration there is
    // no id to record, so the set carries -1, whereas the build above kept the id it was asked
    // for.
    PartCamDataPtr const none = PartBuilder::BuildPartCamData(part->GetCadData(), static_cast<ParamConfig const*>(nullptr), 0);
    EXPECT_EQ(none->GetParamConfigID(), -1);
    EXPECT_TRUE(none->GetLoopFeatureList()->empty());
}
