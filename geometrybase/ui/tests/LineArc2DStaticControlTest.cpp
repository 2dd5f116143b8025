// The curve preview control on screen: it takes a placeholder's place, makes its context
// once shown, paints its three layers and zooms about a screen point.
#include "geometrybase/ui/LineArc2DStaticControl.h"

#include "UiTestUtil.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace Quorvant {
namespace {

// The control's back buffer, top row first.
wxImage BackBuffer(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    wxImage image(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&rgb[static_cast<size_t>(size.y - 1 - y) * size.x * 3], size.x * 3,
                    image.GetData() + static_cast<size_t>(y) * size.x * 3);
    return image;
}

boost::shared_ptr<LineArc2DList> Outline(double x0, double y0, double x1, double y1)
{
    auto list = boost::make_shared<LineArc2DList>();
    list->push_back(boost::make_shared<Line2D>(Point2D(x0, y0), Point2D(x1, y0)));
    list->push_back(boost::make_shared<Line2D>(Point2D(x1, y0), Point2D(x1, y1)));
    list->push_back(boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x0, y1)));
    list->push_back(boost::make_shared<Line2D>(Point2D(x0, y1), Point2D(x0, y0)));
    return list;
}

TEST(LineArc2DStaticControl, TakesThePlaceholdersPlaceAndPaintsItsLayers)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Curve preview", wxDefaultPosition, wxSize(460, 380));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* placeholder = new wxStaticText(panel, 1234, "", wxPoint(10, 10), wxSize(400, 300));
    sizer->Add(placeholder, 1, wxEXPAND | wxALL, 10);
    panel->SetSizer(sizer);

    LineArc2DStaticControl* control = LineArc2DStaticControl::Replace(placeholder);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetId(), 1234);
    EXPECT_EQ(control->GetParent(), panel);
    EXPECT_EQ(control->GetContainingSizer(), sizer);
    EXPECT_EQ(LineArc2DStaticControl::Replace(nullptr), nullptr);

    // Before the frame is shown, as a dialog does while it initialises.
    control->InitViewPort(Rect2D(0, 100, 0, 60));
    auto part = Outline(0, 0, 100, 60);
    part->push_back(boost::make_shared<Arc2D>(Point2D(50, 30), 15, 0, MathEx::TWO_PI));
    control->SetSolidLineArc2Ds(part);
    control->SetDashLineArc2Ds(Outline(-5, -5, 105, 65));
    auto selected = boost::make_shared<LineArc2DList>();
    selected->push_back(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(100, 0)));
    control->SetSelectedLineArc2Ds(selected);

    frame->Show();
    ASSERT_TRUE(Testing::PumpUntil([&] { return control->GetViewPort()->GetWnd() == control; }))
        << "the context is made on the first paint once shown";
    EXPECT_EQ(control->Preview().GetSolidLineArc2Ds(), part) << "the layers set before survive";
    // The frame as drawn, from the back buffer: a screen capture would also catch windows
    // of other tests sharing the display.
    ASSERT_TRUE(control->Preview().Draw());
    const wxImage shot = BackBuffer(control);
    control->GetViewPort()->SwapBuffers();
    Testing::KeepScreenshot(shot, "LineArc2DStaticControl");
    const int pixels = shot.GetWidth() * shot.GetHeight();
    EXPECT_GT(Testing::CountColour(shot, 239, 247, 253), pixels / 2) << "background";
    EXPECT_GT(Testing::CountColour(shot, 0, 0, 0), 100) << "solid";
    EXPECT_GT(Testing::CountColour(shot, 0, 128, 192), 100) << "dashed";
    EXPECT_GT(Testing::CountColour(shot, 255, 0, 0), 100) << "selected";

    // Laid out smaller and larger again (a dialog at 1024 x 768, or in a longer language): the
    // part is fitted again, whole inside the control and filling most of it.
    for (const wxSize frameSize : {wxSize(260, 200), wxSize(300, 420), wxSize(640, 300)}) {
        SCOPED_TRACE(testing::Message() << frameSize.x << " x " << frameSize.y);
        frame->SetSize(frameSize);
        frame->Layout();
        ASSERT_TRUE(Testing::PumpUntil([&] { return control->GetClientSize() == panel->GetClientSize() - wxSize(20, 20); }));
        Testing::PumpFor(100); // the drawable takes the new size with the paint
        ASSERT_TRUE(control->Preview().Draw());
        const wxImage fitted = BackBuffer(control);
        control->GetViewPort()->SwapBuffers();
        int left = fitted.GetWidth(), top = fitted.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < fitted.GetHeight(); ++y)
            for (int x = 0; x < fitted.GetWidth(); ++x)
                if (fitted.GetRed(x, y) == 0 && fitted.GetGreen(x, y) == 0 && fitted.GetBlue(x, y) == 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no part drawn";
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, fitted.GetWidth() - 1);
        EXPECT_LT(bottom, fitted.GetHeight() - 1);
        // 100 x 60 with a margin of 1.1: the limiting side is filled to about 90 per cent.
        EXPECT_TRUE(right - left > fitted.GetWidth() * 0.8 || bottom - top > fitted.GetHeight() * 0.8)
            << left << "," << top << " - " << right << "," << bottom << " in " << fitted.GetWidth() << " x "
            << fitted.GetHeight();
    }

    // The wheel at a screen point keeps the world point under it.
    GlViewPort& vp = *control->GetViewPort();
    const double scale = vp.Mapping().Scale();
    const wxPoint client(120, 90);
    double wx = client.x, wy = client.y;
    vp.DToW(wx, wy);
    control->ZoomViewPort(120, control->ClientToScreen(client));
    EXPECT_NEAR(vp.Mapping().Scale(), scale * 0.8, 1e-12);
    double px = wx, py = wy;
    vp.WToD(px, py);
    EXPECT_NEAR(px, client.x, 1e-6);
    EXPECT_NEAR(py, client.y, 1e-6);

    control->SetPanReferPt(wxPoint(3, 4));
    EXPECT_EQ(control->GetPanReferPt(), wxPoint(3, 4));
    const double left = vp.Mapping().LeftX();
    control->PanViewPort(10, 0);
    EXPECT_NEAR(vp.Mapping().LeftX(), left - 10 * vp.Mapping().Scale(), 1e-9);

    control->ReleaseViewPort();
    EXPECT_EQ(vp.GetWnd(), nullptr);
    Testing::PumpFor(50);
    frame->Destroy();
    Testing::PumpFor(50);
}

} // namespace
} // namespace Quorvant
