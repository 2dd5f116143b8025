// The dialog-backed visualiser: modal on the UI thread, marshalled and modeless from a
// worker, which never waits for the window.
#include "geometrybase/ui/PolyViewVisualizer.h"

#include "UiTestUtil.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/ui/PolyViewDlg.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Quorvant {
namespace {

// Matches on the exact caption, so callers give each scene its own title, and yields null when no
// such dialog is open. Both dialog tests poll it to learn when a window has come or gone.
PolyViewDlg* FindDialog(wxString const& caption)
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<PolyViewDlg*>(w); dlg != nullptr && dlg->GetTitle() == caption)
            return dlg;
    return nullptr;
}

// Brackets each test with Install and Uninstall, so no test inherits the installed instance from
// the one before; the check in TearDown proves the slot is empty again.
class Installed : public testing::Test {
protected:
    void SetUp() override { PolyViewVisualizer::Install(); }
    void TearDown() override
    {
        PolyViewVisualizer::Uninstall();
        EXPECT_EQ(IGeomVisualizer::Installed(), nullptr);
    }
};

TEST_F(Installed, AWorkerHandsTheSceneOverAndDoesNotWait)
{
    ASSERT_EQ(IGeomVisualizer::Installed(), &PolyViewVisualizer::Instance());
    auto line = boost::make_shared<Line2D>(Point2D(0, 0), Point2D(10, 5));
    std::atomic<bool> returned{false};
    std::chrono::steady_clock::duration took{};
    std::thread worker([&] {
        auto scene = IGeomVisualizer::Scene("from a worker");
        // A failed ASSERT leaves only this lambda, not the test. The flag returned then stays
        // false and is caught after the join.
        ASSERT_TRUE(scene);
        scene->AddLine(line, RGB(255, 0, 0), -1);
        scene->AddPoint(boost::make_shared<Point2D>(3, 3), RGB(0, 0, 255));
        const auto start = std::chrono::steady_clock::now();
        scene->Show();
        // A plain variable is enough here: the join orders this write before the test thread reads
        // it.
        took = std::chrono::steady_clock::now() - start;
        // The worker goes on with its geometry; the dialog has a copy.
        line->SetEndPoint(Point2D(-50, -50));
        returned = true;
    });
    worker.join(); // would never end if Show waited for the UI thread, which is right here
    EXPECT_TRUE(returned);
    EXPECT_LT(took, std::chrono::seconds(1));
    // No events have been pumped since the worker started, so the handed-over scene must still be
    // waiting.
    EXPECT_EQ(FindDialog("Polygon View:  from a worker"), nullptr) << "nothing before the UI thread runs";

    PolyViewDlg* dlg = nullptr;
    ASSERT_TRUE(Testing::PumpUntil([&] {
        dlg = FindDialog("Polygon View:  from a worker");
        return dlg != nullptr && dlg->IsShownOnScreen();
    }));
    EXPECT_FALSE(dlg->IsModal());
    ASSERT_EQ(dlg->Model().Lines().size(), 1u);
    // The worker moved the end point to x = -50 after Show returned; 10 here means the copy was
    // taken before that.
    EXPECT_DOUBLE_EQ(dlg->Model().Lines()[0].geom->GetEndPoint().X(), 10) << "the copy, not the worker's line";
    EXPECT_EQ(dlg->Model().Points().size(), 1u);

    dlg->Close();
    EXPECT_TRUE(Testing::PumpUntil([] { return FindDialog("Polygon View:  from a worker") == nullptr; }))
        << "a modeless dialog goes when closed";
}

TEST_F(Installed, OnTheUiThreadShowRunsTheDialogModally)
{
    auto scene = IGeomVisualizer::Scene("on the UI thread");
    ASSERT_TRUE(scene);
    scene->AddPolygon(boost::make_shared<Polygon2D>(std::initializer_list<Point2D>{{0, 0}, {4, 0}, {2, 3}}),
                      RGB(0, 128, 0));
    bool wasModal = false;
    wxSize client;
    // Runs inside the modal loop: looks at the dialog and closes it.
    wxTheApp->CallAfter([&] {
        Testing::PumpUntil([] { return FindDialog("Polygon View:  on the UI thread") != nullptr; });
        if (PolyViewDlg* dlg = FindDialog("Polygon View:  on the UI thread")) {
            wasModal = dlg->IsModal();
            client = dlg->GetClientSize();
            dlg->EndModal(wxID_OK);
        }
    });
    scene->Show();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(client, wxSize(920, 920));
}

TEST(PolyViewVisualizer, NothingIsInstalledUntilAProgramDoesSo)
{
    // Called first so that the result does not depend on which tests ran earlier.
    PolyViewVisualizer::Uninstall();
    EXPECT_EQ(IGeomVisualizer::Installed(), nullptr);
    EXPECT_EQ(IGeomVisualizer::Scene("none"), nullptr);
}

} // namespace
} // namespace Quorvant
