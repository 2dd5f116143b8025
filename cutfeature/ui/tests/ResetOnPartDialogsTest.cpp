// The five reset-on-part dialogs under a display, over a private installation whose expert
// library holds the configuration of the factory part's CAM data set: caption, page over the
// placeholder with the configuration's rule, the page and buttons after a resize, OK pressed
// through a queued button event (reset, done message, one command), Cancel, and a rule save
// that fails.
#include "uilib/ui/tests/UiTestSupport.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "cutfeature/CornerList.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/ResetOnPartText.h"
#include "cutfeature/editor/ui/ResetCornerFeatureOnPartDlg.h"
#include "cutfeature/editor/ui/ResetLeadDataOnPartDlg.h"
#include "cutfeature/editor/ui/ResetLoopToolOnPartDlg.h"
#include "cutfeature/editor/ui/ResetMicroJointOnPartDlg.h"
#include "cutfeature/editor/ui/ResetStartCutPointOnPartDlg.h"
#include "cutfeature/tests/support/CamFactory.h"
#include "cutfeature/tests/support/StoredConfig.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "expertlib/ui/CornerAssignmentRulePage.h"
#include "expertlib/ui/LeadAssignmentRulePage.h"
#include "expertlib/ui/MicroJointAssignmentRulePage.h"
#include "expertlib/ui/PierceAssignmentRulePage.h"
#include "expertlib/ui/ToolAssignmentRulePage.h"
#include "testsupport/TempInstallation.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DateHelper.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the work in the open dialog; what it queued runs next, then a dialog still open is ended
// with 0.
int RunModal(wxDialog& dialog, std::function<void()> work)
{
    // Queued before the dialog opens, so it runs inside the modal loop. The inner call is queued
    // after the work and lets a click queued by the work go first. If that click closed the
    // dialog, IsModal is false and its result stands. The work is copied because it runs later;
    // the dialog outlives the call.
    dialog.CallAfter([&dialog, work] {
        work();
        dialog.CallAfter([&dialog] {
            if (dialog.IsModal())
                dialog.EndModal(0);
        });
    });
    return dialog.ShowModal();
}

// Queues the click instead of handling it at once, so that the dialog closes after the work has
// returned. ASSERT_NE returns without a value, which is why this function has to be void.
void QueueClick(wxWindow* dialog, int id)
{
    wxWindow* control = DialogBuilder::FindControl(dialog, id);
    ASSERT_NE(control, nullptr);
    auto* event = new wxCommandEvent(wxEVT_BUTTON, id);
    event->SetEventObject(control);
    // QueueEvent takes over the event, hence the allocation with new and no delete.
    control->GetEventHandler()->QueueEvent(event);
}

// What a reset can change of a loop, in short.
std::string Describe(PatternLoopCutFeature const& f)
{
    std::ostringstream out;
    // Also used on a loop whose start cut was unset, so the point and the lead-in must exist in
    // that state too.
    PatternLoopStartCut const& cut = *f.GetLoopStartCutData();
    double in = 0;
    cut.GetLeadIn()->GetFirstGeomInfo(in);
    out << f.GetLoopTool()->GetToolName() << " " << cut.GetLoopStartCutPt()->GetStartPatternID() << " "
        << cut.GetLeadIn()->GetLeadInOutType() << " " << in << " " << f.GetLoopMicroJoint()->GetMicroJointList()->size()
        << " " << f.GetLoopCorner()->GetCornerList()->size();
    return out.str();
}

// One row per dialog, so that the tests can run the same steps over all five. The caption serves
// twice, as the dialog's title and as the name of the filed command. The caller owns what make
// returns. Spoil takes the loop out of its assigned state, which gives the reset something to
// restore.
struct DialogCase {
    const char* caption;
    int doneText;
    std::function<ResetOnPartDlgBase*()> make;
    // The rule on the page (its parent id is the configuration's).
    std::function<boost::shared_ptr<IData>(ResetOnPartDlgBase&)> pageRule;
    std::function<void(PatternLoopCutFeature&)> spoil;
};

// Gets from the common base to the dialog's own page. A row paired with the wrong dialog throws
// std::bad_cast here.
template <class Dlg>
Dlg& As(ResetOnPartDlgBase& d)
{
    return dynamic_cast<Dlg&>(d);
}

// Shared by the lead and the start-point rows: assigning null takes away what either reset has to
// bring back.
void UnsetStartCut(PatternLoopCutFeature& f)
{
    PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(f.GetLoopStartCutData(), nullptr, nullptr, false, Matrix2D());
}

