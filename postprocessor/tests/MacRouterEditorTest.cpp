// The NC simulation editor and its action: which events reach the action, the prompt, the
// cancel key's return to the placement selection, and what the action keeps.
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/NCSimulateAction.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using Testing::SheetMessage;

class MacRouterEditorTest : public ::testing::Test {
protected:
    MacRouterEditorTest() : m_messengerScope(m_messenger) {}

    Testing::EditorTestBed m_bed;
    std::shared_ptr<Testing::RecordingSheetMessenger> m_messenger = std::make_shared<Testing::RecordingSheetMessenger>();
    SheetViewMessenger::Scoped m_messengerScope;
    MacRouterEditor m_editor{nullptr};
};

TEST_F(MacRouterEditorTest, WithoutAnActionEveryEventIsIgnored)
{
    double x = 1, y = 2;
    EXPECT_EQ(m_editor.LButtonDown(x, y), 1);
    EXPECT_EQ(m_editor.MovePoint(x, y), 1);
    EXPECT_EQ(m_editor.OnKeyDown(27, 1, 0), 1);
    EXPECT_EQ(m_editor.OnKeyUp(27, 1, 0), 1);
    EXPECT_FALSE(m_editor.GetActionObject());
    EXPECT_TRUE(m_messenger->Log().empty());
    EXPECT_TRUE(m_bed.Prompts().Ids().empty());
    EXPECT_EQ(m_editor.GetEditorName(), "NC");
}

TEST_F(MacRouterEditorTest, OnlyActionTypeTwoHundredMakesTheSimulation)
{
    EXPECT_EQ(m_editor.SetAction(5), 1);
    EXPECT_FALSE(m_editor.GetActionObject());
    EXPECT_EQ(m_editor.SetAction(200), 1);
    const auto action = m_editor.GetActionObject();
    ASSERT_TRUE(boost::dynamic_pointer_cast<NCSimulateAction>(action));
    EXPECT_EQ(action->GetActionType(), 200);
    EXPECT_EQ(m_editor.SetAction(5), 1);
    EXPECT_EQ(m_editor.GetActionObject(), action);
}

TEST_F(MacRouterEditorTest, MouseEventsShowThePromptAndTheCancelKeyReturnsToPlacementSelection)
{
    m_editor.SetAction(200);
    const auto action = m_editor.GetActionObject();
    double x = 1, y = 2;
    m_editor.LButtonDown(x, y);
    m_editor.MovePoint(x, y);
    EXPECT_EQ(m_bed.Prompts().Ids(), (std::vector<int>{18880, 18880}));

    for (unsigned key : {13u, 65u, 46u})
        EXPECT_EQ(m_editor.OnKeyDown(key, 1, 0), 1);
    EXPECT_TRUE(m_messenger->Log().empty());

    EXPECT_EQ(m_editor.OnKeyDown(27, 1, 0), 1);
    EXPECT_EQ(m_messenger->Log(),
              (std::vector<SheetMessage>{{SheetMessage::Way::Post, UiMessage::SheetEnterSelectAction, 2, {}}}));
    EXPECT_EQ(m_editor.GetActionObject(), action);
}

TEST_F(MacRouterEditorTest, TheActionKeepsTheShapesAndNodesItIsGiven)
{
    NCSimulateAction action(nullptr);
    int prompt = 0;
    action.GetPromptMessage(prompt);
    EXPECT_EQ(prompt, 18880);
    EXPECT_FALSE(action.GetCutNodes());
    auto shapes = boost::make_shared<SequenceSimulateShapeList>();
    auto nodes = boost::make_shared<CutNodeList>();
    action.SetSimData(shapes, nodes);
    EXPECT_EQ(action.GetSimShapes(), shapes);
    EXPECT_EQ(action.GetCutNodes(), nodes);
    EXPECT_EQ(action.DrawBeforeFinish(), 1); // without a viewport nothing is drawn
}

} // namespace
} // namespace Quorvant
