// The lead rule page in a dialog of its own: what each lead type enables, edits that mark the
// rule only on a real change, the corner over-cut, the tab change and the values taken while
// a test case is replayed.
#include "ExpLibUiSupport.h"

#include "expertlib/ui/LeadAssignmentRulePage.h"
#include "expertlib/ui/LeadDrawStatic.h"
#include "uilib/ui/QvComboBox.h"

#include <array>

namespace Quorvant {
namespace {

using namespace Testing;

// Shows one rule with four leads, inner and outer, in and out, and drives the page's controls by
// id, reading the results straight from the rule. A typed number reaches its lead when the box is
// left, when the tab changes or when the getter is called; a chosen type is stored at once. The
// tab decides whether the inner or the outer pair is meant. The fixture clears the modified flag
// before the first display, so the tests can tell a real change from merely showing a rule.
const int kLeadInEdits[5] = {1043, 1044, 1045, 1046, 1049};
// The order matters in both lists: the expected rows below give their five states in the same
// order. The last lead-out id is the over-cut, which stays enabled for each lead-out type tested.
const int kLeadOutEdits[5] = {1051, 1052, 1053, 1054, 1058};

class LeadRulePage : public ExpLibWindowTest {
protected:
    LeadRulePage()
    {
        m_host = new wxDialog(nullptr, wxID_ANY, "host");
        m_page = new LeadAssignmentRulePage(m_host);
        m_page->InitDialog();
        Inner(true).SetType(LEAD_LINE);
        Inner(true).SetLength(12.5);
        Inner(false).SetType(LEAD_ARC);
        Inner(false).SetArcRadius(3);
        Outer(true).SetType(LEAD_HOOK);
        Outer(true).SetLength(8);
        Outer(false).SetType(LEAD_LINE);
        // Comes after the setters and before the display, so that a mark made by showing the rule
        // would be seen.
        m_rule->SetModified(0);
        m_page->DisplayLeadSetting(m_rule);
    }
    ~LeadRulePage() override { m_host->Destroy(); }

    // The first argument of GetLead picks inner or outer, the second lead-in or lead-out. The
    // reference points into the rule itself, so it shows what the page has stored without another
    // lookup.
    LeadInOutData& Inner(bool in) { return *m_rule->GetLead(true, in); }
    LeadInOutData& Outer(bool in) { return *m_rule->GetLead(false, in); }
    bool Enabled(int id) { return Control<QvNumberEditBox>(m_page, id)->IsEnabled(); }
    wxString Shown(int id) { return Control<QvNumberEditBox>(m_page, id)->GetValue(); }
    int Selection(int id) { return Control<QvComboBox>(m_page, id)->GetSelection(); }
    // Returned as a std::array so that a whole row can be compared with ==, which a plain array
    // does not allow.
    std::array<bool, 5> EnabledOf(const int (&ids)[5])
    {
        std::array<bool, 5> out{};
        for (size_t i = 0; i < 5; ++i)
            out[i] = Enabled(ids[i]);
        return out;
    }