// The page getters don't all name what they return: on the micro-joint page, GetLeadAssignmentRule
// gives the micro-joint rule.
std::vector<DialogCase> Cases()
{
    return {
        {"Reset all Corner Features", 13292, [] { return new ResetCornerFeatureOnPartDlg; },
         [](ResetOnPartDlgBase& d) { return As<ResetCornerFeatureOnPartDlg>(d).GetPage()->GetCornerConfigItem(); },
         [](PatternLoopCutFeature& f) { f.GetLoopCorner()->GetCornerList()->clear(); }},
        {"Reset all Lead Data", 13294, [] { return new ResetLeadDataOnPartDlg; },
         [](ResetOnPartDlgBase& d) { return As<ResetLeadDataOnPartDlg>(d).GetPage()->GetLeadAssignmentRule(); },
         UnsetStartCut},
        {"Reset all Loop Tools", 13293, [] { return new ResetLoopToolOnPartDlg; },
         [](ResetOnPartDlgBase& d) { return As<ResetLoopToolOnPartDlg>(d).GetPage()->GetToolAssignConfigItem(); },
         [](PatternLoopCutFeature& f) { f.GetLoopTool()->SetToolName("Hand"); }},
        {"Reset all Micro Joints", 13296, [] { return new ResetMicroJointOnPartDlg; },
         [](ResetOnPartDlgBase& d) { return As<ResetMicroJointOnPartDlg>(d).GetPage()->GetLeadAssignmentRule(); },
         [](PatternLoopCutFeature& f) { f.GetLoopMicroJoint()->GetMicroJointList()->clear(); }},
        {"Reset All Start Cut Point", 13295, [] { return new ResetStartCutPointOnPartDlg; },
         [](ResetOnPartDlgBase& d) { return As<ResetStartCutPointOnPartDlg>(d).GetPage()->GetPierceConfigItem(); },
         UnsetStartCut},
    };
}

// Gives each test its own installation, database and part. The work is done in the constructor and
// destructor, so that the order of the members settles what outlives what.
class ResetOnPartDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        // Loaded once for the suite, before a dialog is made.
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    ResetOnPartDialogs() : m_scoped(m_messages)
    {
        m_messages->SetEchoToStderr(false);
        // The product path has to point to the private installation before the database is opened.
        // Storing the configuration then needs the open expert library.
        QvFolderHelper::SetProductPath(m_install.Root());
        // ASSERT can't be used in a constructor, as it returns from the function, so failures here
        // are reported with EXPECT.
        EXPECT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        m_item = StoreUnderSeededItem(Exp(), m_cam.Config());
        CommandManager::GetInstance()->ClearAll();
    }
    ~ResetOnPartDialogs() override
    {
        CommandManager::GetInstance()->ClearAll();
        // The database is released before the path is reset and before the members go, so its
        // files are closed when the temporary installation is destroyed.
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    static boost::shared_ptr<DBConnect> Exp() { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
    PartCamDataPtr Cam() const { return m_cam.Item()->GetCamData(); }
    PatternLoopCutFeatureList& Features() const { return *Cam()->GetLoopFeatureList(); }
    int64_t ModifyDate() const { return ItemModifyDate(Exp(), m_item); }
    static int64_t Changes() { return TotalChanges(Exp()); }
    // Covers every loop and not just the spoiled one, so a change to a neighbouring loop would
    // show as well.
    std::vector<std::string> DescribeAll() const
    {
        std::vector<std::string> all;
        for (PatternLoopCutFeaturePtr const& f : Features())
            all.push_back(Describe(*f));
        return all;
    }
    // The boundary loop only: every kind takes it.
    PatternLoopCutFeature& Boundary() const { return *m_cam.FeatureOf(m_cam.Loop(CamFactory::Boundary)); }

    // Declared first and therefore destroyed last. In the same way the sink comes before the scope
    // that uses it.
    TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped;
    CamFactory m_cam;
    int64_t m_item = -1;
};

TEST_F(ResetOnPartDialogs, EachOpensWithItsCaptionAndTheConfigurationsRuleOnAPageThatFollowsTheDialogsSize)
{
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<ResetOnPartDlgBase> dialog(c.make());
        dialog->Init(Cam());
        // A failed ASSERT inside the work leaves just the lambda. RunModal still ends the dialog
        // afterwards, so the test can't hang in it.
        RunModal(*dialog, [&] {
            EXPECT_EQ(dialog->GetTitle().utf8_string(), c.caption);
            wxWindow* page = dialog->GetPageWindow();
            wxWindow* placeholder = dialog->GetDlgItem(ResetOnPartDlgBase::PlaceholderID);
            ASSERT_TRUE(page && placeholder);
            EXPECT_EQ(page->GetParent(), dialog.get());
            EXPECT_TRUE(page->IsShown());
            EXPECT_EQ(page->GetRect(), placeholder->GetRect());
            boost::shared_ptr<IData> const rule = c.pageRule(*dialog);
            ASSERT_TRUE(rule);
            // The parent id ties the rule to the stored configuration and tells it from a rule
            // made up by the page.
            EXPECT_EQ(rule->GetParentID(), m_cam.Config()->GetID());

            wxWindow* ok = dialog->GetDlgItem(1);
            wxWindow* cancel = dialog->GetDlgItem(2);
            // Measures from the button to the lower right corner of the dialog. If this stays the
            // same while the dialog grows, the button has moved along with the corner.
            auto gap = [&](wxWindow* w) {
                wxSize const client = dialog->GetClientSize();
                return wxSize(client.x - w->GetRect().GetRight(), client.y - w->GetRect().GetBottom());
            };
            wxSize const okGap = gap(ok), cancelGap = gap(cancel);
            wxSize const size = dialog->GetSize();
            wxSize const area = placeholder->GetSize();
            dialog->SetSize(size.x + 120, size.y + 80);
            // The placeholder has to take up the whole growth: an area of 300 by 200 becomes 420
            // by 280. The layout follows through events, so the test waits for it.
            ASSERT_TRUE(YieldUntil([&] { return placeholder->GetSize() == area + wxSize(120, 80); }));
            Settle(30);
            EXPECT_EQ(page->GetRect(), placeholder->GetRect());
            // Two empty rectangles would be equal too, so the comparison above needs a real size.
            EXPECT_GT(placeholder->GetSize().x, 0);
            EXPECT_EQ(gap(ok), okGap);
            EXPECT_EQ(gap(cancel), cancelGap);
        });
    }
}

