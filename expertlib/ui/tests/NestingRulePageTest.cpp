// The nesting rule page in a dialog of its own and its advanced settings: edits that mark the
// rule only on a change, the corner and direction buttons with their frames, the check boxes,
// and the whole numbers and angle tolerance of the advanced dialog.
#include "ExpLibUiSupport.h"

#include "expertlib/ui/NestAdvParamDlg.h"
#include "expertlib/ui/NestingRulePage.h"
#include "drawwrapper/ui/tests/ScreenPicture.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/tests/UiTestSupport.h"

namespace Quorvant {
namespace {

using namespace Testing;

// Puts a rule on the page and works the controls by id: numbers are stored when their box is left
// or the getter is called, ticks and corner or direction buttons at once. The flag is cleared
// before the display, so a later mark means an edit. The advanced settings are tested through the
// page's button and, with a second fixture, as a dialog of their own that writes to the rule only
// on OK. The last test needs a visible window, as it compares pixels of the screen.
class NestingPage : public ExpLibWindowTest {
protected:
    NestingPage()
    {
        m_host = new wxDialog(nullptr, wxID_ANY, "host");
        m_page = new NestingRulePage(m_host);
        m_page->InitDialog();
        m_rule->SetToLeft(5);
        m_rule->SetPartDis(3);
        m_rule->SetStartCorner(RECT_LEFT_TOP);
        m_rule->SetNestDirection(XY_DIRECTION_X);
        m_rule->EnablePartGroup(1);
        m_rule->SetPartHullRatio(0.7);
        m_rule->SetGroupHullRatio(0.8);
        m_rule->SetModified(0);
        m_page->DisplayRule(m_rule);
    }
    ~NestingPage() override { m_host->Destroy(); }

    bool Enabled(int id) { return DialogBuilder::FindControl(m_page, id)->IsEnabled(); }
    // Keeps the page's order, which the tests rely on: the frame of the corner button comes first,
    // that of the direction button last.
    std::vector<int> Framed()
    {
        std::vector<int> ids;
        for (const auto& frame : m_page->SelectionFrames())
            ids.push_back(frame.first);
        return ids;
    }

