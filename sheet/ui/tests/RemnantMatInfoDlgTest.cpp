// The remnant dialog on screen over a sheet with two 100 x 100 parts 3 apart on the stored
// 1000 x 500 size: the counts and boxes as merging is switched, what Save stores with merging
// on and off (and after a distance typed without Merge), Cancel, the wheel over the preview,
// panning with the middle button, and a sheet whose size is gone.
#include "sheet/tests/SheetTestInstallation.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/PolygonMaterial.h"
#include "sheet/ui/RemnantMatInfoDlg.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"

#include <wx/checkbox.h>

#include <functional>

namespace Quorvant {
namespace {

using namespace Testing;

// Each test gets a fresh sheet from SetUp. The parts start at x 100 and 203 and are 100 wide, so
// the gap is 203 - (100 + 100) = 3, which lies between the two merge distances used below, 1 and
// 10.
class RemnantDialog : public SheetTestInstallation {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        // The resource module is loaded once for the process; a suite that ran earlier may already
        // have done it.
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be asked for here before the layout is built on it.
        if (HasFatalFailure())
            return;
        const PartPtr square = SheetFixture::RectanglePart(100, 100);
        m_layout.Place(square, Point2D(100, 100));
        m_layout.Place(square, Point2D(203, 100));
        m_sheet = MakeSheet(m_layout);
    }

