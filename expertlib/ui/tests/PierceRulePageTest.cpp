// The pierce rule page in a shown dialog of its own: clicks on the previews move the pierce
// positions, clicks elsewhere change nothing, the cut directions and the sheet flag, and the
// recording of clicks.
#include "ExpLibUiSupport.h"
#include "utility/MathEx.h"

#include "drawwrapper/GplusViewPort.h"
#include "expertlib/ui/PierceAssignmentRulePage.h"
#include "expertlib/ui/PierceDrawStatic.h"
#include "uilib/ui/QvComboBox.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cmath>

namespace Quorvant {
namespace {

using namespace Testing;

// The page works directly on m_item, the object the test keeps, so the effect of a click can be
// read from the item without any store. Every shape starts at the first position, with the holes
// cut counter-clockwise and the perimeter clockwise, so a preview that takes the wrong direction
// shows up.
class PierceRulePage : public ExpLibWindowTest {
protected:
    PierceRulePage()
    {
        m_host = new wxDialog(nullptr, wxID_ANY, "host");
        m_page = new PierceAssignmentRulePage(m_host);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_page, 1, wxEXPAND);
        m_host->SetSizerAndFit(sizer);
        m_page->InitDialog();
        m_host->Show();
        // The previews need their final sizes before a test clicks on them, because PressAt works
        // out its point from the client size.
        m_host->Layout();
        // Counts through the enumeration, both ends included, so the item has one entry for each
        // shape before the page displays it.
        for (int shape = PIERCE_SHAPE_ROUND_HOLE; shape <= PIERCE_SHAPE_OUTSIDE_PERIMETER; ++shape)
            m_item->GetPierceLocInfoList()->push_back(
                PierceLocationInfoPtr(new PierceLocationInfo(static_cast<tagPIERCE_SHAPETYPE>(shape), PIERCE_POSITION_FIRST)));
        m_item->SetInsideDir(DIRECTION_CCW);
        m_item->SetOutSideDir(DIRECTION_CW);
        // Raised on purpose, so that the first test can see DisplayPierceSetting clear it.
        m_item->SetModified(1);
        m_page->DisplayPierceSetting(m_item);
    }
    ~PierceRulePage() override { m_host->Destroy(); }

    PierceDrawStatic* Preview(tagPIERCE_SHAPETYPE shape) { return m_page->GetPreview(shape); }
    int Position(tagPIERCE_SHAPETYPE shape) { return m_item->GetPierceLocInfo(shape)->GetPiercePos(); }
    // A left press on the window at the point of its client area.
    static void Press(wxWindow* window, wxPoint point)
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(window);
        press.SetPosition(point);
        window->GetEventHandler()->ProcessEvent(press);
    }
    // A press on the preview at the angle (degrees, counter-clockwise, y upwards) from its centre.
    void PressAt(tagPIERCE_SHAPETYPE shape, double degrees)
    {
        PierceDrawStatic* preview = Preview(shape);
        const wxSize size = preview->GetClientSize();
        // A third of the shorter side keeps the point inside the preview at any angle. In a
        // preview of 120 by 90 the radius is 30, and 90 degrees gives the point (60, 15): y is
        // subtracted because window coordinates grow downwards.
        const double r = std::min(size.x, size.y) / 3.0;
        ASSERT_GT(r, 5) << "the preview is laid out";
        const double a = degrees * MathEx::PI / 180;
        Press(preview, wxPoint(size.x / 2 + static_cast<int>(std::lround(r * std::cos(a))),
                               size.y / 2 - static_cast<int>(std::lround(r * std::sin(a)))));
    }

    PierceConfigItemPtr m_item{new PierceConfigItem};
    wxDialog* m_host = nullptr;
    PierceAssignmentRulePage* m_page = nullptr;
};

