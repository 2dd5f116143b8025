// The cut sequence rule page in a dialog of its own: the radio groups and their values, the
// software-offset lock of common cutting, the exclusions of common and chain cutting and of
// avoidance paths, the parameter buttons, and Enter and Escape.
#include "ExpLibUiSupport.h"

#include "expertlib/ui/CutSequenceGenerationRulePage.h"
#include "uilib/ui/QVDialog.h"

#include <wx/sizer.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Dialogs that end as the test says, after an edit of the record it gives them.
class FakeDialogs : public ICutParamDialogs {
public:
    // What Run returns, set by a test to stand for OK or Cancel. The page shares this object
    // through m_dialogs, so a change made between two clicks holds for the next one.
    int result = wxID_OK;
    std::function<void()> edit;
    std::vector<std::string> opened;

    // The edit runs before the result is returned and whatever that result is, so a test can have
    // a record changed and the dialog cancelled. It is optional, and calling an empty
    // std::function would throw.
    int Run(const char* name)
    {
        opened.push_back(name);
        if (edit)
            edit();
        return result;
    }
    // The records passed in are not used here; an edit reaches them through the fixture's rule
    // instead.
    int RunComCut(wxWindow*, const ComCutParamPtr&) override { return Run("comcut"); }
    int RunChainCut(wxWindow*, const ChainCutParamPtr&) override { return Run("chain"); }
    int RunBdgeCut(wxWindow*, const BdgeCutParamPtr&) override { return Run("bridge"); }
    int RunGridCut(wxWindow*, const GridCutParamPtr&) override { return Run("grid"); }
    int RunFlyCut(wxWindow*, const FlyCutParamPtr&) override { return Run("fly"); }
    int RunCollisionAvoid(wxWindow*, const CollisionAvoidParamPtr&) override { return Run("collision"); }
};

// The page gets the fake dialogs, so a parameter button opens no window. The constructor does not
// display the rule: a test first sets the values it needs and then calls DisplaySeqConfigItem.
class CutSequencePage : public ExpLibWindowTest {
protected:
    CutSequencePage()
    {
        m_host = new wxDialog(nullptr, wxID_ANY, "host");
        m_page = new CutSequenceGenerationRulePage(m_host, m_dialogs);
        m_page->InitDialog();
        m_rule->SetModified(0);
        // The rule and its six parameter records carry marks of their own, so all are cleared; the
        // IData pointers let one loop do it.
        for (auto& record : std::initializer_list<IData*>{m_rule->GetComCutParam().get(), m_rule->GetChainCutParam().get(),
                                                          m_rule->GetCollisionAvoidParam().get(), m_rule->GetBdgeCutParam().get(),
                                                          m_rule->GetGridCutParam().get(), m_rule->GetFlyCutParam().get()})
            record->SetModified(0);
    }
    ~CutSequencePage() override { m_host->Destroy(); }

    bool Checked(int id) { return Control<wxCheckBox>(m_page, id)->GetValue(); }
    bool Selected(int id) { return Control<wxRadioButton>(m_page, id)->GetValue(); }
    bool Enabled(int id) { return Control<wxWindow>(m_page, id)->IsEnabled(); }
    // SetValue sends no event, so the page has to read the buttons when GetSeqConfigItem is
    // called.
    void Select(int id) { Control<wxRadioButton>(m_page, id)->SetValue(true); }

    std::shared_ptr<FakeDialogs> m_dialogs = std::make_shared<FakeDialogs>();
    CutSequenceGenerationRulePtr m_rule{new CutSequenceGenerationRule};
    wxDialog* m_host = nullptr;
    CutSequenceGenerationRulePage* m_page = nullptr;
};

TEST_F(CutSequencePage, RadioGroupsShowAndGiveTheRuleValues)
{
    // Pairs of a value and the button that stands for it. The first row says that corner 3 is
    // button 1120, part direction 1 is 1123 and loop direction 0 is 1119; the four rows cover four
    // corners, two part directions and three loop directions.
    struct Case {
        int corner, cornerButton, partDir, partButton, loopDir, loopButton;
    };
    const Case cases[] = {
        {3, 1120, 1, 1123, 0, 1119}, {4, 1121, 2, 1124, 1, 1134}, {1, 1106, 1, 1123, 2, 1135}, {2, 1107, 2, 1124, 0, 1119}};
    for (const Case& c : cases) {
        m_rule->SetStartCorner(static_cast<tagRectCorner>(c.corner));
        m_rule->SetPartSeqDir(static_cast<tagSeqPolicyType>(c.partDir));
        m_rule->SetLoopSeqDir(static_cast<tagSeqPolicyType>(c.loopDir));
        m_page->DisplaySeqConfigItem(m_rule);
        EXPECT_TRUE(Selected(c.cornerButton)) << c.corner;
        EXPECT_TRUE(Selected(c.partButton)) << c.partDir;
        EXPECT_TRUE(Selected(c.loopButton)) << c.loopDir;
    }
    // Each button gives its value back, and a change marks the rule.
    m_page->DisplaySeqConfigItem(m_rule);
    // Cleared after the setters above; the rule must then stay unmarked while the buttons still
    // match what was displayed.
    m_rule->SetModified(0);
    EXPECT_EQ(m_page->GetSeqConfigItem()->IsModified(), 0);
    // The last case is on display when this loop begins with the first, so the first pass already
    // changes the corner from 2 to 3.
    for (const Case& c : cases) {
        Select(c.cornerButton);
        Select(c.partButton);
        Select(c.loopButton);
        auto rule = m_page->GetSeqConfigItem();
        EXPECT_EQ(rule->GetStartCorner(), c.corner);
        EXPECT_EQ(rule->GetPartSeqDir(), c.partDir);
        EXPECT_EQ(rule->GetLoopSeqDir(), c.loopDir);
    }
    // Checked on m_rule, not on the returned pointer: the page writes to the rule it was given.
    EXPECT_EQ(m_rule->IsModified(), 1);
    // A value outside a table leaves the group as it was.
    Select(1121);
    m_rule->SetStartCorner(static_cast<tagRectCorner>(0));
    m_page->DisplaySeqConfigItem(m_rule);
    EXPECT_TRUE(Selected(1121));
}

