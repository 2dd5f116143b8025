// The corner rule page in a dialog of its own: the corner types offered per range, the
// manual group, edits that mark the rule only on a real change, the values taken while a
// test case is replayed, and a rule that lacks settings.
#include "ExpLibUiSupport.h"

#include "expertlib/RuleDefaults.h"
#include "expertlib/ui/CornerAssignmentRulePage.h"
#include "expertlib/ui/CornerDrawStatic.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvListBox.h"

#include <wx/textctrl.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Drives the page through its controls in a host dialog that is not shown, and checks both what
// the page shows and what it writes to the rule. The fixture builds a rule with known values,
// clears its modified mark and hands it to the page, so a mark seen later comes from the page.
// Helpers set a control and then send the event of a user's action, because the wx setters used
// send none. A row is selected before the range group is edited, since those edits land in the
// selected row's setting; the manual group edits the rule's defaults.
class CornerRulePage : public ExpLibWindowTest {
protected:
    CornerRulePage()
    {
        m_host = new wxDialog(nullptr, wxID_ANY, "host");
        m_page = new CornerAssignmentRulePage(m_host);
        m_page->InitDialog();
        (*m_rule->GetRangeCornerInfoList())[1]->SetCornerType(CORNER_RADIUS);
        (*m_rule->GetRangeCornerInfoList())[1]->SetCornerVal(2.5);
        m_rule->SetDflCornerType(CORNER_TAB);
        m_rule->SetDflCornerVal(1.25);
        m_rule->SetModified(0);
        m_page->DisplayCornerConfigItem(m_rule);
    }
    // m_page is a child of the host and goes with it, so it is not destroyed on its own.
    ~CornerRulePage() override { m_host->Destroy(); }

    QvComboBox* Combo(int id) { return Control<QvComboBox>(m_page, id); }
    void SelectRow(int row)
    {
        auto* list = Control<QvListBox>(m_page, 739);
        list->SetSelection(row);
        wxCommandEvent event(wxEVT_LISTBOX, 739);
        event.SetEventObject(list);
        event.SetInt(row);
        list->GetEventHandler()->ProcessEvent(event);
    }
    void ChooseType(int id, int index)
    {
        QvComboBox* combo = Combo(id);
        combo->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, id);
        event.SetEventObject(combo);
        event.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(event);
    }
    // Types the text and leaves the box, as the user does.
    void TypeAndLeave(int id, const char* text)
    {
        Type(m_page, id, text);
        auto* box = Control<QvNumberEditBox>(m_page, id);
        // Leaving the box is what commits a number in a normal run; Type alone changes the text
        // and the rule keeps its value.
        wxFocusEvent leave(wxEVT_KILL_FOCUS, id);
        leave.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(leave);
    }
    // Unchecked access to m_rule's own list: k must be below its size, and after a test displays
    // another rule this still reads m_rule.
    RangeCornerInfo& Setting(int k) { return *(*m_rule->GetRangeCornerInfoList())[static_cast<size_t>(k)]; }

    CornerAssignmentRulePtr m_rule = RuleDefaults::CornerRule(42);
    wxDialog* m_host = nullptr;
    CornerAssignmentRulePage* m_page = nullptr;
};

TEST_F(CornerRulePage, RangesOfferTheirCornerTypes)
{
    auto* list = Control<QvListBox>(m_page, 739);
    ASSERT_EQ(list->GetCount(), 6u);
    EXPECT_EQ(list->GetString(0), "0 - 90");
    EXPECT_EQ(list->GetString(5), "270 - 360");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(Combo(1066)->GetCount(), 4u);
    // Row 4 offers a fifth type and going back to row 1 drops it again: the list follows the
    // selected range.
    SelectRow(4);
    ASSERT_EQ(Combo(1066)->GetCount(), 5u);
    EXPECT_EQ(Combo(1066)->GetString(4), "Loop Corner");
    SelectRow(1);
    EXPECT_EQ(Combo(1066)->GetCount(), 4u);
    // Here the entry index is the corner type itself, unlike the manual group, which is shifted by
    // one.
    EXPECT_EQ(Combo(1066)->GetSelection(), CORNER_RADIUS);
    EXPECT_EQ(Control<QvNumberEditBox>(m_page, 1043)->GetValue(), "2.5000");
    // Compares addresses: the preview holds the very setting the page edits, not a copy.
    EXPECT_EQ(m_page->GetPreview()->GetRangeCornerInfo().get(), &Setting(1));
    // The manual group: four types, the entry of type - 1.
    ASSERT_EQ(Combo(1067)->GetCount(), 4u);
    EXPECT_EQ(Combo(1067)->GetString(0), "Cross Corner");
    EXPECT_EQ(Combo(1067)->GetSelection(), CORNER_TAB - 1);
    EXPECT_EQ(Control<QvNumberEditBox>(m_page, 1044)->GetValue(), "1.2500");
    EXPECT_EQ(Control<wxTextCtrl>(m_page, 1089)->GetValue(), "The thin red graph indicate the real corner shape.");
    EXPECT_FALSE(m_rule->IsModified());
}

