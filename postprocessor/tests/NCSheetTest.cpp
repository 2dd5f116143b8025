// A real sheet to NC code: the seeded sample machine with its driver package and the default
// configuration of a copy of the default installation; a layout of plates and a ring,
// sequenced automatically, its machine path made as the simulation runs it, the part and
// sheet information filled as the sheet's NC task does, the generator on a worker thread.
#include "cutsequence/tests/support/SequenceLibTest.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/tests/support/ReplayCheck.h"
#include "postprocessor/tests/support/SheetNCInput.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace Quorvant {
namespace {

using namespace Testing;

class NCSheetTest : public SequenceLibTest {
protected:
    void SetUp() override
    {
        SequenceLibTest::SetUp();
        SetMachineArea(DefaultConfig(), SeqSheetFixture::Width, SeqSheetFixture::Height,
                       Rect2D(-10, SeqSheetFixture::Width + 10, -10, SeqSheetFixture::Height + 10));
        m_sink->SetEchoToStderr(false);
    }

    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
    SeqSheetFixture m_sheet;
};

TEST_F(NCSheetTest, TheSampleDriverTurnsAnAutomaticallySequencedSheetIntoCodeThatFollowsThePath)
{
    m_sheet.PlaceGrid(SeqPart::Plate, Point2D(100, 100), 3, 2, 130, 80);
    m_sheet.Place(SeqPart::Plate, Point2D(500, 150), M_PI / 2);
    m_sheet.Place(SeqPart::Ring, Point2D(700, 100));
    const SheetNCInput input = SheetNCInput::Make(m_sheet, DefaultConfig());
    ASSERT_TRUE(input.fault.empty()) << input.fault;
    ASSERT_TRUE(input.machine && input.machine->GetMacParam() && input.machine->GetMacParam()->GetDriverData());
    ASSERT_GT(input.path->size(), 50u);
    ASSERT_EQ(input.parts->iPartCountList, (IntVector{7, 1}));

    std::shared_ptr<NCCodeData> code;
    std::thread worker([&] {
        NCGenerator generator(input.parts, input.sheet, input.config, input.machine);
        code = generator.GenerateNC(input.path);
    });
    worker.join();
    ASSERT_TRUE(code->IsComplete()) << code->GetDriverErrors().GetErrors()[0].text;
    EXPECT_TRUE(m_sink->Messages().empty());
    const std::vector<std::string> texts = Texts(*code);
    ASSERT_GT(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "%");
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()), (std::vector<std::string>{"M30", "%"}));
    ExpectReplayFollows(*input.path, *code);
    EXPECT_GT(input.path->GetCutNodeByType(CUTNODE_SELECT_TOOL)->size(), 0u);
}

} // namespace
} // namespace Quorvant