    NestingRulePtr m_rule{new NestingRule};
    wxDialog* m_host = nullptr;
    NestingRulePage* m_page = nullptr;
};

TEST_F(NestingPage, MarginsAndSpaceStoreWhenTheyDiffer)
{
    EXPECT_EQ(Control<QvNumberEditBox>(m_page, 1089)->GetValue(), "5.0000");
    TypeAndLeave(m_page, 1089, "5.0");
    EXPECT_FALSE(m_rule->IsModified());
    struct Case {
        int id;
        // A pointer to the getter lets one loop check each box against its own field.
        double (NestingRule::*get)() const;
    };
    const Case cases[] = {{1089, &NestingRule::GetToLeft},   {1091, &NestingRule::GetToRight},
                          {1090, &NestingRule::GetToBottom}, {1092, &NestingRule::GetToTop},
                          {1105, &NestingRule::GetMatMargin}, {1101, &NestingRule::GetPartDis}};
    // Each box gets a number of its own, from 1.25 up to 6.25, so two boxes storing into each
    // other's field would fail. These numbers are exact in binary and survive the two decimals of
    // the format, so they can be compared with ==.
    double value = 1.25;
    for (const Case& c : cases) {
        m_rule->SetModified(0);
        TypeAndLeave(m_page, c.id, wxString::Format("%.2f", value).utf8_string().c_str());
        EXPECT_EQ(((*m_rule).*c.get)(), value) << c.id;
        EXPECT_TRUE(m_rule->IsModified()) << c.id;
        value += 1;
        EXPECT_FALSE(Control<QvNumberEditBox>(m_page, c.id)->GetAllowNegative());
    }
    // The getter commits the box the user is in.
    TypeAndStay(m_page, 1092, "9");
    EXPECT_EQ(m_page->GetRule(), m_rule);
    EXPECT_EQ(m_rule->GetToTop(), 9.0);
    // The values no window edits are left alone.
    EXPECT_EQ(m_rule->EnablePartGroup(), 1);
    EXPECT_EQ(m_rule->GetPartHullRatio(), 0.7);
    EXPECT_EQ(m_rule->GetGroupHullRatio(), 0.8);
}

TEST_F(NestingPage, CommonEdgeLocksThePartSpace)
{
    EXPECT_TRUE(Enabled(1101));
    Tick(m_page, 1106, true);
    EXPECT_EQ(m_rule->IsEnableComcut(), 1);
    EXPECT_TRUE(m_rule->IsModified());
    EXPECT_FALSE(Enabled(1101));
    // The space is only locked: its value stays in the rule and is there again once the tick is
    // removed.
    EXPECT_EQ(m_rule->GetPartDis(), 3.0);
    // Showing the rule again must derive the lock from the stored flag, not just from the click on
    // the box.
    m_page->DisplayRule(m_rule);
    EXPECT_FALSE(Enabled(1101));
    Tick(m_page, 1106, false);
    EXPECT_TRUE(Enabled(1101));
    m_rule->SetModified(0);
    Tick(m_page, 1099, true);
    Tick(m_page, 1100, true);
    EXPECT_EQ(m_rule->IsPartInPart(), 1);
    EXPECT_EQ(m_rule->IsExcludeCAM(), 1);
    EXPECT_TRUE(m_rule->IsModified());
}

TEST_F(NestingPage, CornerAndDirectionButtonsWithTheirFrames)
{
    EXPECT_EQ(Framed(), (std::vector<int>{1093, 1098}));
    Click(m_page, 1093); // the corner shown already
    Click(m_page, 1098);
    EXPECT_FALSE(m_rule->IsModified());
    struct Case {
        int id;
        int corner;
    };
    // The corner set at the start comes last on purpose. Each click then picks a corner other than
    // the current one; with 1093 first, that click would change nothing and leave the flag clear.
    for (const Case& c : {Case{1094, RECT_RIGHT_TOP}, Case{1095, RECT_LEFT_BOTTOM}, Case{1096, RECT_RIGHT_BOTTOM},
                          Case{1093, RECT_LEFT_TOP}}) {
        m_rule->SetModified(0);
        Click(m_page, c.id);
        EXPECT_EQ(m_rule->GetStartCorner(), c.corner);
        EXPECT_TRUE(m_rule->IsModified());
        EXPECT_EQ(Framed().front(), c.id);
    }
    Click(m_page, 1097);
    EXPECT_EQ(m_rule->GetNestDirection(), XY_DIRECTION_Y);
    // Choosing a direction moves only the second frame; the corner keeps its own.
    EXPECT_EQ(Framed(), (std::vector<int>{1093, 1097}));
    // A frame encloses its button.
    const wxRect button = DialogBuilder::FindControl(m_page, 1097)->GetRect();
    EXPECT_TRUE(m_page->SelectionFrames().back().second.Contains(button));
}

TEST_F(NestingPage, TheAdvancedSettingsOpenFromThePage)
{
    m_host->Show();
    // Queued before the button is clicked, because the click does not return while the dialog is
    // open. The work runs from the dialog's event loop and closes it with OK.
    m_page->CallAfter([this] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<NestAdvParamDlg*>(window)) {
                // Ids are looked up within the given window: 1101 is a check box in this dialog
                // but the part space edit on the page.
                Tick(dialog, 1101, true);
                Click(dialog, 1);
            }
    });
    Click(m_page, NestingRulePage::AdvanceButtonID);
    EXPECT_EQ(m_rule->OnlyUseGridNest(), 1);
    EXPECT_TRUE(m_rule->IsModified());
}

// Only prepares the rule; each test makes its own dialog from it, since a dialog takes the values
// over when it opens.
class NestAdvanced : public ExpLibWindowTest {
protected:
    NestAdvanced()
    {
        m_rule->SetPartRotStep(90);
        m_rule->SetAllowedTiltAngle(1.5);
        m_rule->SetAllowedTime(60);
        m_rule->SetEvalFactor(2);
        m_rule->SetModified(0);
    }

    NestingRulePtr m_rule{new NestingRule};
};

