// Reading a drawing on a worker under progress: the steps it reports, the geometry it hands
// back (that of the reading on the caller's thread), a refusal, and the user's Cancel.
#include "basedata/HeadlessProgressSink.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "options/QVOptionInfo.h"
#include "part/DrawingReadTask.h"
#include "part/PartBuilder.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/TextOr.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>

using namespace Quorvant;
using namespace std::chrono_literals;

namespace {

std::string DrawingFixture(char const* name)
{
    return Testing::FixturePath(std::filesystem::path("dxf") / name).string();
}

} // namespace

TEST(DrawingReadTask, ReadsAndBuildsInTwoStepsOrIsRefusedOrCancelled)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());

    // To the end: both steps announced, the geometry that of reading on this thread.
    std::string const plate = DrawingFixture("plate-holes.dxf");
    auto task = boost::make_shared<DrawingReadTask>(plate, DxfDwgConvertor::KindDxf, "plate-holes");
    HeadlessProgressSink sink(task->GetProgressData());
    ASSERT_EQ(sink.RunTask(task, 30s), 0);
    EXPECT_FALSE(task->WasCanceled());
    ASSERT_TRUE(task->GetGeometry());
    DxfDataPtr const direct = DxfDwgConvertor::ExtractPatList(plate, DxfDwgConvertor::KindDxf);
    ASSERT_TRUE(direct);
    PartCadDataPtr const expected = PartBuilder::BuildExtGeometry("plate-holes", direct->GetPatterns(), direct->GetPolylines());
    EXPECT_EQ(task->GetGeometry()->GetPatternLoopList()->size(), expected->GetPatternLoopList()->size());
    EXPECT_EQ(task->GetGeometry()->GetPatternList()->size(), expected->GetPatternList()->size());
    // The sink shows the step under way when it takes each message: the reading (when it
    // came in time), then the building to the end.
    std::string const reading = FillIn(DrawingReadTask::Text(DrawingReadTask::ReadingText), {plate});
    std::string const building = DrawingReadTask::Text(DrawingReadTask::BuildingText);
    ASSERT_FALSE(sink.StatusLines().empty());
    EXPECT_EQ(sink.StatusLines().back(), building);
    for (std::string const& line : sink.StatusLines())
        EXPECT_TRUE(line == reading || line == building) << line;
    EXPECT_EQ(sink.BarPosition(), 100);

    // The boxes of the building wait for the caller: none is shown from the worker.
    auto crossing = boost::make_shared<DrawingReadTask>(DrawingFixture("bow-tie.dxf"), DxfDwgConvertor::KindDxf, "b");
    HeadlessProgressSink crossingSink(crossing->GetProgressData());
    messages->Clear();
    ASSERT_EQ(crossingSink.RunTask(crossing, 30s), 0);
    ASSERT_TRUE(crossing->GetGeometry());
    EXPECT_TRUE(messages->Messages().empty());
    ASSERT_EQ(crossing->GetNotices().size(), 1u);
    EXPECT_NE(crossing->GetNotices().front().text.find("crosses itself at (35.000, 30.000)"), std::string::npos);

    // A damaged drawing: the reader's refusal, no geometry.
    auto damaged = boost::make_shared<DrawingReadTask>(DrawingFixture("truncated.dxf"), DxfDwgConvertor::KindDxf, "t");
    HeadlessProgressSink damagedSink(damaged->GetProgressData());
    ASSERT_EQ(damagedSink.RunTask(damaged, 30s), 0);
    EXPECT_FALSE(damaged->GetGeometry());
    EXPECT_EQ(damaged->GetError().GetTextId(), DxfReadError::Damaged);
    EXPECT_FALSE(damaged->WasCanceled());

    // Cancel pressed before the read began: nothing is read.
    auto cancelled = boost::make_shared<DrawingReadTask>(plate, DxfDwgConvertor::KindDxf, "plate-holes");
    HeadlessProgressSink cancelSink(cancelled->GetProgressData());
    ASSERT_TRUE(cancelSink.Cancel());
    ASSERT_EQ(cancelSink.RunTask(cancelled, 30s), 0);
    EXPECT_TRUE(cancelled->WasCanceled());
    EXPECT_FALSE(cancelled->GetGeometry());
    EXPECT_EQ(cancelled->GetError().GetTextId(), 0);
}