    LeadAssignmentRulePtr m_rule{new LeadAssignmentRule};
    wxDialog* m_host = nullptr;
    LeadAssignmentRulePage* m_page = nullptr;
};

TEST_F(LeadRulePage, EachTypeEnablesTheEditsItUses)
{
    EXPECT_EQ(Control<QvComboBox>(m_page, 1047)->GetCount(), 5u);
    EXPECT_EQ(Control<QvComboBox>(m_page, 1050)->GetString(1), "Arc");
    EXPECT_EQ(Control<wxNotebook>(m_page, 1072)->GetPageText(1), "External Geometry");
    struct Row {
        tagLeadInOutType type;
        int index; // -1: the selection stays
        std::array<bool, 5> enabled;
    };
    // An arc has no entry among the lead-in types: the selection stays where it was and all five
    // edits are enabled. The two lead-out rows with -1 work the same way.
    const Row leadIn[] = {
        {LEAD_LINE, 0, {true, true, false, false, false}},      {LEAD_TWO_LINES, 1, {true, true, false, false, true}},
        {LEAD_LINE_ARC, 2, {true, false, false, true, false}},  {LEAD_HOOK, 3, {true, false, true, false, false}},
        {LEAD_NONE, 4, {false, false, false, false, false}},    {LEAD_ARC, -1, {true, true, true, true, true}},
    };
    const Row leadOut[] = {
        {LEAD_LINE, 0, {true, true, false, false, true}},     {LEAD_ARC, 1, {false, false, true, true, true}},
        {LEAD_LINE_ARC, 2, {true, false, false, true, true}}, {LEAD_NONE, 3, {false, false, false, false, true}},
        {LEAD_TWO_LINES, -1, {true, true, true, true, true}}, {LEAD_HOOK, -1, {true, true, true, true, true}},
    };
    // Each row starts from a known selection, or the -1 rows would depend on the row before. For
    // the arc lead-in the hook leaves entry 3 selected, and 3 is what must still be there
    // afterwards.
    for (const Row& row : leadIn) {
        Inner(true).SetType(LEAD_HOOK);
        m_page->DisplayLeadSetting(m_rule); // entry 3 before
        Inner(true).SetType(row.type);
        m_page->DisplayLeadSetting(m_rule);
        EXPECT_EQ(Selection(1047), row.index < 0 ? 3 : row.index) << row.type;
        EXPECT_EQ(EnabledOf(kLeadInEdits), row.enabled) << row.type;
    }
    for (const Row& row : leadOut) {
        Inner(false).SetType(LEAD_ARC);
        m_page->DisplayLeadSetting(m_rule); // entry 1 before
        Inner(false).SetType(row.type);
        m_page->DisplayLeadSetting(m_rule);
        EXPECT_EQ(Selection(1050), row.index < 0 ? 1 : row.index) << row.type;
        EXPECT_EQ(EnabledOf(kLeadOutEdits), row.enabled) << row.type;
    }
    // Neither the types set directly on the leads nor the repeated displays count as an edit of
    // the rule.
    EXPECT_FALSE(m_rule->IsModified());
}

TEST_F(LeadRulePage, ChoosingATypeMarksTheRuleOnlyWhenItDiffers)
{
    ChooseEntry(m_page, 1047, 0); // "Line", as stored
    ChooseEntry(m_page, 1050, 1); // "Arc", as stored
    EXPECT_FALSE(m_rule->IsModified());
    ChooseEntry(m_page, 1047, 4);
    EXPECT_EQ(Inner(true).GetType(), LEAD_NONE);
    EXPECT_TRUE(m_rule->IsModified());
    // An empty initializer makes all five values false: without a lead-in no edit is left enabled.
    EXPECT_EQ(EnabledOf(kLeadInEdits), (std::array<bool, 5>{}));
    m_rule->SetModified(0);
    ChooseEntry(m_page, 1050, 3);
    EXPECT_EQ(Inner(false).GetType(), LEAD_NONE);
    EXPECT_TRUE(m_rule->IsModified());
    EXPECT_EQ(EnabledOf(kLeadOutEdits), (std::array<bool, 5>{false, false, false, false, true}));
    // The preview shows the changed leads; the outer leads are untouched.
    EXPECT_EQ(m_page->GetPreview()->GetLeadIn().get(), &Inner(true));
    EXPECT_EQ(Outer(true).GetType(), LEAD_HOOK);
}

TEST_F(LeadRulePage, ANumberCountsOnlyBeyondItsTolerance)
{
    // Differs from 12.5 by about 1e-11, which four decimals cannot show. Typing "12.5" must
    // therefore keep the stored number to its last bit, hence the exact comparison, while 12.5001,
    // about 1e-4 away, is stored.
    Inner(true).SetLength(12.50000000001);
    m_page->DisplayLeadSetting(m_rule);
    EXPECT_EQ(Shown(1043), "12.5000");
    TypeAndLeave(m_page, 1043, "12.5");
    EXPECT_EQ(Inner(true).GetLength(), 12.50000000001);
    EXPECT_FALSE(m_rule->IsModified());
    TypeAndLeave(m_page, 1043, "12.5001");
    EXPECT_EQ(Inner(true).GetLength(), 12.5001);
    EXPECT_TRUE(m_rule->IsModified());
    m_rule->SetModified(0);
    // Negative numbers only in the over-cuts; an emptied box stores nothing.
    EXPECT_FALSE(Control<QvNumberEditBox>(m_page, 1043)->GetAllowNegative());
    EXPECT_TRUE(Control<QvNumberEditBox>(m_page, 1058)->GetAllowNegative());
    EXPECT_TRUE(Control<QvNumberEditBox>(m_page, 1059)->GetAllowNegative());
    EXPECT_EQ(Control<QvNumberEditBox>(m_page, 1046)->GetDigits(), 4);
    TypeAndLeave(m_page, 1058, "-0.25");
    EXPECT_EQ(Inner(false).GetOverCut(), -0.25);
    m_rule->SetModified(0);
    TypeAndLeave(m_page, 1043, "");
    EXPECT_EQ(Inner(true).GetLength(), 12.5001);
    // The box gets the stored number back, so it does not stay empty beside a rule that still has
    // a length.
    EXPECT_EQ(Shown(1043), "12.5001");
    EXPECT_FALSE(m_rule->IsModified());
}

TEST_F(LeadRulePage, TheCornerOverCutDecidesTheCornerLeadOutEdits)
{
    // The limit lies between the two values tried: 0.00005 still counts as no over-cut and leaves
    // the corner lead-out edits enabled, 0.0002 disables them.
    m_rule->SetOverCutAtCorner(0.00005);
    m_page->DisplayLeadSetting(m_rule);
    EXPECT_TRUE(Enabled(1056));
    EXPECT_TRUE(Enabled(1057));
    m_rule->SetOverCutAtCorner(0.0002);
    m_page->DisplayLeadSetting(m_rule);
    EXPECT_FALSE(Enabled(1056));
    EXPECT_FALSE(Enabled(1057));
    TypeAndLeave(m_page, 1059, "0");
    EXPECT_EQ(m_rule->GetOverCutAtCorner(), 0.0);
    EXPECT_TRUE(m_rule->IsModified());
    EXPECT_TRUE(Enabled(1057));
    EXPECT_FALSE(Enabled(1056)); // keeps its state until the rule is shown again
    TypeAndLeave(m_page, 1055, "30");
    EXPECT_EQ(m_rule->GetCornerArcAngle_leadIn(), 30.0);
    // A negative over-cut disables the edit too, so its size counts and not its sign.
    TypeAndLeave(m_page, 1059, "-1");
    EXPECT_FALSE(Enabled(1057));
}

TEST_F(LeadRulePage, ATabChangeCommitsTheEditIntoThePreviousTabsLead)
{
    TypeAndStay(m_page, 1043, "7");
    EXPECT_EQ(Inner(true).GetLength(), 12.5); // not yet
    // The edit has to be committed before the page switches leads. In the other order the 7 would
    // land in the outer lead-in and replace its 8.
    ChooseTab(m_page, 1072, 1);
    EXPECT_EQ(m_page->GetShownTab(), 1);
    EXPECT_EQ(Inner(true).GetLength(), 7.0);
    EXPECT_EQ(Outer(true).GetLength(), 8.0);
    EXPECT_TRUE(m_rule->IsModified());
    // The outer leads are shown, in the preview too.
    EXPECT_EQ(Shown(1043), "8.0000");
    EXPECT_EQ(Selection(1047), 3);
    EXPECT_EQ(m_page->GetPreview()->GetLeadIn().get(), &Outer(true));
    EXPECT_EQ(m_page->GetPreview()->GetLeadOut().get(), &Outer(false));
    TypeAndLeave(m_page, 1043, "9");
    EXPECT_EQ(Outer(true).GetLength(), 9.0);
    EXPECT_EQ(Inner(true).GetLength(), 7.0);
}

TEST_F(LeadRulePage, TheGetterCommitsTheActiveEditAndReadsAllWhileReplaying)
{
    // The focus stays in the box, so nothing has been stored until the getter commits it.
    TypeAndStay(m_page, 1052, "15");
    EXPECT_EQ(m_page->GetLeadAssignmentRule(), m_rule);
    EXPECT_EQ(Inner(false).GetAngle(), 15.0);
    // In normal use a box the user was never in is not read.
    m_rule->SetModified(0);
    // Puts text into the box without entering it. The getter passes over it, but the "3" stays in
    // the box and matters again further down.
    Type(m_page, 1051, "3");
    m_page->GetLeadAssignmentRule();
    EXPECT_EQ(Inner(false).GetLength(), 0.0);
    EXPECT_FALSE(m_rule->IsModified());
    // While a test case is replayed the edits are read back without any focus change.
    m_core.SetAppRunningMode(APP_RUNNING_REPLAYING);
    Type(m_page, 1048, "2");
    m_page->GetLeadAssignmentRule();
    // This 3 is the text typed before the mode was switched: replaying reads all edits, not just
    // the one typed last.
    EXPECT_EQ(Inner(false).GetLength(), 3.0);
    EXPECT_EQ(m_rule->GetCornerLineLen_leadIn(), 2.0);
    EXPECT_TRUE(m_rule->IsModified());
    m_rule->SetModified(0);
    m_page->GetLeadAssignmentRule(); // the same values again
    EXPECT_FALSE(m_rule->IsModified());
}

} // namespace
} // namespace Quorvant
