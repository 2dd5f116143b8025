// An editor hosted in a real window under Xvfb: real mouse and key input through the
// binder reaches the action in world coordinates and as virtual-key codes, and the window
// receives the editor's prompts as message 2587.
#include "uilib/CommandBase.h"
#include "uilib/CommandManager.h"
#include "uilib/UiMessages.h"
#include "uilib/ZoomInAction.h"
#include "uilib/tests/support/ForwardingEditor.h"
#include "uilib/tests/support/ScriptedAction.h"
#include "uilib/ui/Application.h"
#include "uilib/ValInputMgr.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/UiServices.h"
#include "uilib/ui/ViewEventBinder.h"
#include "uilib/ui/WxPromptTarget.h"
#include "uitest/tests/WarningCapture.h"
#include "utility/ui/WxMessageSink.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace Quorvant {
namespace {

using Testing::ForwardingEditor;
using Testing::ScriptedAction;

constexpr int kW = 200;
constexpr int kH = 100;

// An off-screen surface that names the test window as the one it draws in, as a canvas's
// surface names its canvas.
class WindowedSurface : public EglSurface {
public:
    explicit WindowedSurface(wxWindow* window)
        : EglSurface(kW, kH)
        , m_window(window)
    {
    }
    wxWindow* GetWindow() const override { return m_window; }

private:
    wxWindow* m_window;
};

// Runs the event loop until the condition holds (at most ten seconds: the tests of the
// whole tree share the machine).
bool YieldUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000; ++i) {
        wxYield();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class HostedEditor : public testing::Test {
protected:
    void SetUp() override
    {
        // Away from the corner and the centre, where other tests' windows appear.
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(960, 800), wxSize(kW + 40, kH + 40));
        view = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(kW, kH), wxWANTS_CHARS);
        frame->Show();
        ASSERT_TRUE(YieldUntil([this] { return view->IsShownOnScreen(); }));
        view->SetSize(kW, kH);
        view->Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent& e) {
            prompts.push_back(static_cast<int>(e.GetWParam()));
            lParams.push_back(e.GetLParam());
        }, UiMessage::EditorPrompt);
        frame->Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent&) { ++reachedFrame; });

        ASSERT_TRUE(viewport->InitEnv(boost::make_shared<WindowedSurface>(view), 1e-5, 10000));
        ASSERT_TRUE(viewport->SetDrawingArea(kW, kW, kH, 0, 0));
        binder = std::make_unique<ViewEventBinder>(view);
        editor = boost::make_shared<ForwardingEditor>(viewport);
        binder->SetEditor(editor);
    }
    void TearDown() override
    {
        binder.reset();
        if (frame)
            frame->Destroy();
        wxYield();
    }

    // Puts the pointer over the view at a client pixel and waits until the view has seen it.
    void PointAt(int x, int y)
    {
        const wxPoint screen = view->ClientToScreen(wxPoint(x, y));
        sim.MouseMove(screen);
        double wx = -1, wy = -1;
        EXPECT_TRUE(YieldUntil([&] {
            viewport->GetCursorPos(wx, wy);
            return wx == x && wy == kH - y;
        })) << "pointer at " << screen.x << "," << screen.y << " seen at " << wx << "," << wy
            << " view at " << view->GetScreenPosition().x << "," << view->GetScreenPosition().y
            << " mouse " << wxGetMousePosition().x << "," << wxGetMousePosition().y;
    }

    ScopedPromptTarget promptTarget{std::make_shared<WxPromptTarget>()};
    wxFrame* frame = nullptr;
    wxWindow* view = nullptr;
    boost::shared_ptr<GlViewPort> viewport = boost::make_shared<GlViewPort>();
    std::unique_ptr<ViewEventBinder> binder;
    boost::shared_ptr<ForwardingEditor> editor;
    wxUIActionSimulator sim;
    std::vector<int> prompts;
    std::vector<QvMessageEvent::Param> lParams;
    int reachedFrame = 0;
};

