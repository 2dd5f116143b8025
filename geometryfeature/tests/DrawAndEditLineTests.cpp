// The line's draw-and-edit action on the editor: two clicks add one line, the first click
// feeds the draw assistor, and each grip moves what it names.
#include "ShapeActionFixture.h"

#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/DrawAndEditLinePatternAction.h"
#include "geometryfeature/editor/GeometryActionTypes.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class LineActionTest : public ShapeActionTest {};

TEST_F(LineActionTest, TwoClicksAddOneLineAndTheFirstFeedsTheAssistor)
{
    editor->SetDrawAction(DRAW_LINE);
    EXPECT_EQ(Prompt(), 12301);
    Drive(*editor, {Down(30, 30)});
    EXPECT_EQ(Prompt(), 12302);
    ASSERT_TRUE(editor->GetActionObject()->GetFstInput());
    EXPECT_DOUBLE_EQ(editor->GetActionObject()->GetFstInput()->X(), 30);
    Drive(*editor, {Move(60, 30.2)});
    ASSERT_TRUE(assistor->GetBasePoint());
    auto action = Current<DrawAndEditLinePatternAction>();
    ASSERT_TRUE(action);
    Drive(*editor, {Down(60, 40)});
    EXPECT_FALSE(action->GetFstInput()) << "the input points are cleared after the line";
    EXPECT_EQ(action->GetDrawStep(), 2);
    ASSERT_EQ(Added(), 1u);
    auto line = boost::dynamic_pointer_cast<LinePattern>(part.patterns->back());
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->GetStartPoint().X(), 30);
    EXPECT_DOUBLE_EQ(line->GetEndPoint().Y(), 40);
    ExpectSelected(line);
    EXPECT_EQ(Prompt(), 12480);
}

} // namespace
