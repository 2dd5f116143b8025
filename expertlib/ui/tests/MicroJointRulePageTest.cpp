// The micro-joint rule page in a dialog of its own: ranges written back on a tab change and
// by the getter only, the pictures of the joint arrangements, the lead check boxes, and rules
// with fewer ranges than tabs.
#include "ExpLibUiSupport.h"

#include "expertlib/MicroJointPicture.h"
#include "expertlib/ui/MicroJointAssignmentRulePage.h"
#include "uilib/ui/ImageStatic.h"
#include "uilib/ui/QvComboBox.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

namespace Quorvant {
namespace {

using namespace Testing;

// Fills a rule with ranges made by this helper and shows it on the page, one range to a tab. What
// is typed, ticked or chosen stays in the controls until a tab change or the getter writes it into
// the rule, so the tests look at the rule before and after that step. A joint count and the
// picture shown beside it together give the stored arrangement. Messages go to a headless sink,
// where the tests look for warnings of the picture tables.
MicroJointRangePtr Range(int holeCount, int holeType, double holeX, int boundaryCount, int boundaryType)
{
    MicroJointRangePtr range(new MicroJointRange);
    range->GetHoleRange()->IsHole(1);
    range->GetHoleRange()->SetQuantity(holeCount);
    range->GetHoleRange()->SetMicroJointPositionType(static_cast<MicroJointPositionType>(holeType));
    range->GetHoleRange()->SetRangeX(holeX);
    // Y is half of X, and the boundary's X below is ten times the hole's. A range made with 10
    // shows 10, 5 and 100, so mixed-up boxes are noticed.
    range->GetHoleRange()->SetRangeY(holeX / 2);
    range->GetHoleRange()->SetJointWidth(0.5);
    range->GetPerimeterRange()->SetQuantity(boundaryCount);
    range->GetPerimeterRange()->SetMicroJointPositionType(static_cast<MicroJointPositionType>(boundaryType));
    range->GetPerimeterRange()->SetRangeX(holeX * 10);
    range->GetPerimeterRange()->SetJointWidth(1);
    return range;
}

// Holds a rule with three ranges that differ in counts, arrangements and sizes, already on display
// with the first tab in front. The flag is cleared before the display, so showing the rule must
// not mark it.
class MicroJointRulePage : public ExpLibWindowTest {
protected:
    MicroJointRulePage()
    {
        // The messages are still collected; they just stay out of the test's error output.
        m_sink->SetEchoToStderr(false);
        m_host = new wxDialog(nullptr, wxID_ANY, "host");
        m_page = new MicroJointAssignmentRulePage(m_host);
        m_page->InitDialog();
        m_rule->GetRangeList()->push_back(Range(1, 1, 10, 2, 5));
        m_rule->GetRangeList()->push_back(Range(3, 9, 20, 4, 11));
        m_rule->GetRangeList()->push_back(Range(0, 0, 30, 6, 13));
        m_rule->SetManualWidth(0.3);
        m_rule->IsLeadIn(1);
        m_rule->SetLeadInLen(2);
        m_rule->IsLeadOut(1);
        m_rule->SetLeadOutLen(1.5);
        m_rule->SetLeadOutAng(45);
        m_rule->SetModified(0);
        m_page->DisplayMicroJointAssignmentRule(m_rule);
    }
    ~MicroJointRulePage() override { m_host->Destroy(); }

    // Goes through the list at each call, so it follows ranges added or removed by a test. The
    // index is not checked: it must be below the current number of ranges.
    MicroJointRangeInfo& Hole(int k) { return *(*m_rule->GetRangeList())[static_cast<size_t>(k)]->GetHoleRange(); }
    MicroJointRangeInfo& Boundary(int k) { return *(*m_rule->GetRangeList())[static_cast<size_t>(k)]->GetPerimeterRange(); }
    ImageStatic* Picture(int id) { return Control<ImageStatic>(m_page, id); }
    // Hands a left press straight to the picture's event handler, without a real mouse or a
    // visible window. The event object is set by hand because no window sends this event.
    void ClickPicture(int id)
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(Picture(id));
        Picture(id)->GetEventHandler()->ProcessEvent(press);
    }
    wxString Shown(int id) { return Control<QvNumberEditBox>(m_page, id)->GetValue(); }
    // The internal-error messages of the picture tables so far (the sink also gets the
    // translator's notices of texts it lacks).
    std::vector<std::string> TableWarnings() const
    {
        std::vector<std::string> out;
        for (const MessageRequest& m : m_sink->Messages())
            if (m.text == DebugWarner::Text(MicroJointPicture::TypeWarning) ||
                m.text == DebugWarner::Text(MicroJointPicture::PairWarning))
                out.push_back(m.text);
        return out;
    }