// One test for all simulated input: the pointer and the keyboard belong to the whole
// display, so input of two tests at once would mix.
TEST_F(HostedEditor, MouseAndKeysReachTheActionAndPromptsReachTheView)
{
    // The idle editor shows its welcome.
    editor->DisplayPromptMessage();
    ASSERT_EQ(prompts, std::vector<int>{11815});
    EXPECT_EQ(lParams, std::vector<QvMessageEvent::Param>{0});

    auto action = boost::make_shared<ScriptedAction>(500);
    editor->SetAction(action);
    PointAt(30, 40);
    sim.MouseDown();
    ASSERT_TRUE(YieldUntil([&] {
        for (const auto& e : action->events)
            if (e.name == "LButtonDown")
                return true;
        return false;
    }));
    sim.MouseUp();
    YieldUntil([&] { return action->events.back().name == "LButtonUp"; });
    const auto down = std::find_if(action->events.begin(), action->events.end(),
                                   [](const auto& e) { return e.name == "LButtonDown"; });
    // Pixel (30, 40) of a 100-pixel-high view at one world unit per pixel.
    EXPECT_DOUBLE_EQ(down->x, 30);
    EXPECT_DOUBLE_EQ(down->y, kH - 40);
    EXPECT_EQ(prompts.back(), 500);
    EXPECT_EQ(reachedFrame, 0); // sent to the view only

    sim.Char(WXK_NUMPAD_ENTER);
    ASSERT_TRUE(YieldUntil([&] { return action->events.back().name == "OnKeyUp"; }));
    const auto key = std::find_if(action->events.begin(), action->events.end(),
                                  [](const auto& e) { return e.name == "OnKeyDown"; });
    ASSERT_NE(key, action->events.end());
    EXPECT_EQ(key->key, 13u);
    EXPECT_EQ(key->repeat, 1u);
    EXPECT_EQ(action->events.back().key, 13u);
    EXPECT_EQ(action->events.back().flags, 0xC000u);

    // A key pressed again before its release repeats (as the keyboard's auto-repeat sends
    // it; the X server makes no second press of a held key for the simulator).
    action->events.clear();
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent press(type);
        press.m_keyCode = 'A';
        view->GetEventHandler()->ProcessEvent(press);
    }
    ASSERT_EQ(action->events.size(), 3u);
    EXPECT_EQ(action->events[0].key, 65u);
    EXPECT_EQ(action->events[0].flags, 0u);
    EXPECT_EQ(action->events[1].flags, 0x4000u);

    // A zoom action asks for the second corner after the first click.
    prompts.clear();
    editor->SetDummyAction();
    editor->DisplayPromptMessage();
    editor->SetAction(boost::make_shared<ZoomInAction>(viewport));
    PointAt(50, 50);
    sim.MouseClick();
    ASSERT_TRUE(YieldUntil([&] { return !prompts.empty() && prompts.back() == 11814; }));
    EXPECT_EQ(prompts.front(), 11815);

    PointAt(100, 75);
    sim.MouseClick();
    ASSERT_TRUE(YieldUntil([&] { return prompts.back() == 11813; }));
    double worldWidth, clientWidth, clientHeight, left, bottom;
    viewport->GetDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom);
    EXPECT_DOUBLE_EQ(worldWidth, 50);
    EXPECT_DOUBLE_EQ(left, 50);
    EXPECT_DOUBLE_EQ(bottom, 25);

    // A key returns the editor to idle.
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return prompts.back() == 11815; }));
    EXPECT_EQ(editor->GetActionObject()->GetActionType(), -1);

    // Value input reads the keyboard's Ctrl key through the UI's services.
    UiServices::Install();
    ApplicationCore app;
    ScopedApplicationCore scope(&app);
    sim.KeyDown(WXK_CONTROL);
    EXPECT_TRUE(YieldUntil([] { return ValInputMgr::GetInstance()->IsInputCtrl() == 1; }));
    sim.KeyUp(WXK_CONTROL);
    EXPECT_TRUE(YieldUntil([] { return ValInputMgr::GetInstance()->IsInputCtrl() == 0; }));
    UiServices::Uninstall();
}

class ViewCommand : public CommandBase {
public:
    explicit ViewCommand(ViewKey view)
        : CommandBase("cmd", EditorData(view, "ForwardingEditor"))
    {
    }
    void Do() override {}
    void UnDo() override {}
};

TEST(ViewEventBinder, ClosingTheViewDropsItsCommands)
{
    // A window that is never shown: it must not lie over the window of the input test.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "closing");
    auto* view = new wxWindow(frame, wxID_ANY);
    ViewEventBinder binder(view);
    CommandManager& manager = *CommandManager::GetInstance();
    manager.ClearAll();
    EXPECT_NE(binder.GetViewKey(), ViewKeys::kNone);
    manager.AddCommand(boost::make_shared<ViewCommand>(binder.GetViewKey()));
    manager.AddCommand(boost::make_shared<ViewCommand>(ViewKeys::New()));
    auto undone = boost::make_shared<ViewCommand>(binder.GetViewKey());
    manager.AddCommand(undone);
    manager.Undo(undone);

    view->Destroy();
    EXPECT_EQ(binder.GetView(), nullptr);
    EXPECT_EQ(manager.GetUndoCommands()->size(), 1u);
    EXPECT_TRUE(manager.GetRedoCommands()->empty());
    manager.ClearAll();
    frame->Destroy();
    wxYield();
}

TEST(UiServices, TheUiStandsInForTheHeadlessDefaults)
{
    UiServices::Install();
    EXPECT_TRUE(std::dynamic_pointer_cast<WxMessageSink>(MessageSink::Current()));
    EXPECT_TRUE(std::dynamic_pointer_cast<WxPromptTarget>(PromptTarget::Current()));
    // A viewport without a window gets no prompt, and nothing breaks.
    PromptTarget::Current()->ShowPrompt(boost::make_shared<GlViewPort>(), 1);
    PromptTarget::Current()->ShowPrompt({}, 1);

    UiServices::Uninstall();
    EXPECT_FALSE(std::dynamic_pointer_cast<WxMessageSink>(MessageSink::Current()));
    EXPECT_FALSE(std::dynamic_pointer_cast<WxPromptTarget>(PromptTarget::Current()));
}

TEST(Application, AProgramWhoseApplicationIsNotOursHasNone)
{
    Testing::WarningCapture warnings;
    EXPECT_EQ(Application::GetCurrentApplication(), nullptr);
    EXPECT_EQ(warnings.Texts(), std::vector<std::string>{Testing::WarningText("65452")});
}

TEST(Application, AnApplicationOfOursIsTheCurrentHub)
{
    wxAppConsole* const previous = wxApp::GetInstance();
    auto* app = new Application();
    wxApp::SetInstance(app);
    EXPECT_EQ(Application::GetCurrentApplication(), app);
    EXPECT_EQ(ApplicationCore::GetCurrent(), static_cast<ApplicationCore*>(app));
    app->SetAppRunningMode(APP_RUNNING_RECORDING);
    app->Add_SaveCurrentDocEvent("saved");
    EXPECT_EQ(app->GetTestCase()->GetTestCaseEvents()->size(), 1u);
    delete app;
    wxApp::SetInstance(previous); // the destructor left no application behind
    Testing::WarningCapture warnings;
    EXPECT_EQ(ApplicationCore::GetCurrent(), nullptr);
}

} // namespace
} // namespace Quorvant