TEST_F(PierceRulePage, DisplayShowsEveryShapeAndClearsTheFlag)
{
    EXPECT_FALSE(m_item->IsModified());
    for (size_t i = 0; i < PierceAssignmentRulePage::PreviewCount; ++i) {
        const PierceDrawStatic* preview = Preview(PierceAssignmentRulePage::PreviewShapes[i]);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetId(), PierceAssignmentRulePage::PreviewIDs[i]);
        EXPECT_EQ(preview->GetAngle(), 0.0);
        // The last preview is the outside perimeter and takes the outside direction, all the
        // others the inside one. The combo boxes below agree: entry 0 is counter-clockwise and
        // entry 1 clockwise.
        EXPECT_EQ(preview->GetDirection(), i + 1 < PierceAssignmentRulePage::PreviewCount ? DIRECTION_CCW : DIRECTION_CW);
    }
    EXPECT_EQ(Control<QvComboBox>(m_page, 1072)->GetSelection(), 0);
    EXPECT_EQ(Control<QvComboBox>(m_page, 1074)->GetSelection(), 1);
    EXPECT_EQ(Control<wxTextCtrl>(m_page, 1089)->GetValue(),
              "You can click on the geometry's boundary to change the pierce point.");
    // An entry without a position shows no marker.
    m_item->GetPierceLocInfo(PIERCE_SHAPE_OBROUND)->SetPiercePos(PIERCE_POSITION_NONE);
    m_page->DisplayPierceSetting(m_item);
    // -1 stands for no position. It cannot be mixed up with the first position, whose angle is 0.
    EXPECT_EQ(Preview(PIERCE_SHAPE_OBROUND)->GetAngle(), -1.0);
    for (const PreviewPrimitive& p : Preview(PIERCE_SHAPE_OBROUND)->Primitives())
        EXPECT_NE(p.kind, PreviewPrimitive::POINT);
}

TEST_F(PierceRulePage, AClickOnAPreviewStoresTheSnappedPosition)
{
    struct Case {
        tagPIERCE_SHAPETYPE shape;
        double degrees;
        int position;
    };
    // Position p lies at (p - 1) * 22.5 degrees. On the round hole 30 snaps to 0 degrees, position
    // 1, and 50 to 90 degrees, position 5. On the rectangle 40 goes to 45 degrees, position 3, on
    // the triangle 235 to 225 degrees, position 11, and on the perimeter 200 to 202.5 degrees,
    // position 10.
    const Case cases[] = {
        {PIERCE_SHAPE_ROUND_HOLE, 30, 1}, {PIERCE_SHAPE_ROUND_HOLE, 50, 5},  {PIERCE_SHAPE_RECT_HOLE, 40, 3},
        {PIERCE_SHAPE_TRIANGLE, 235, 11},  {PIERCE_SHAPE_OUTSIDE_PERIMETER, 200, 10},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the flag shows the effect of this click. The first case hits
        // the position already set and must still raise it.
        m_item->SetModified(0);
        PressAt(c.shape, c.degrees);
        EXPECT_EQ(Position(c.shape), c.position) << c.shape << " " << c.degrees;
        EXPECT_NEAR(Preview(c.shape)->GetAngle(), (c.position - 1) * MathEx::PI / 8, 1e-12);
        EXPECT_TRUE(m_item->IsModified());
    }
    // A shape that was not clicked keeps its first position.
    EXPECT_EQ(Position(PIERCE_SHAPE_OBROUND), 1);
}

TEST_F(PierceRulePage, AClickBesideThePreviewsChangesNothing)
{
    // A point of the page that no preview covers.
    wxPoint outside(1, 1);
    // Walks down the left edge in steps of 5 pixels and takes the first point outside the
    // rectangles of all previews.
    for (int y = 1; y < m_page->GetClientSize().y; y += 5) {
        bool covered = false;
        for (int id : PierceAssignmentRulePage::PreviewIDs)
            covered = covered || DialogBuilder::FindControl(m_page, id)->GetRect().Contains(wxPoint(1, y));
        if (!covered) {
            outside = wxPoint(1, y);
            break;
        }
    }
    Press(m_page, outside);
    EXPECT_FALSE(m_item->IsModified());
    for (int shape = PIERCE_SHAPE_ROUND_HOLE; shape <= PIERCE_SHAPE_OUTSIDE_PERIMETER; ++shape)
        EXPECT_EQ(Position(static_cast<tagPIERCE_SHAPETYPE>(shape)), 1);
}