TEST_F(NestAdvanced, WholeNumbersAndTheAngleTolerance)
{
    NestAdvParamDlg dialog(m_rule);
    EXPECT_EQ(RunModal(dialog, [&] {
                  auto* time = Control<QvNumberEditBox>(&dialog, 1352);
                  auto* factor = Control<QvNumberEditBox>(&dialog, 1353);
                  EXPECT_EQ(time->GetValue(), "60");
                  EXPECT_EQ(factor->GetDigits(), 0);
                  // A box without decimals refuses the point itself, so a fraction cannot be typed
                  // there.
                  EXPECT_FALSE(QvNumberEditBox::ValidateChar("60", 2, time->GetDigits(), time->GetAllowNegative(), '.'));
                  EXPECT_FALSE(QvNumberEditBox::ValidateChar("", 0, factor->GetDigits(), factor->GetAllowNegative(), '-'));
                  EXPECT_EQ(Control<QvNumberEditBox>(&dialog, 1351)->GetValue(), "90.0000");
                  // Only 0.00005 away from the stored 90, which is within the tolerance, so OK
                  // keeps 90 and marks nothing. The 45.001 typed into the second dialog is far
                  // beyond it and is stored as it stands.
                  Type(&dialog, 1351, "90.00005");
                  Type(&dialog, 1354, "1.5");
                  Click(&dialog, 1);
              }),
              wxID_OK);
    EXPECT_EQ(m_rule->GetPartRotStep(), 90.0);
    EXPECT_FALSE(m_rule->IsModified());

    NestAdvParamDlg again(m_rule);
    RunModal(again, [&] {
        Type(&again, 1351, "45.001");
        Type(&again, 1352, "12.7"); // as pasted: the whole part counts
        Type(&again, 1353, "3");
        Tick(&again, 1102, true);
        Click(&again, 1);
    });
    EXPECT_EQ(m_rule->GetPartRotStep(), 45.001);
    EXPECT_EQ(m_rule->GetAllowedTime(), 12);
    EXPECT_EQ(m_rule->GetEvalFactor(), 3);
    EXPECT_EQ(m_rule->IsCreateGrid(), 1);
    // A value nobody typed over passes through the OK unchanged, even though others in the same
    // dialog were stored.
    EXPECT_EQ(m_rule->GetAllowedTiltAngle(), 1.5);
    EXPECT_TRUE(m_rule->IsModified());
}

TEST_F(NestAdvanced, CancelChangesNothing)
{
    NestAdvParamDlg dialog(m_rule);
    EXPECT_EQ(RunModal(dialog, [&] {
                  Type(&dialog, 1352, "5");
                  Tick(&dialog, 1101, true);
                  Click(&dialog, 2);
              }),
              wxID_CANCEL);
    EXPECT_EQ(m_rule->GetAllowedTime(), 60);
    EXPECT_EQ(m_rule->OnlyUseGridNest(), 0);
    EXPECT_FALSE(m_rule->IsModified());
}

// On the coloured page a box ticked by a click shows its tick: the screen's pixels of the box
// ticked and not ticked differ in contrast, not by a shade of the page's blue (a box given the
// page's colour shows a white tick on a light fill, all but unticked).
TEST_F(NestingPage, ABoxTickedByAClickShowsItsTickOnTheColouredPage)
{
    // Gives the page its full size, so that the boxes are not cut off when they are clicked and
    // their pixels read.
    m_host->SetClientSize(m_page->GetBestSize());
    m_page->SetSize(m_host->GetClientSize());
    ASSERT_TRUE(ShowAndWait(m_host));
    EXPECT_EQ(m_page->GetBackgroundColour(), DialogLook::Background()) << "the page is coloured";
    // The usual brightness weights for red, green and blue. They add up to 1, so the result runs
    // from 0 to 255 like the channels themselves.
    const auto luminance = [](const wxImage& picture, int x, int y) {
        return 0.299 * picture.GetRed(x, y) + 0.587 * picture.GetGreen(x, y) + 0.114 * picture.GetBlue(x, y);
    };
    Input input;
    // "Enable Common Edge", "Nest Parts Inside Cutouts", "Exclude CAM Feature".
    for (int id : {1106, 1099, 1100}) {
        SCOPED_TRACE(id);
        auto* box = Control<wxCheckBox>(m_page, id);
        ASSERT_NE(box, nullptr);
        // A click toggles the box, so it has to start unticked for the click to tick it.
        ASSERT_FALSE(box->GetValue());
        Settle(100);
        // Taken before the click, as the picture that the ticked box is compared with.
        const wxImage off = ScreenPicture(box);
        // On the box's square at the left of its label.
        input.ClickAt(box, wxPoint(box->FromDIP(8), box->GetClientSize().y / 2));
        ASSERT_TRUE(YieldUntil([&] { return box->GetValue(); }, 2000)) << "the click ticks the box";
        Settle(150);
        const wxImage on = ScreenPicture(box);
        // The loops below run over the size of one picture and read both, so different sizes would
        // reach outside the other.
        ASSERT_EQ(on.GetSize(), off.GetSize());
        // Counts the pixels whose brightness changed by more than 80 of 255. One going from 230 to
        // 160 changes by 70 and is left out; one going from 230 to 140 changes by 90 and counts.
        int contrasting = 0;
        for (int y = 0; y < on.GetHeight(); ++y)
            for (int x = 0; x < on.GetWidth(); ++x)
                contrasting += std::abs(luminance(on, x, y) - luminance(off, x, y)) > 80 ? 1 : 0;
        EXPECT_GE(contrasting, 12) << "the tick stands out of its box";
    }
    // The real click also has to reach the rule, not just change the look of the box.
    EXPECT_EQ(m_rule->IsPartInPart(), 1);
}

} // namespace
} // namespace Quorvant