// Spoils one loop, presses OK and expects the state the factory had assigned. The rule wasn't
// edited, so the database must stay as it is.
TEST_F(ResetOnPartDialogs, OkWithoutEditsResetsFromTheShownRuleWithoutSavingShowsTheDoneMessageAndFilesOneCommand)
{
    std::vector<std::string> const assigned = DescribeAll();
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        c.spoil(Boundary());
        // Makes sure that the spoiling shows in the description; otherwise the later comparison
        // would pass without a reset.
        ASSERT_NE(DescribeAll(), assigned);
        // Answers the done message with OK and records its text. It lives for one case, so each
        // dialog is checked against its own message.
        ScopedMessageBoxAnswers answers({IDOK});
        std::unique_ptr<ResetOnPartDlgBase> dialog(c.make());
        dialog->Init(Cam());
        // Taken after Init, so the count covers the time from the opened dialog to its end.
        int64_t const changes = Changes();
        ASSERT_GT(changes, 0) << "the fixture's configuration was written on this connection";
        EXPECT_EQ(RunModal(*dialog, [&] { QueueClick(dialog.get(), 1); }), wxID_OK);
        EXPECT_EQ(Changes(), changes) << "no rule row written";
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{ResetOnPartText::TranslateString(c.doneText)});
        EXPECT_EQ(DescribeAll(), assigned);
        EXPECT_EQ(ModifyDate(), 1000) << "nothing saved";
        auto const undo = CommandManager::GetInstance()->GetUndoCommands();
        ASSERT_EQ(undo->size(), 1u);
        EXPECT_EQ(undo->back()->GetCommandName(), c.caption);
        // The undo gives back the spoiled state; the redo the reset.
        ASSERT_TRUE(CommandManager::GetInstance()->Undo(undo->back()));
        EXPECT_NE(DescribeAll(), assigned);
        auto const redo = CommandManager::GetInstance()->GetRedoCommands();
        ASSERT_TRUE(CommandManager::GetInstance()->Redo(redo->back()));
        EXPECT_EQ(DescribeAll(), assigned);
        // Leaves an empty command list for the next case. The redo has already put the loops back
        // into the assigned state, which the next case starts from.
        CommandManager::GetInstance()->ClearAll();
    }
}