TEST_F(CutSequencePage, CommonCutLocksSoftwareOffset)
{
    m_rule->IsUseComCut(1);
    // At odds with the common cut on purpose: the page shows the offset ticked and locked, and
    // reading the page turns the rule's 0 into 1. That counts as a change though no control was
    // touched.
    m_rule->IsSoftwareOffset(0);
    m_rule->SetModified(0);
    m_page->DisplaySeqConfigItem(m_rule);
    EXPECT_TRUE(Checked(1316));
    EXPECT_FALSE(Enabled(1316));
    auto rule = m_page->GetSeqConfigItem();
    EXPECT_EQ(rule->IsSoftwareOffset(), 1);
    EXPECT_EQ(rule->IsModified(), 1);
}

TEST_F(CutSequencePage, CommonAndChainCutExcludeEachOther)
{
    m_rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
    m_rule->GetCollisionAvoidParam()->SetModified(0);
    m_page->DisplaySeqConfigItem(m_rule);
    Tick(m_page, 1136, true);
    // The common cut takes over from the chain cut ticked just before: 1136 goes off, and 1316 is
    // ticked and locked.
    Tick(m_page, 1126, true);
    EXPECT_FALSE(Checked(1136));
    EXPECT_TRUE(Checked(1316));
    EXPECT_FALSE(Enabled(1316));
    // The other way round, the chain cut drops the common cut and so unlocks the offset.
    Tick(m_page, 1136, true);
    EXPECT_FALSE(Checked(1126));
    EXPECT_TRUE(Enabled(1316));
    // The chain cut cleared the avoidance paths without marking the record.
    EXPECT_EQ(m_rule->GetCollisionAvoidParam()->GetIsGenerateAvoidPath(), 0);
    EXPECT_EQ(m_rule->GetCollisionAvoidParam()->IsModified(), 0);
    EXPECT_EQ(m_rule->IsModified(), 0);
    Tick(m_page, 1126, false);
    EXPECT_TRUE(Enabled(1316));

    // A collision OK that turns avoidance paths on clears the chain cut.
    m_dialogs->edit = [this] {
        m_rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
        // The mark tells the page that OK brought a change; with an unmarked record OK leaves the
        // rule as it was.
        m_rule->GetCollisionAvoidParam()->SetModified(1);
    };
    // 1136 is still ticked from above, so there is a chain cut to clear.
    Click(m_page, 1129);
    EXPECT_FALSE(Checked(1136));
    EXPECT_EQ(m_rule->IsModified(), 1);
}

TEST_F(CutSequencePage, ParameterButtonsOpenTheRulesRecords)
{
    m_page->DisplaySeqConfigItem(m_rule);
    const std::pair<int, const char*> buttons[] = {{1127, "comcut"}, {1137, "chain"}, {1131, "bridge"},
                                                   {1132, "grid"},   {1133, "fly"},   {1129, "collision"}};
    // OK without a modified record, and Cancel after one, leave the rule.
    for (const auto& [id, name] : buttons) {
        // Emptied per button, so the comparison proves that one click opens one dialog, and the
        // right one.
        m_dialogs->opened.clear();
        Click(m_page, id);
        ASSERT_EQ(m_dialogs->opened, std::vector<std::string>{name});
    }
    // The record ends up marked by the edit, but Cancel must keep that from reaching the rule.
    m_dialogs->result = wxID_CANCEL;
    m_dialogs->edit = [this] { m_rule->GetBdgeCutParam()->SetModified(1); };
    Click(m_page, 1131);
    // Covers the six OK runs above as well, since the rule's mark is not cleared in between.
    EXPECT_EQ(m_rule->IsModified(), 0);
    m_dialogs->result = wxID_OK;
    Click(m_page, 1131);
    EXPECT_EQ(m_rule->IsModified(), 1);
}

TEST_F(CutSequencePage, EnterAndEscapeDoNothing)
{
    // A modal host is needed here: the fixture's host is not shown, so a key would have no modal
    // loop to end.
    auto* host = new QVDialog(4691, nullptr);
    auto* page = new CutSequenceGenerationRulePage(host, m_dialogs);
    page->DisplaySeqConfigItem(m_rule);
    bool stayedOpen = true;
    const int result = RunModal(*host, [&] {
        for (int key : {WXK_RETURN, WXK_ESCAPE}) {
            wxKeyEvent event(wxEVT_CHAR_HOOK);
            event.m_keyCode = key;
            event.SetEventObject(Control<wxWindow>(page, 1130));
            // Lets the key climb from control 1130 through its parents, so that both the page and
            // the host get the chance to react.
            event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
            Control<wxWindow>(page, 1130)->GetEventHandler()->ProcessEvent(event);
            // Gives a close queued by the key time to happen before the host is asked whether it
            // is still modal.
            wxYield();
            stayedOpen = stayedOpen && host->IsModal();
        }
    });
    EXPECT_TRUE(stayedOpen);
    // 0 is the result when RunModal closes the dialog itself; a key that ended it would leave
    // another code, such as wxID_CANCEL.
    EXPECT_EQ(result, 0);
    host->Destroy();
}

} // namespace
} // namespace Quorvant
