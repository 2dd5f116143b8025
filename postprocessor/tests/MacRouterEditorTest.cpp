// The NC simulation editor and its action: which events reach the action, the prompt, the
// cancel key's return to the placement selection, and what the action keeps.
#include "NCViewFixture.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "options/QVOptionInfo.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/NCSimulateAction.h"
#include "uilib/UiMessages.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

namespace Quorvant {
namespace {

using Testing::SheetMessage;

// Drives the editor with mouse and key events and its action with drawing calls, then checks what
// they leave behind. An event passes from the editor to the action it holds. Its effects are read
// from two recorders: the test bed's prompt ids and the messenger's log of sheet messages. The
// return value 1 is the same whether or not an action handled the event, so the recorders and the
// held action carry the proof. The drawing test calls the action directly, on the test bed's
// viewport.
class MacRouterEditorTest : public ::testing::Test {
protected:
    MacRouterEditorTest() : m_messengerScope(m_messenger) {}

    Testing::EditorTestBed m_bed;
    std::shared_ptr<Testing::RecordingSheetMessenger> m_messenger = std::make_shared<Testing::RecordingSheetMessenger>();
    // Must stay declared after m_messenger: members are initialised in declaration order, and this
    // one is constructed from that pointer.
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
    // With an action already held, an unknown type neither clears nor replaces it; the pointer
    // comparison below would catch a new object of the same type.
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
    // One prompt id per event: the button press and the move each add 18880, with no merging of
    // repeats.
    EXPECT_EQ(m_bed.Prompts().Ids(), (std::vector<int>{18880, 18880}));

    // These keys return the same 1 as the cancel key 27, so only the empty log shows that they
    // post nothing.
    for (unsigned key : {13u, 65u, 46u})
        EXPECT_EQ(m_editor.OnKeyDown(key, 1, 0), 1);
    EXPECT_TRUE(m_messenger->Log().empty());

    EXPECT_EQ(m_editor.OnKeyDown(27, 1, 0), 1);
    EXPECT_EQ(m_messenger->Log(),
              (std::vector<SheetMessage>{{SheetMessage::Way::Post, UiMessage::SheetEnterSelectAction, 2, {}}}));
    // The action only posts the request; the editor still holds it afterwards.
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
    // Compares pointers, so the action must share the lists it was given and not copy them.
    EXPECT_EQ(action.GetSimShapes(), shapes);
    EXPECT_EQ(action.GetCutNodes(), nodes);
    EXPECT_EQ(action.DrawBeforeFinish(), 1); // without a viewport nothing is drawn
}

// Two nodes, the cut line along y = 20 and the arc after it: every piece in the simulation
// colour, the line two pixels thick, and the viewport's colour and width as before.
TEST_F(MacRouterEditorTest, TheActionDrawsItsNodesInTheSimulationColourAtWidthTwo)
{
    constexpr COLORREF kSim = RGB(255, 0, 255);
    auto options = boost::make_shared<QVOptionInfo>();
    options->GetDisplayParam()->SetSimulateColor(kSim);
    ScopedOptionInfo optionScope(options);
    const auto vp = m_bed.ViewPort();
    // Stops here on a null viewport, which the calls below dereference.
    ASSERT_TRUE(vp);
    Testing::NCViewFixture fx;
    NCSimulateAction action(vp);
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(fx.line);
    nodes->push_back(fx.arc);
    action.SetSimData(boost::make_shared<SequenceSimulateShapeList>(), nodes);

    // Colour and width differ from the simulation's magenta and 2, so a missing restore shows in
    // the checks after the drawing.
    vp->SetDrawColor(RGB(1, 2, 3));
    vp->SetLineWidth(3);
    const auto prims = Testing::CaptureColouredFeedback([&] { action.DrawBeforeFinish(); });
    std::set<COLORREF> nodeColours;
    size_t nodePieces = 0;
    // Keeps pieces whose first vertex lies near the nodes, since the action also draws things that
    // are not nodes. The line at y = 20 starts at pixel 200, inside 190 to 310.
    for (const auto& p : prims)
        if (!p.vertices.empty() && p.vertices[0].second >= 190 && p.vertices[0].second <= 310
            && p.vertices[0].first >= 90 && p.vertices[0].first <= 510) {
            nodeColours.insert(p.color);
            ++nodePieces;
        }
    EXPECT_GE(nodePieces, 2u);
    EXPECT_EQ(nodeColours, std::set<COLORREF>{kSim});
    COLORREF after = 0;
    vp->GetDrawColor(after);
    EXPECT_EQ(after, RGB(1, 2, 3));
    EXPECT_EQ(vp->GetLineWidth(), 3);

    vp->SetBackgroundColor(RGB(0, 0, 0));
    vp->ClearScreen();
    action.DrawBeforeFinish();
    glFinish();
    const auto image = Testing::PixelImage::Read(1000, 1000);
    // A column through the line at x = 25 (pixel 250), away from its arrow.
    EXPECT_EQ(image.Count(kSim, 150, 1000 - 210, 151, 1000 - 190), 2);

    // The counter-check: with no nodes, nothing may appear in the simulation colour, so the
    // magenta above came from the nodes.
    NCSimulateAction empty(vp);
    empty.SetSimData(boost::make_shared<SequenceSimulateShapeList>(), boost::make_shared<CutNodeList>());
    const auto cursorOnly = Testing::CaptureColouredFeedback([&] { empty.DrawBeforeFinish(); });
    for (const auto& p : cursorOnly)
        EXPECT_NE(p.color, kSim);
}

} // namespace
} // namespace Quorvant