TEST_F(ResetOnPartDialogs, CancelSavesAndResetsNothing)
{
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        c.spoil(Boundary());
        // Taken anew in each case: nothing is reset here, so the spoiling of the earlier dialogs
        // remains and adds up.
        std::vector<std::string> const spoiled = DescribeAll();
        std::unique_ptr<ResetOnPartDlgBase> dialog(c.make());
        dialog->Init(Cam());
        int64_t const changes = Changes();
        EXPECT_EQ(RunModal(*dialog, [&] {
                      // Marks the rule as edited, so that Cancel is tested with something there to
                      // save.
                      c.pageRule(*dialog)->SetModified(1);
                      QueueClick(dialog.get(), 2);
                  }),
                  wxID_CANCEL);
        EXPECT_EQ(DescribeAll(), spoiled);
        EXPECT_EQ(Changes(), changes);
        EXPECT_EQ(ModifyDate(), 1000);
        EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
    }
}

// Presses OK twice on the same edit, first with the date update blocked in the database and then
// with it allowed.
TEST_F(ResetOnPartDialogs, AnEditedRuleIsSavedWithTheItemsDateBeforeTheResetAndAFailedSaveKeepsTheDialogOpen)
{
    // The edit: joints of width 2.5 where the page's rule places them.
    auto const edit = [](ResetOnPartDlgBase& d) {
        MicroJointAssignmentRulePage& page = *As<ResetMicroJointOnPartDlg>(d).GetPage();
        MicroJointAssignmentRulePtr const rule = page.GetLeadAssignmentRule();
        rule->SetManualWidth(2.5);
        page.DisplayMicroJointAssignmentRule(rule); // the page's edit shows it
        rule->SetModified(1);
    };
    // Reads the width from the database on each call, so it shows what was stored and not what the
    // page holds.
    auto const stored = [&] { return ConfigItemLoader::LoadBMJSetting(Exp(), m_cam.Config()->GetID())->GetManualWidth(); };
    double const before = stored();
    // If the stored width were 2.5 already, the checks below couldn't tell a save from no save.
    ASSERT_NE(before, 2.5);
    Boundary().GetLoopMicroJoint()->GetMicroJointList()->clear();
    std::vector<std::string> const spoiled = DescribeAll();

    // The item's date cannot be written: rolled back, reported, nothing reset, still open.
    Exp()->ExecuteModify("create trigger qv_no_date before update of modifyDate on expLib_expLibItem "
                         "begin select raise(abort, 'locked'); end;",
                         0);
    {
        // The trigger aborts any update of the item's date, so the save fails at that point. The
        // answer is for the error message that follows.
        ScopedMessageBoxAnswers answers({IDOK});
        ResetMicroJointOnPartDlg dialog;
        dialog.Init(Cam());
        bool open = false;
        RunModal(dialog, [&] {
            edit(dialog);
            wxCommandEvent click(wxEVT_BUTTON, 1);
            click.SetEventObject(dialog.GetDlgItem(1));
            // Handled at once and not queued, so that the next line can tell whether OK has closed
            // the dialog. RunModal ends it afterwards.
            dialog.GetDlgItem(1)->GetEventHandler()->ProcessEvent(click);
            open = dialog.IsModal();
        });
        EXPECT_TRUE(open);
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("expert library"), std::string::npos);
        // The width must be the old one again: the rule and the date are saved together or not at
        // all.
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(ModifyDate(), 1000);
        EXPECT_EQ(DescribeAll(), spoiled);
        EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
    }
    // Without the trigger the same edit can be saved in the second half.
    Exp()->ExecuteModify("drop trigger qv_no_date;", 0);

    // Saved: the rows hold the edit and the item's date is now; then the loops are reset.
    ScopedMessageBoxAnswers answers({IDOK});
    ResetMicroJointOnPartDlg dialog;
    dialog.Init(Cam());
    // Taken before the dialog runs, so the date written by the save can't be earlier. It also
    // rules out the old 1000.
    int64_t const now = DateHelper::GetTickCount();
    EXPECT_EQ(RunModal(dialog, [&] {
                  edit(dialog);
                  QueueClick(&dialog, 1);
              }),
              wxID_OK);
    EXPECT_EQ(stored(), 2.5);
    EXPECT_GE(ModifyDate(), now);
    EXPECT_NE(DescribeAll(), spoiled);
}

} // namespace
} // namespace Quorvant
