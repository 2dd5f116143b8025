// The splash window: centred at the bitmap's size, closing vetoed until it may close, moved
// by a left-button drag, empty for a missing bitmap, and HideSplash safe at any time.
#include "DataUiSupport.h"

#include "basedata/ui/SplashThread.h"

#include <wx/display.h>

namespace Quorvant {
namespace {

using namespace Testing;

class Splash : public DataUiTest {};

bool Alive(const wxWindow* window)
{
    return std::count(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) > 0;
}

TEST_F(Splash, ItIsCentredAndVetoesCloseUntilHideSplash)
{
    SplashThread splash;
    EXPECT_EQ(splash.InitInstance(), 1);
    SplashWnd* wnd = splash.GetSplashWnd();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(YieldUntil([wnd] { return wnd->IsShownOnScreen(); }));
    // GTK reports the size once the X server has mapped the window.
    EXPECT_TRUE(YieldUntil([wnd] { return wnd->GetClientSize() == wxSize(503, 385); })) << wnd->GetClientSize().x;
    const wxRect screen = wxDisplay(wnd).GetGeometry();
    const wxRect rect = wnd->GetScreenRect();
    EXPECT_NEAR(rect.x + rect.width / 2, screen.x + screen.width / 2, 2);
    EXPECT_NEAR(rect.y + rect.height / 2, screen.y + screen.height / 2, 2);

    EXPECT_FALSE(wnd->Close()); // vetoed
    Settle(50);
    EXPECT_TRUE(Alive(wnd));
    splash.HideSplash();
    EXPECT_EQ(splash.GetSplashWnd(), nullptr);
    Settle(100);
    EXPECT_FALSE(Alive(wnd));
    splash.HideSplash(); // again: nothing left to close
}

TEST_F(Splash, ALeftButtonDragMovesIt)
{
    SplashThread splash;
    splash.InitInstance();
    SplashWnd* wnd = splash.GetSplashWnd();
    ASSERT_TRUE(YieldUntil([wnd] { return wnd->IsShownOnScreen(); }));
    const wxPoint start = wnd->GetPosition();
    auto send = [wnd](wxEventType type, const wxPoint& client, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(client);
        event.SetLeftDown(leftDown);
        event.SetEventObject(wnd);
        wnd->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, wxPoint(10, 10), true);
    send(wxEVT_MOTION, wxPoint(40, 30), true);
    // The window moved by the drag; the pointer is again at (10, 10) of the window.
    EXPECT_EQ(wnd->GetPosition(), start + wxPoint(30, 20));
    send(wxEVT_LEFT_UP, wxPoint(15, 10), false);
    EXPECT_EQ(wnd->GetPosition(), start + wxPoint(35, 20));
    EXPECT_FALSE(wnd->HasCapture());
    splash.HideSplash();
    Settle(50);
}

TEST_F(Splash, AMissingBitmapGivesAnEmptyWindowAndHidingFirstMakesNone)
{
    for (int source = 0; source < 3; ++source) {
        SplashThread splash;
        if (source == 0)
            splash.SetBitmapToUse(39999u);
        else if (source == 1)
            splash.SetBitmapToUse(std::filesystem::path("/no/such/splash.png"));
        else
            splash.SetBitmapToUse("NOSUCHBITMAP");
        splash.InitInstance();
        ASSERT_NE(splash.GetSplashWnd(), nullptr);
        EXPECT_EQ(splash.GetSplashWnd()->GetBitmapSize(), wxSize(0, 0));
        EXPECT_FALSE(splash.GetSplashWnd()->IsShown());
        splash.HideSplash();
        Settle(30);
    }
    SplashThread early;
    early.HideSplash();
    early.InitInstance();
    EXPECT_EQ(early.GetSplashWnd(), nullptr);
}

} // namespace
} // namespace Quorvant