    // Declared before the scope that uses it: members are built in this order, so the sink exists
    // when the scope receives it and is in place before the page is made.
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_sinkScope{m_sink};
    MicroJointAssignmentRulePtr m_rule{new MicroJointAssignmentRule};
    wxDialog* m_host = nullptr;
    MicroJointAssignmentRulePage* m_page = nullptr;
};

TEST_F(MicroJointRulePage, ShowsTheRangeOfTheTabAndItsPictures)
{
    EXPECT_EQ(Control<wxNotebook>(m_page, 1072)->GetPageText(2), "Range 3");
    EXPECT_EQ(Shown(1046), "10.0000");
    EXPECT_EQ(Shown(1048), "5.0000");
    EXPECT_EQ(Shown(1045), "0.5000");
    EXPECT_EQ(Shown(1050), "100.0000");
    EXPECT_EQ(Control<QvComboBox>(m_page, 1066)->GetSelection(), 1);
    // The boundary list moves in steps of two: 2 joints are entry 1, 4 are entry 2 and 6 are entry
    // 3. In the hole list the entry equals the count.
    EXPECT_EQ(Control<QvComboBox>(m_page, 1068)->GetSelection(), 1); // 2 joints
    EXPECT_EQ(Picture(1062)->GetCurrentImage(), 3);                  // type 1: the bottom side
    EXPECT_EQ(Picture(1067)->GetCurrentImage(), 0);                  // type 5
    EXPECT_EQ(Shown(1047), "0.3000");
    EXPECT_TRUE(Control<QvNumberEditBox>(m_page, 1052)->IsEnabled());
    EXPECT_EQ(Control<wxCheckBox>(m_page, 1070)->GetValue(), true);
    ChooseTab(m_page, 1072, 2);
    EXPECT_EQ(Control<QvComboBox>(m_page, 1068)->GetSelection(), 3); // 6 joints
    EXPECT_EQ(Picture(1067)->GetCurrentImage(), 1);                  // type 13
    // Leaving the first tab wrote its range back, but with equal values, so the flag stays clear.
    EXPECT_FALSE(m_rule->IsModified());
    EXPECT_TRUE(TableWarnings().empty());
}

TEST_F(MicroJointRulePage, TypingChangesNothingUntilTheTabChanges)
{
    // One box of the hole and one of the boundary, to show that a single tab change writes both
    // halves of the range.
    Type(m_page, 1046, "12");
    Type(m_page, 1051, "7");
    EXPECT_EQ(Hole(0).GetRangeX(), 10.0);
    EXPECT_FALSE(m_rule->IsModified());
    ChooseTab(m_page, 1072, 1);
    EXPECT_EQ(Hole(0).GetRangeX(), 12.0);
    EXPECT_EQ(Boundary(0).GetRangeY(), 7.0);
    EXPECT_TRUE(m_rule->IsModified());
    // Range 2 is shown, and range 1 otherwise as it was.
    EXPECT_EQ(Shown(1046), "20.0000");
    EXPECT_EQ(Picture(1062)->GetCurrentImage(), 1); // type 9
    // Writing the range back must not disturb what was not edited: count and arrangement are read
    // from the controls too and have to come out the same.
    EXPECT_EQ(Hole(0).GetQuantity(), 1);
    EXPECT_EQ(Hole(0).GetMicroJointPositionType(), 1);
    EXPECT_EQ(Boundary(0).GetMicroJointPositionType(), 5);
    // Equal values leave the flag.
    m_rule->SetModified(0);
    // Leaves range 2 and then reads range 1 through the getter, so both ways of writing back run
    // with unchanged values.
    ChooseTab(m_page, 1072, 0);
    m_page->GetLeadAssignmentRule();
    EXPECT_FALSE(m_rule->IsModified());
    EXPECT_TRUE(TableWarnings().empty());
}

TEST_F(MicroJointRulePage, ACountChangeShowsItsDefaultAndThePictureDecides)
{
    ChooseEntry(m_page, 1066, 2); // 1 -> 2 joints
    EXPECT_EQ(Picture(1062)->GetCurrentImage(), 0); // top and bottom, the default of 2
    EXPECT_EQ(Hole(0).GetQuantity(), 1);            // nothing written yet
    // A click moves on to the next picture, from 0 to 1. For 2 hole joints picture 1 stands for
    // arrangement 6, which the getter stores below.
    ClickPicture(1062);
    EXPECT_EQ(Picture(1062)->GetCurrentImage(), 1);
    EXPECT_EQ(m_page->GetLeadAssignmentRule(), m_rule);
    EXPECT_EQ(Hole(0).GetQuantity(), 2);
    EXPECT_EQ(Hole(0).GetMicroJointPositionType(), 6);
    EXPECT_TRUE(m_rule->IsModified());
    // Read back at its default arrangement, a new count stores that arrangement, no warning.
    ChooseEntry(m_page, 1068, 2); // boundary 2 -> 4 joints
    EXPECT_EQ(Picture(1067)->GetCurrentImage(), 0);
    m_page->GetLeadAssignmentRule();
    EXPECT_EQ(Boundary(0).GetQuantity(), 4);
    // For 4 boundary joints picture 0 is arrangement 11. The 5 stored for 2 joints must not be
    // kept with the new count.
    EXPECT_EQ(Boundary(0).GetMicroJointPositionType(), 11);
    // Back to the stored count, the stored arrangement shows again.
    ChooseEntry(m_page, 1066, 3);
    ChooseEntry(m_page, 1066, 2);
    // The rule now holds 2 joints with arrangement 6, which is picture 1. The default for 2 joints
    // would have been picture 0.
    EXPECT_EQ(Picture(1062)->GetCurrentImage(), 1);
    EXPECT_TRUE(TableWarnings().empty());
}

TEST_F(MicroJointRulePage, TheLeadChecksOnlyEnableTheirEdits)
{
    Tick(m_page, 1070, false);
    EXPECT_FALSE(Control<QvNumberEditBox>(m_page, 1053)->IsEnabled());
    EXPECT_FALSE(Control<QvNumberEditBox>(m_page, 1055)->IsEnabled());
    EXPECT_TRUE(Control<QvNumberEditBox>(m_page, 1054)->IsEnabled());
    // Unticking has only disabled the edits so far; the rule keeps its lead-out until the getter
    // runs.
    EXPECT_EQ(m_rule->IsLeadOut(), 1);
    Type(m_page, 1047, "0.4");
    m_page->GetLeadAssignmentRule();
    EXPECT_EQ(m_rule->IsLeadOut(), 0);
    EXPECT_EQ(m_rule->GetManualWidth(), 0.4);
    // Switching the lead-out off keeps its length, although the edit is disabled.
    EXPECT_EQ(m_rule->GetLeadOutLen(), 1.5);
    EXPECT_TRUE(m_rule->IsModified());
}

TEST_F(MicroJointRulePage, AnArrangementOutsideTheTablesWarns)
{
    Hole(0).SetMicroJointPositionType(static_cast<MicroJointPositionType>(14));
    m_page->DisplayMicroJointAssignmentRule(m_rule);
    EXPECT_EQ(Picture(1062)->GetCurrentImage(), 3);
    // Compares the whole list, so one display must give exactly one warning, and of the type kind
    // rather than the pair kind.
    EXPECT_EQ(TableWarnings(), std::vector<std::string>{DebugWarner::Text(MicroJointPicture::TypeWarning)});
    // Read back with 1 joint the fourth picture is arrangement 1.
    m_page->GetLeadAssignmentRule();
    EXPECT_EQ(Hole(0).GetMicroJointPositionType(), 1);
}

TEST_F(MicroJointRulePage, RulesWithFewerRangesThanTabs)
{
    // The last tab is in front when its range is taken away, so the page has to fall back to the
    // last tab that still has one.
    ChooseTab(m_page, 1072, 2);
    ASSERT_EQ(m_page->GetShownTab(), 2);
    // Changes the list behind the page's back; the page takes notice only when the rule is
    // displayed again.
    m_rule->GetRangeList()->pop_back();
    m_page->DisplayMicroJointAssignmentRule(m_rule);
    EXPECT_EQ(m_page->GetShownTab(), 1);
    // The page's own tab number and the notebook's selection must agree, here and after the
    // refused change below.
    EXPECT_EQ(Control<wxNotebook>(m_page, 1072)->GetSelection(), 1);
    EXPECT_EQ(Shown(1046), "20.0000");
    EXPECT_FALSE(m_page->IsTabEnabled(2));
    ChooseTab(m_page, 1072, 2); // refused
    EXPECT_EQ(m_page->GetShownTab(), 1);
    EXPECT_EQ(Control<wxNotebook>(m_page, 1072)->GetSelection(), 1);
    // After the refusal typed values must still go to range 2, the one on show.
    Type(m_page, 1046, "21");
    m_page->GetLeadAssignmentRule();
    EXPECT_EQ(Hole(1).GetRangeX(), 21.0);

    // No ranges: the range controls are disabled and the rest still works.
    m_rule->GetRangeList()->clear();
    m_page->DisplayMicroJointAssignmentRule(m_rule);
    EXPECT_EQ(m_page->GetShownTab(), 0);
    for (int id : {1046, 1048, 1045, 1066, 1062, 1050, 1051, 1049, 1068, 1067})
        EXPECT_FALSE(DialogBuilder::FindControl(m_page, id)->IsEnabled()) << id;
    EXPECT_TRUE(Control<QvNumberEditBox>(m_page, 1047)->IsEnabled());
    Type(m_page, 1047, "0.6");
    // With an empty list the getter has no range to write to, yet it must still store the values
    // that belong to the rule as a whole.
    m_page->GetLeadAssignmentRule();
    EXPECT_EQ(m_rule->GetManualWidth(), 0.6);
    // A rule with ranges again enables them.
    m_rule->GetRangeList()->push_back(Range(4, 11, 5, 0, 0));
    m_page->DisplayMicroJointAssignmentRule(m_rule);
    EXPECT_TRUE(Control<QvNumberEditBox>(m_page, 1046)->IsEnabled());
    EXPECT_EQ(Control<QvComboBox>(m_page, 1066)->GetSelection(), 4);
}

} // namespace
} // namespace Quorvant