TEST_F(PierceRulePage, ClicksAreRecordedWhileRecording)
{
    m_core.SetAppRunningMode(APP_RUNNING_RECORDING);
    PierceDrawStatic* preview = Preview(PIERCE_SHAPE_RAD_RECT);
    Press(preview, wxPoint(3, 4));
    const auto& events = *m_core.GetTestCase()->GetTestCaseEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(static_cast<int>(events.back()->GetType()), 17);
    EXPECT_EQ(events.back()->GetComment(), "在对话框上点下鼠标左键");
    // Recording does not replace the click: the page carries it out as well.
    EXPECT_TRUE(m_item->IsModified());
}

TEST_F(PierceRulePage, DirectionsAndTheSheetFlag)
{
    // Turned round first, so that choosing clockwise for the perimeter further down is a real
    // change.
    m_item->SetOutSideDir(DIRECTION_CCW);
    m_page->DisplayPierceSetting(m_item);
    ChooseEntry(m_page, 1072, 1); // "CW"
    EXPECT_EQ(m_item->GetInsideDir(), DIRECTION_CW);
    EXPECT_TRUE(m_item->IsModified());
    // Arrows at the element starts of the nine hole previews only.
    for (int shape = PIERCE_SHAPE_ROUND_HOLE; shape <= PIERCE_SHAPE_OUTSIDE_PERIMETER; ++shape) {
        // At this point the holes are cut clockwise and the perimeter counter-clockwise. The
        // perimeter has its arrows at the other end, and points are left out because they are
        // markers, not outline elements.
        const bool hole = shape != PIERCE_SHAPE_OUTSIDE_PERIMETER;
        for (const PreviewPrimitive& p : Preview(static_cast<tagPIERCE_SHAPETYPE>(shape))->Primitives())
            if (p.kind != PreviewPrimitive::POINT) {
                EXPECT_EQ(p.startCap, hole ? MSDrawLineCapArrow : MSDrawLineCapFlat) << shape;
                EXPECT_EQ(p.endCap, hole ? MSDrawLineCapFlat : MSDrawLineCapArrow) << shape;
            }
    }
    ChooseEntry(m_page, 1074, 1);
    EXPECT_EQ(m_item->GetOutSideDir(), DIRECTION_CW);
    ChooseEntry(m_page, 1074, 0); // "CCW" for the perimeter only
    EXPECT_EQ(m_item->GetOutSideDir(), DIRECTION_CCW);
    EXPECT_EQ(Preview(PIERCE_SHAPE_OUTSIDE_PERIMETER)->GetDirection(), DIRECTION_CCW);
    // The holes keep the direction chosen earlier, so the second combo box reaches the perimeter
    // alone.
    EXPECT_EQ(Preview(PIERCE_SHAPE_INSIDE_CUTOUT)->GetDirection(), DIRECTION_CW);
    // A choice marks the item even when it chose the shown direction.
    m_item->SetModified(0);
    ChooseEntry(m_page, 1074, 0);
    EXPECT_TRUE(m_item->IsModified());

    m_item->SetModified(0);
    Tick(m_page, 1529, true);
    EXPECT_EQ(m_item->GetIs_SetPiercePosBasedOnSheet(), 1);
    EXPECT_TRUE(m_item->IsModified());
    // The page hands back the very object it was given, not a copy, which is why the checks on
    // m_item above see its edits.
    EXPECT_EQ(m_page->GetPierceConfigItem(), m_item);
}

} // namespace
} // namespace Quorvant
