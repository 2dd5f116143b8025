// The design canvas's window under a real X server: mouse events from the input simulator
// select, move and band-select; the status text reaches the top-level window; a paint read
// back from a bitmap shows the paper and the selection markers.
#include "templatedesign/canvas/ui/TplDesignWnd.h"

#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/ResourceModule.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace Quorvant;

namespace {

// At most ten seconds for any event to arrive (the tests of the whole tree share the machine).
bool YieldUntil(const std::function<bool()>& done)
{
    return Testing::YieldUntil(done, 10000);
}

ITplEntityPtr MakeBox(QvRect rect)
{
    ITplEntityPtr e(new BoxTplEntity);
    e->SetEntityRect(rect);
    return e;
}

// Puts a real canvas window in a shown frame and drives it with simulated input. The page holds
// two ungrouped boxes, a and d, and the command manager and the design configuration are shared by
// the process, so they are reset around each test.
class TplDesignWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load()) << ResourceModule::LastError();
        RptCmdManager::GetInstance()->ClearAll();
        // Init hands back the configuration it replaces, which TearDown installs again.
        previous = TplDesignConfig::Init(boost::make_shared<TplDesignConfig>());
        const auto display = TplDesignConfig::GetInstance()->GetTplDisplayParam();
        // Grid and margin lines would put other colours on the paper, where the paint test reads
        // single pixels.
        display->SetShowGrid(0);
        display->SetShowMargin(0);

        a = MakeBox({100, 100, 200, 200});
        d = MakeBox({250, 50, 300, 100});
        page = boost::make_shared<ReportTplPage>();
        page->SetPaperWidth(800);
        page->SetPaperHeight(1000);
        TplEntityListPtr entities(new TplEntityList);
        entities->assign({a, d});
        page->SetTplEntityList(entities);
        page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));

        // Not held by a smart pointer: the toolkit owns the frame, TearDown ends it with Destroy,
        // and the canvas window goes with it as its child.
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(700, 500), wxSize(460, 360));
        frame->Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent& e) {
            if (e.GetMessageNumber() == TplDesignWnd::kStatusTextMessage)
                status.push_back(*reinterpret_cast<const std::string*>(e.GetLParam()));
        });
        wnd = new TplDesignWnd(ViewKeys::New());
        wnd->SetReportTplPage(page);
        ASSERT_TRUE(wnd->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300)));
        frame->Show();
        ASSERT_TRUE(YieldUntil([this] { return wnd->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        // The frame is still null if the first assertion of SetUp failed. Destroy only schedules
        // the deletion, so the yield gives it a chance to happen before the shared state is reset.
        if (frame)
            frame->Destroy();
        wxYield();
        RptCmdManager::GetInstance()->ClearAll();
        TplDesignConfig::Init(previous);
    }

    void PointAt(int x, int y)
    {
        sim.MouseMove(wnd->ClientToScreen(wxPoint(x, y)));
        // Simulated moves arrive with a delay. Waiting for the real pointer position, then
        // yielding, lets the move be handled before a button event follows.
        EXPECT_TRUE(YieldUntil([&] { return wnd->ScreenToClient(wxGetMousePosition()) == wxPoint(x, y); }));
        wxYield();
    }

    void Press(int x, int y)
    {
        // Presses are kept apart so that no two make a double click.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        PointAt(x, y);
        sim.MouseDown();
        // Mouse capture is the visible sign that the window has handled the press, so callers can
        // check the edit state right after.
        EXPECT_TRUE(YieldUntil([this] { return wnd->HasCapture(); }));
    }

    void Release(int x, int y)
    {
        PointAt(x, y);
        sim.MouseUp();
        // The result is not checked here; the tests judge the release by its effect.
        YieldUntil([this] { return !wnd->HasCapture(); });
    }

    std::vector<ITplEntityPtr> Selection() const
    {
        const TplEntityListPtr s = wnd->GetController().GetSelection();
        return {s->begin(), s->end()};
    }

    TplDesignConfigPtr previous;
    ReportTplPagePtr page;
    ITplEntityPtr a, d;
    wxFrame* frame = nullptr;
    TplDesignWnd* wnd = nullptr;
    wxUIActionSimulator sim;
    std::vector<std::string> status;
};

} // namespace

