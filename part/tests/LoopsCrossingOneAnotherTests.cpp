// Drawings whose closed loops cross or touch one another make parts that keep every loop, but
// no cut of them keeps the material whole: loop building names the drawing and where the loops
// meet in one warning, the copies of an array loop counted as loops of their own. Drawings
// whose loops lie apart, nested to any depth, give no warning.
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopList.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

TEST(LoopsCrossingOneAnother, TheWarningNamesTheDrawingAndWhereTheLoopsMeet)
{
    auto const sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink const scoped(sink);
    struct Case {
        const char* drawing;
        int recognise;     // shapes and arrays recognised
        bool array;        // the loops hold an array loop
        size_t loops;      // every loop is kept (0: not counted)
        const char* point; // a point the warning names; none: no warning
    } const cases[] = {
        {"holes-touch.dxf", 0, false, 3, "at (40.000, 40.000);"}, // corners touching: the one point
        {"holes-overlap.dxf", 0, false, 3, "(37.500, "},
        {"holes-overlap-row.dxf", 1, true, 2, "(37.500, "}, // the copies of the array cross
        {"plate-array.dxf", 1, true, 0, nullptr},
        {"plate-holes.dxf", 0, false, 0, nullptr},
        {"flange-ring-disc.dxf", 0, false, 6, nullptr}, // islands to depth 5, apart
        {"slot-plate.dxf", 0, false, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawing) + (c.recognise ? " recognised" : ""));
        sink->Clear();
        DxfDataPtr const data =
            DxfDwgConvertor::ExtractPatList(FixturePath(std::string("dxf/") + c.drawing).string(), DxfDwgConvertor::KindDxf);
        ASSERT_TRUE(data);
        PartCadDataPtr const cad = PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), c.recognise,
                                                                        c.recognise, c.drawing);
        ASSERT_TRUE(cad && cad->GetPatternLoopList());
        const PatternLoopList& loops = *cad->GetPatternLoopList();
        if (c.loops > 0) {
            EXPECT_EQ(loops.size(), c.loops);
        }
        EXPECT_EQ(std::any_of(loops.begin(), loops.end(), [](const IPatternLoopPtr& l) { return l->GetLoopType() == LOOP_ARRAY; }),
                  c.array);
        if (!c.point) {
            EXPECT_TRUE(sink->Messages().empty()) << sink->LastText();
            continue;
        }
        ASSERT_EQ(sink->Messages().size(), 1u);
        EXPECT_EQ(sink->Messages().front().icon, MessageIcon::Warning);
        const std::string text = sink->LastText();
        const std::string head = "Loops of the drawing \"" + std::string(c.drawing) + "\" cross or touch one another at (";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_NE(text.find(c.point), std::string::npos) << text;
        EXPECT_NE(text.find("; cutting one of them cuts into another."), std::string::npos) << text;
    }
}