TEST_F(CornerRulePage, EditsMarkTheRuleOnlyWhenTheyChangeAValue)
{
    SelectRow(1);
    // The box shows 2.5000, so the text differs but the number does not; what counts is the value.
    TypeAndLeave(1043, "2.5");
    ChooseType(1066, CORNER_RADIUS);
    ChooseType(1067, CORNER_TAB - 1);
    TypeAndLeave(1044, "1.25");
    EXPECT_FALSE(m_rule->IsModified());

    TypeAndLeave(1043, "3.75");
    EXPECT_EQ(Setting(1).GetCornerVal(), 3.75);
    EXPECT_TRUE(m_rule->IsModified());
    m_rule->SetModified(0);
    // CORNER_LOOP needs row 4 selected first, as row 1's list has no such entry.
    SelectRow(4);
    ChooseType(1066, CORNER_LOOP);
    EXPECT_EQ(Setting(4).GetCornerType(), CORNER_LOOP);
    EXPECT_EQ(Setting(1).GetCornerType(), CORNER_RADIUS);
    EXPECT_TRUE(m_rule->IsModified());
    m_rule->SetModified(0);
    ChooseType(1067, 0);
    EXPECT_EQ(m_rule->GetDflCornerType(), CORNER_CROSS);
    EXPECT_TRUE(m_rule->IsModified());
    m_rule->SetModified(0);
    TypeAndLeave(1044, "0.5");
    EXPECT_EQ(m_rule->GetDflCornerVal(), 0.5);
    EXPECT_TRUE(m_rule->IsModified());
}

TEST_F(CornerRulePage, ReplayTakesValuesThatNeverLostTheFocus)
{
    // Typed before the switch to replay and still uncommitted, 4.5 is picked up by the second
    // GetCornerConfigItem; 0.75 goes to Setting(0) because row 0 is selected from the start.
    Type(m_page, 1044, "4.5");
    EXPECT_EQ(m_page->GetCornerConfigItem(), m_rule);
    EXPECT_EQ(m_rule->GetDflCornerVal(), 1.25); // normal run: the edit commits on leaving
    m_core.SetAppRunningMode(APP_RUNNING_REPLAYING);
    Type(m_page, 1043, "0.75");
    EXPECT_EQ(m_page->GetCornerConfigItem(), m_rule);
    EXPECT_EQ(m_rule->GetDflCornerVal(), 4.5);
    EXPECT_EQ(Setting(0).GetCornerVal(), 0.75);
    EXPECT_TRUE(m_rule->IsModified());
    m_rule->SetModified(0);
    // The boxes still hold the values just taken, so this call finds no difference.
    m_page->GetCornerConfigItem();
    EXPECT_FALSE(m_rule->IsModified());
    m_core.SetAppRunningMode(APP_RUNNING_NORMAL);
}

TEST_F(CornerRulePage, ARuleWithoutSettingsIsNeverIndexedPast)
{
    CornerAssignmentRulePtr rule(new CornerAssignmentRule);
    // One setting for six rows: row 0 has it, row 3 lies past the end of the list.
    rule->GetRangeCornerInfoList()->push_back(RuleDefaults::CornerSetting(CORNER_RANGE_0_90));
    rule->SetModified(0);
    m_page->DisplayCornerConfigItem(rule);
    SelectRow(3);
    EXPECT_EQ(Combo(1066)->GetSelection(), wxNOT_FOUND);
    // With no setting behind row 3 both edits are dropped and the rule stays unmarked.
    ChooseType(1066, CORNER_TAB);
    TypeAndLeave(1043, "9");
    EXPECT_FALSE(rule->IsModified());
    EXPECT_FALSE(m_page->GetPreview()->GetRangeCornerInfo());
    // Row 0 has its setting, so editing works again after the empty row.
    SelectRow(0);
    ChooseType(1066, CORNER_TAB);
    EXPECT_EQ((*rule->GetRangeCornerInfoList())[0]->GetCornerType(), CORNER_TAB);
}

TEST_F(CornerRulePage, EnterAndEscapeDoNothing)
{
    for (int key : {WXK_RETURN, WXK_ESCAPE}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(m_page);
        m_page->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_TRUE(m_host->IsShown() == false);
    EXPECT_FALSE(m_page->IsBeingDeleted());
    EXPECT_FALSE(m_rule->IsModified());
}

} // namespace
} // namespace Quorvant