TEST_F(TplDesignWindow, RealMouseEventsSelectMoveAndBandSelect)
{
    Press(150, 150);
    Release(150, 150);
    ASSERT_TRUE(YieldUntil([this] { return Selection() == std::vector<ITplEntityPtr>{a}; }));
    ASSERT_FALSE(status.empty());
    // At zoom 1 and unscrolled, the client point and the reported position are the same.
    EXPECT_EQ(status.back(), "Current Cursor Position: [150 , 150].");

    // Drag the selected box by its body.
    Press(150, 150);
    ASSERT_EQ(wnd->GetController().GetEditState(), TplCanvasController::kMove);
    PointAt(160, 165);
    PointAt(170, 180);
    Release(170, 180);
    // The drag from (150, 150) to (170, 180) moves the box by 20 and 30, so its corner goes from
    // (100, 100) to (120, 130).
    ASSERT_TRUE(YieldUntil([this] { return a->GetEntityRect() == QvRect{120, 130, 220, 230}; }))
        << a->GetEntityRect().left << "," << a->GetEntityRect().top;
    // One command for the whole drag, although the pointer moved in several steps.
    EXPECT_EQ(RptCmdManager::GetInstance()->GetUndoCommands()->size(), 1u);

    // Empty space clears the selection; the next press starts a band over both boxes.
    Press(20, 280);
    Release(20, 280);
    EXPECT_TRUE(Selection().empty());
    Press(20, 280);
    EXPECT_EQ(wnd->GetController().GetEditState(), TplCanvasController::kBand);
    PointAt(150, 150);
    PointAt(320, 40);
    Release(320, 40);
    // The band runs up and to the right, from (20, 280) to (320, 40), so its corners come in the
    // wrong order vertically. It still has to enclose a, now at (120, 130) to (220, 230), and d.
    EXPECT_TRUE(YieldUntil([this] { return Selection() == std::vector<ITplEntityPtr>{a, d}; }));
    EXPECT_EQ(wnd->GetController().GetEditState(), TplCanvasController::kIdle);
}

TEST_F(TplDesignWindow, APaintShowsThePaperAndTheSelectionMarkers)
{
    // At a quarter size the 800 x 1000 paper takes about 200 x 250 pixels, so its right and bottom
    // edges both fit in the 400 x 300 picture.
    wnd->GetController().SetZoom(0.25);
    const auto paint = [this] {
        wxBitmap bitmap(400, 300, 24);
        {
            // The inner scope ends the memory DC, which releases the bitmap, before the pixels are
            // read.
            wxMemoryDC dc(bitmap);
            wnd->Draw(dc);
        }
        return bitmap.ConvertToImage();
    };
    const auto colour = [](const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const wxColour paper = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);

    const wxImage plain = paint();
    // The paper is int(800 x 0.25) + 1 wide and int(1000 x 0.25) + 1 high.
    EXPECT_EQ(colour(plain, 200, 100), paper);
    EXPECT_EQ(colour(plain, 201, 100), back);
    EXPECT_EQ(colour(plain, 100, 250), paper);
    EXPECT_EQ(colour(plain, 100, 251), back);
    // The pixel that turns black below, read before the selection to show that the marker alone
    // changes it.
    EXPECT_EQ(colour(plain, 22, 22), paper);

    // Ctrl+A selects both boxes.
    wnd->GetController().OnKeyDown('A', true);
    const wxImage selected = paint();
    // a's top-left grip at (25, 25) and d's bottom-right one at (75, 25).
    EXPECT_EQ(colour(selected, 22, 22), *wxBLACK);
    // d's corner (300, 100) scales to (75, 25), and the grip reaches past it to (77, 27).
    EXPECT_EQ(colour(selected, 77, 27), *wxBLACK);
    EXPECT_EQ(colour(selected, 40, 40), paper) << "the box's inside stays paper";
}