    // Runs the dialog modally: work runs once it is open; the dialog must end by itself.
    static int RunModal(RemnantMatInfoDlg& dialog, std::function<void()> work)
    {
        // The call is queued before ShowModal and handled by the modal loop, so work finds the
        // dialog open. The lambda copies work but refers to the dialog, which the caller keeps
        // alive until ShowModal returns.
        dialog.CallAfter([&dialog, work] {
            work();
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the dialog is still open";
                // Without this, work that fails to close the dialog would leave ShowModal waiting
                // forever. The -1 also differs from the results the tests expect.
                dialog.EndModal(-1);
            }
        });
        return dialog.ShowModal();
    }
    static void Press(RemnantMatInfoDlg& dialog, int id)
    {
        // The event is handed straight to the dialog's handler and is processed before Press
        // returns, so the effects can be checked on the next line.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.GetDlgItem(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    static void Switch(RemnantMatInfoDlg& dialog, bool on)
    {
        auto* box = dynamic_cast<wxCheckBox*>(dialog.GetDlgItem(RemnantMatInfoDlg::MergeSwitchID));
        ASSERT_NE(box, nullptr);
        // SetValue changes the box without sending an event, so the click is built by hand, with
        // the new state in its int as a real one would have.
        box->SetValue(on);
        wxCommandEvent click(wxEVT_CHECKBOX, RemnantMatInfoDlg::MergeSwitchID);
        click.SetEventObject(box);
        click.SetInt(on ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(click);
    }
    static bool Enabled(RemnantMatInfoDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsEnabled(); }
    // The boxes of the dialog's own code (the translation of the template has its own).
    int Warned() const
    {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of messages that carry this
        // dialog's error code.
        for (const MessageRequest& m : m_sink->Messages())
            n += m.text.find("Error Code: " + std::to_string(RemnantMatInfoDlg::NoSizeWarning)) != std::string::npos;
        return n;
    }
    static int64_t Sizes() { return Count(MatLib(), "select count(*) from matLib_matSizeInfo;"); }

    SheetFixture m_layout;
    SheetPtr m_sheet;
    ApplicationCore m_core;
    // Declared after m_core because it takes its address; members are destroyed in reverse order,
    // so the scope ends while the core still exists.
    ScopedApplicationCore m_coreScope{&m_core};
};

TEST_F(RemnantDialog, MergingSwitchesTheCountAndTheDistanceBoxes)
{
    RemnantMatInfoDlg dialog;
    dialog.Init(m_sheet);
    const int result = RunModal(dialog, [&] {
        // A fatal assertion in this lambda leaves only the lambda; RunModal then finds the dialog
        // open, reports it and ends it.
        ASSERT_EQ(dialog.GetUsedRegions().size(), 2u);
        EXPECT_EQ(dialog.GetCountBox()->Get_Number(), 2);
        EXPECT_EQ(dialog.GetDistanceBox()->GetValue(), "10.0000");
        EXPECT_FALSE(Enabled(dialog, RemnantMatInfoDlg::DistanceID));
        EXPECT_FALSE(Enabled(dialog, RemnantMatInfoDlg::MergeID));
        // Two rectangles of four edges each give 8 dashed lines.
        EXPECT_EQ(dialog.GetPreview()->Preview().GetDashLineArc2Ds()->size(), 8u) << "both outlines dashed";
        const wxColour blue = DialogLook::Background();
        EXPECT_EQ(dialog.GetBackgroundColour(), blue);
        EXPECT_EQ(dialog.GetDlgItem(RemnantMatInfoDlg::HintID)->GetBackgroundColour(), blue) << "the hint";
        EXPECT_EQ(dialog.GetDlgItem(RemnantMatInfoDlg::SaveID)->GetBackgroundColour(), blue);
        EXPECT_NE(dialog.GetCountBox()->GetBackgroundColour(), blue) << "other edits keep their colour";
        EXPECT_NE(dialog.GetPreview()->GetBackgroundColour(), blue);

        Switch(dialog, true);
        // The gap of 3 is below the distance of 10, so the two regions become one.
        EXPECT_EQ(dialog.GetCountBox()->Get_Number(), 1) << "the two run together at 10";
        EXPECT_TRUE(Enabled(dialog, RemnantMatInfoDlg::DistanceID));
        EXPECT_TRUE(Enabled(dialog, RemnantMatInfoDlg::MergeID));
        // ChangeValue sends no text event, so only the Merge button pressed next can bring the new
        // distance into effect. At 1 the gap of 3 keeps the parts separate.
        dialog.GetDistanceBox()->ChangeValue("1");
        Press(dialog, RemnantMatInfoDlg::MergeID);
        EXPECT_EQ(dialog.GetCountBox()->Get_Number(), 2) << "apart at 1";

        Switch(dialog, false);
        EXPECT_EQ(dialog.GetCountBox()->Get_Number(), 2);
        EXPECT_FALSE(Enabled(dialog, RemnantMatInfoDlg::DistanceID));
        EXPECT_FALSE(Enabled(dialog, RemnantMatInfoDlg::MergeID));

        // The wheel zooms over the preview and not beside it.
        double before = 0, clientW = 0, clientH = 0, left = 0, bottom = 0;
        // The drawing area's width is the measure of the zoom: a smaller width means that the
        // preview shows less of the sheet, hence larger.
        dialog.GetPreview()->GetViewPort()->GetDrawingArea(before, clientW, clientH, left, bottom);
        const auto wheel = [&](wxWindow* over, const wxPoint& at) {
            wxMouseEvent event(wxEVT_MOUSEWHEEL);
            event.SetEventObject(over);
            event.SetPosition(at);
            // A rotation equal to the delta is one notch of the wheel, turned forward.
            event.m_wheelRotation = 120;
            event.m_wheelDelta = 120;
            over->GetEventHandler()->ProcessEvent(event);
            double width = 0;
            dialog.GetPreview()->GetViewPort()->GetDrawingArea(width, clientW, clientH, left, bottom);
            return width;
        };
        EXPECT_DOUBLE_EQ(wheel(&dialog, wxPoint(1, 1)), before) << "beside the preview";
        const wxSize size = dialog.GetPreview()->GetClientSize();
        // One notch forward over the middle of the preview must narrow the visible area, while the
        // same notch sent to the dialog left it as it was.
        EXPECT_LT(wheel(dialog.GetPreview(), wxPoint(size.x / 2, size.y / 2)), before) << "over it";

        // The middle button pans: the view follows the pointer while the button is held.
        const auto mouse = [&](wxEventType type, const wxPoint& at, bool middle) {
            // Returns the left and bottom of the visible area after the event, so panning shows as
            // a change of this pair.
            wxMouseEvent event(type);
            event.SetEventObject(dialog.GetPreview());
            event.SetPosition(at);
            event.m_middleDown = middle;
            dialog.GetPreview()->GetEventHandler()->ProcessEvent(event);
            double width = 0, x = 0, y = 0;
            dialog.GetPreview()->GetViewPort()->GetDrawingArea(width, clientW, clientH, x, y);
            return std::pair{x, y};
        };
        const wxPoint centre(size.x / 2, size.y / 2);
        const auto start = mouse(wxEVT_MIDDLE_DOWN, centre, true);
        // The pointer moves 30 pixels with the button reported as up, so the origin must stay
        // exactly where it was.
        EXPECT_EQ(mouse(wxEVT_MOTION, centre + wxPoint(30, 0), false), start) << "no button held";
        // The same move with the button down shifts the view. Only the x value is compared, since
        // the pointer moved sideways alone.
        EXPECT_NE(mouse(wxEVT_MOTION, centre + wxPoint(30, 0), true).first, start.first);
        Press(dialog, RemnantMatInfoDlg::CancelID);
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(RemnantDialog, SaveStoresThePolygonSizeOfWhatIsShown)
{
    struct Case {
        const char* what;
        bool merge;
        const char* typedDistance; // typed without Merge; empty for none
        size_t regions;
    };
    // In the third case the distance of 1 would separate the parts, but Merge is not pressed, so
    // the result for 10 stays and one region is expected.
    for (const Case& c : {Case{"merging off", false, "", 2}, Case{"merging on", true, "", 1},
                          Case{"a distance typed without Merge", true, "1", 1}}) {
        SCOPED_TRACE(c.what);
        RemnantMatInfoDlg dialog;
        dialog.Init(m_sheet);
        // Counted anew in each round, as every Save before it has added a size.
        const int64_t before = Sizes();
        const int result = RunModal(dialog, [&] {
            if (c.merge)
                Switch(dialog, true);
            // The first character is the terminating zero when no distance is to be typed.
            if (*c.typedDistance)
                dialog.GetDistanceBox()->ChangeValue(c.typedDistance);
            Press(dialog, RemnantMatInfoDlg::SaveID);
        });
        EXPECT_EQ(result, RemnantMatInfoDlg::SaveID);
        EXPECT_EQ(Sizes(), before + 1);
        // The cast gives null when the stored size is of another class, which the next assertion
        // catches before anything is read from it.
        const auto stored =
            boost::dynamic_pointer_cast<PolygonMaterial>(MatLibLoader::LoadMatSize(MatLib(), dialog.GetSavedSizeID()));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetType(), MAT_SIZE_POLYGON);
        EXPECT_EQ(stored->IsRemnant(), 1);
        EXPECT_EQ(stored->GetTotalNum(), 1);
        EXPECT_EQ(stored->GetAvailableNum(), 1);
        EXPECT_EQ(stored->GetName(), m_size->GetName());
        EXPECT_EQ(stored->GetParentID(), m_size->GetParentID());
        EXPECT_DOUBLE_EQ(stored->GetWidth(), 1000);
        EXPECT_DOUBLE_EQ(stored->GetHeight(), 500);
        ASSERT_TRUE(stored->GetOuterLoop());
        // The outer loop is checked besides the stored width and height: the remnant keeps the
        // full 1000 x 500 outline, and the used places are held as separate regions in it.
        const Rect2D outline = stored->GetOuterLoop()->GetRectBox();
        EXPECT_DOUBLE_EQ(outline.GetWidth(), 1000);
        EXPECT_DOUBLE_EQ(outline.GetHeight(), 500);
        EXPECT_EQ(stored->GetUselessRegion().size(), c.regions);
        // What is stored is what was shown, region by region.
        const SheetProcessor::Regions& shown = c.merge ? dialog.GetMergedRegions() : dialog.GetUsedRegions();
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(shown.size(), stored->GetUselessRegion().size());
        for (size_t i = 0; i < shown.size(); ++i) {
            const Rect2D a = shown[i]->GetRectBox(), b = stored->GetUselessRegion()[i]->GetRectBox();
            EXPECT_NEAR(a.GetXMin(), b.GetXMin(), 1e-6);
            EXPECT_NEAR(a.GetYMin(), b.GetYMin(), 1e-6);
            EXPECT_NEAR(a.GetXMax(), b.GetXMax(), 1e-6);
            EXPECT_NEAR(a.GetYMax(), b.GetYMax(), 1e-6);
        }
    }
}

TEST_F(RemnantDialog, CancelStoresNothingAndAMissingSizeEndsWithTheWarning)
{
    const int64_t before = Sizes();
    {
        RemnantMatInfoDlg dialog;
        dialog.Init(m_sheet);
        EXPECT_EQ(RunModal(dialog, [&] { Press(dialog, RemnantMatInfoDlg::CancelID); }), wxID_CANCEL) << "the template's Cancel";
    }
    EXPECT_EQ(Sizes(), before);
    EXPECT_EQ(Warned(), 0);

    // No size is stored under this id, so the dialog has nothing to show.
    m_sheet->SetMatSizeID(-4);
    RemnantMatInfoDlg dialog;
    dialog.Init(m_sheet);
    // Called directly and without queued work: the dialog has to end by itself, with the result of
    // a cancel.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Sizes(), before);
    EXPECT_EQ(Warned(), 1);
}

} // namespace
} // namespace Quorvant
