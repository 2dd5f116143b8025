// A drawing whose hole is a bow tie (two sides crossing at (35, 30)): loop building refuses
// that loop with one warning naming the drawing and the crossing point, and the part keeps
// its outline and its round hole.
#include "part/tests/AssemblyDrawing.h"

#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

TEST(SelfCrossingLoop, ABowTieHoleIsRefusedWithTheDrawingAndThePoint)
{
    auto const sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink const scoped(sink);
    DxfDataPtr const drawing =
        DxfDwgConvertor::ExtractPatList(FixturePath("dxf/bow-tie.dxf").string(), DxfDwgConvertor::KindDxf);
    ASSERT_TRUE(drawing);
    PartCadDataPtr const cad =
        PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), 0, 0, "bow-tie.dxf");
    ASSERT_TRUE(cad);
    PatternLoopListPtr const loops = cad->GetPatternLoopList();
    ASSERT_EQ(loops->size(), 2u) << "the outline and the round hole";
    EXPECT_NE(loops->GetBoundaryLoop(), -1);
    for (IPatternLoopPtr const& loop : *loops)
        EXPECT_FALSE(loop->IsOpenPath(0.0001));
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages().front().icon, MessageIcon::Warning);
    EXPECT_EQ(sink->LastText(),
              "A loop of the drawing \"bow-tie.dxf\" crosses itself at (35.000, 30.000); it is left out of the part.");

    // A drawing without a crossing loop gives no message.
    sink->Clear();
    EXPECT_TRUE(ReadAssemblyDrawing("plate-l-hole.dxf"));
    EXPECT_TRUE(sink->Messages().empty());
}
