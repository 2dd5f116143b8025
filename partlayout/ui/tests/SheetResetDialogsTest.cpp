// The five reset dialogs of the sheet under a display, over a private installation whose expert
// library holds the configuration of the factory part: three placements (two sharing one CAM
// data set, one with a set of its own) reset through OK, undone and redone as one command;
// Cancel; the loops each kind takes; a loop whose tool the rule lacks; a rule save that fails.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "cutfeature/CornerList.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/ResetOnPartText.h"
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
#include "partlayout/editor/SheetFeatureStateCommand.h"
#include "partlayout/ui/panes/ResetCornerFeatureDlg.h"
#include "partlayout/ui/panes/ResetLeadDataDlg.h"
#include "partlayout/ui/panes/ResetLoopToolDlg.h"
#include "partlayout/ui/panes/ResetMicroJointDlg.h"
#include "partlayout/ui/panes/ResetStartCutPointDlg.h"
#include "uilib/ui/tests/DialogSizeCheck.h"
#include "testsupport/TempInstallation.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/HeadlessMessageSink.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// What a reset can change of a loop.
std::string Describe(PatternLoopCutFeature const& f)
{
    std::ostringstream out;
    // Twelve digits keep a slightly shifted start position or lead length visible; the stream's
    // default of six could round two different states to the same text.
    out.precision(12);
    PatternLoopStartCut const& cut = *f.GetLoopStartCutData();
    // Output parameter of the call below. It starts at zero so that the text stays defined if the
    // call leaves it alone.
    double in = 0;
    cut.GetLeadIn()->GetFirstGeomInfo(in);
    out << f.GetLoopTool()->GetToolName() << " " << f.GetLoopTool()->GetToolWidth() << " "
        << cut.GetLoopStartCutPt()->GetStartPatternID() << " "
        << cut.GetLoopStartCutPt()->GetPatternPosition().GetPercent() << " " << cut.GetLeadIn()->GetLeadInOutType()
        << " " << in << " joints " << f.GetLoopMicroJoint()->GetMicroJointList()->size() << " corners "
        << f.GetLoopCorner()->GetCornerList()->size();
    return out.str();
}

using DialogPtr = std::unique_ptr<ResetOnPartDlgBase>;

// One row for each dialog, so that every test runs the same steps over all kinds. The row gives
// the texts to expect, the way to build the dialog and reach the rule on its page, and a spoil
// function paired with a predicate for the loops that must recover.
struct DialogCase {
    const char* caption;
    int doneText;
    std::function<DialogPtr(int64_t config, PartPlacementListPtr)> make;
    std::function<boost::shared_ptr<IData>(ResetOnPartDlgBase&)> pageRule;
    // Spoils what the kind resets on one loop.
    std::function<void(PatternLoopCutFeature&)> spoil;
    // The loops whose spoiled state the kind puts right.
    std::function<bool(IPatternLoop const&)> takes;
};

// Returns the base pointer, which lets one function type in the table hold the maker of five
// unrelated template instances. The dialog comes back initialised but not yet shown.
template <class Dlg>
DialogPtr Make(int64_t config, PartPlacementListPtr partPmts)
{
    auto dialog = std::make_unique<Dlg>();
    dialog->Init(config, std::move(partPmts));
    return dialog;
}

// The cast to a reference throws std::bad_cast if a row pairs a dialog with the wrong class, so a
// mistake in the table ends the test instead of reading a foreign page.
template <class Dlg>
Dlg& As(ResetOnPartDlgBase& d)
{
    return dynamic_cast<Dlg&>(d);
}

// Shared by the lead and the start cut rows, since both dialogs restore what this call takes away.
// It must alter the text Describe gives, or the round stops at its check that spoiling had an
// effect.
void UnsetStartCut(PatternLoopCutFeature& f)
{
    PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(f.GetLoopStartCutData(), nullptr, nullptr, false, Matrix2D());
}

bool Any(IPatternLoop const&) { return true; }
// The number is the tolerance handed to IsOpenPath. Micro joints are expected back on these loops
// only; open ones stay as spoiled.
bool Closed(IPatternLoop const& loop) { return !loop.IsOpenPath(0.0001); }
// Narrower than Closed: a closed loop of another type, to which the corner reset does not apply,
// must keep its emptied corner list.
bool ClosedPolygon(IPatternLoop const& loop) { return Closed(loop) && loop.GetLoopType() == LOOP_POLYGON; }

std::vector<DialogCase> Cases()
{
    // The caption serves twice, as the dialog's title and as the name of the command it leaves.
    // The number is the text shown once the reset is done, which the tests translate the same way
    // before they compare.
    return {
        {"Reset all Corner Features", 13292, Make<ResetCornerFeatureDlg>,
         [](ResetOnPartDlgBase& d) { return As<ResetCornerFeatureDlg>(d).GetPage()->GetCornerConfigItem(); },
         [](PatternLoopCutFeature& f) { f.GetLoopCorner()->GetCornerList()->clear(); }, ClosedPolygon},
        {"Reset all Lead Data", 13294, Make<ResetLeadDataDlg>,
         [](ResetOnPartDlgBase& d) { return As<ResetLeadDataDlg>(d).GetPage()->GetLeadAssignmentRule(); },
         UnsetStartCut, Any},
        {"Reset all Loop Tools", 13293, Make<ResetLoopToolDlg>,
         [](ResetOnPartDlgBase& d) { return As<ResetLoopToolDlg>(d).GetPage()->GetToolAssignConfigItem(); },
         [](PatternLoopCutFeature& f) { f.GetLoopTool()->SetToolName("Hand"); }, Any},
        {"Reset all Micro Joints", 13296, Make<ResetMicroJointDlg>,
         [](ResetOnPartDlgBase& d) { return As<ResetMicroJointDlg>(d).GetPage()->GetLeadAssignmentRule(); },
         [](PatternLoopCutFeature& f) { f.GetLoopMicroJoint()->GetMicroJointList()->clear(); }, Closed},
        {"Reset All Start Cut Point", 13295, Make<ResetStartCutPointDlg>,
         [](ResetOnPartDlgBase& d) { return As<ResetStartCutPointDlg>(d).GetPage()->GetPierceConfigItem(); },
         UnsetStartCut, Any},
    };
}

class SheetResetDialogs : public DataUiTest {
protected:
    // m_messages is declared ahead of m_scoped and has its own initialiser, so the sink already
    // exists when it is passed here.
    SheetResetDialogs() : m_scoped(m_messages)
    {
        m_messages->SetEchoToStderr(false);
        // Set before InitDB, so that the databases opened are those of the private installation.
        QvFolderHelper::SetProductPath(m_install.Root());
        EXPECT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        // The returned id is kept because ModifyDate looks the item up by it; the dialogs get the
        // configuration's id instead.
        m_item = StoreUnderSeededItem(Exp(), m_cam.Config());
        // Two placements share the first factory's set; the third has the other's.
        for (auto const& [cam, x] : {std::pair{&m_cam, 0.0}, std::pair{&m_cam, 300.0}, std::pair{&m_other, 600.0}}) {
            Matrix2D at;
            at.SetTransfer(Vector2D(x, 50));
            PartItemPtr const item = cam->Item();
            m_partPmts->push_back(boost::make_shared<PartPlacement>(item->GetPart(), item->GetCamData(), at));
        }
        // The command manager is one per process. Commands left by an earlier test would upset the
        // checks on the number of undo steps.
        CommandManager::GetInstance()->ClearAll();
    }
    ~SheetResetDialogs() override
    {
        // Clears the process-wide state that would otherwise reach the next test. Members are
        // destroyed only after this body, so the temporary installation still exists while the
        // database manager is released.
        CommandManager::GetInstance()->ClearAll();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    static boost::shared_ptr<DBConnect> Exp() { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
    int64_t ConfigID() const { return m_cam.Config()->GetID(); }
    int64_t ModifyDate() const { return ItemModifyDate(Exp(), m_item); }
    // A running count that means something only as a difference: a test reads it before and after
    // an action, and equal values show that no row was written in between.
    static int64_t Changes() { return TotalChanges(Exp()); }
    // Every loop of both sets.
    std::vector<std::string> DescribeAll() const
    {
        // The order is m_cam's loops, then m_other's. Takes walks them in the same order, and
        // Expected relies on it to match entries by index.
        std::vector<std::string> all;
        for (CamFactory const* cam : {&m_cam, &m_other})
            for (PatternLoopCutFeaturePtr const& f : *cam->Features())
                all.push_back(Describe(*f));
        return all;
    }
    void SpoilAll(DialogCase const& c)
    {
        // Walks the two factories and not the three placements, as the shared set would otherwise
        // be spoiled twice. Loops the kind does not take are spoiled too, which lets the tests see
        // that a reset leaves them alone.
        for (CamFactory const* cam : {&m_cam, &m_other})
            for (PatternLoopCutFeaturePtr const& f : *cam->Features())
                c.spoil(*f);
    }
    // What the test expects after a reset from the stored rule: the assigned state on the loops
    // the kind takes, the spoiled one elsewhere.
    static std::vector<std::string> Expected(std::vector<std::string> const& assigned,
                                             std::vector<std::string> const& spoiled, std::vector<bool> const& takes)
    {
        // The three lists must be of equal length, as only the first is measured. With assigned
        // {a, b}, spoiled {x, y} and takes {true, false} the result is {a, y}: the first loop
        // recovers and the second stays spoiled.
        std::vector<std::string> expected;
        for (size_t i = 0; i < assigned.size(); ++i)
            expected.push_back(takes[i] ? assigned[i] : spoiled[i]);
        return expected;
    }
    std::vector<bool> Takes(DialogCase const& c) const
    {
        // Asks the geometry of the loop, which the spoil functions do not touch, so the answer is
        // the same before and after a reset.
        std::vector<bool> takes;
        for (CamFactory const* cam : {&m_cam, &m_other})
            for (PatternLoopCutFeaturePtr const& f : *cam->Features())
                takes.push_back(c.takes(*f->GetPatternLoop()));
        return takes;
    }
    void ClearPlacementFlags()
    {
        for (PartPlacementPtr const& p : *m_partPmts)
            p->SetModified(0);
    }
    bool AllPlacementsFlagged() const
    {
        // The qualified call runs QvData's own IsModified even if a derived class overrides it, so
        // the flag of the placement itself is read.
        for (PartPlacementPtr const& p : *m_partPmts)
            if (!p->QvData::IsModified())
                return false;
        return true;
    }

    // Declared first and therefore destroyed last, after the factories and placements below.
    TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped;
    CamFactory m_cam;
    CamFactory m_other;
    PartPlacementListPtr m_partPmts = boost::make_shared<PartPlacementList>();
    int64_t m_item = -1;
};

TEST_F(SheetResetDialogs, OkWithoutEditsWritesNoRowResetsTheLoopsOfEveryPlacementAndUndoesAndRedoesAsOneStep)
{
    // The placements stand at x = 0, 300 and 600 on y = 50: the start cuts are assigned under
    // those matrices, so the state to come back to is the first reset's.
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        // Read anew for each kind. The round before ends with a redo, so the loops it took are in
        // their reset state again when this one starts.
        std::vector<std::string> const assigned = DescribeAll();
        SpoilAll(c);
        std::vector<std::string> const spoiled = DescribeAll();
        // If spoiling changed nothing, the comparisons below would pass without any reset having
        // taken place.
        ASSERT_NE(spoiled, assigned);
        // Any flag found after the dialog closes must then come from the reset.
        ClearPlacementFlags();
        ScopedMessageBoxAnswers answers({IDOK});
        DialogPtr dialog = c.make(ConfigID(), m_partPmts);
        // Counted after the dialog is built, so that only what happens between opening and closing
        // is measured.
        int64_t const changes = Changes();
        // The callback runs while the dialog is modal. Button 1 is OK and button 2, in the tests
        // below, is Cancel.
        EXPECT_EQ(RunModal(*dialog, [&] {
                      EXPECT_EQ(dialog->GetTitle().utf8_string(), c.caption);
                      Click(dialog.get(), 1);
                  }),
                  wxID_OK);
        EXPECT_EQ(Changes(), changes) << "no rule row written";
        // 1000 is the date of the item as stored; a save of the rule would move it.
        EXPECT_EQ(ModifyDate(), 1000);
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{ResetOnPartText::TranslateString(c.doneText)});
        std::vector<std::string> const reset = DescribeAll();
        EXPECT_EQ(reset, Expected(assigned, spoiled, Takes(c)));
        EXPECT_TRUE(AllPlacementsFlagged());

        // One entry for three placements and two CAM data sets: a single undo has to bring back
        // all of them.
        auto const undo = CommandManager::GetInstance()->GetUndoCommands();
        ASSERT_EQ(undo->size(), 1u);
        EXPECT_EQ(undo->back()->GetCommandName(), c.caption);
        ASSERT_TRUE(boost::dynamic_pointer_cast<SheetFeatureStateCommand>(undo->back()));
        // Cleared once more, so that the flags checked next are set by the undo and not left over
        // from the reset.
        ClearPlacementFlags();
        ASSERT_TRUE(CommandManager::GetInstance()->Undo(undo->back()));
        EXPECT_EQ(DescribeAll(), spoiled);
        EXPECT_TRUE(AllPlacementsFlagged());
        auto const redo = CommandManager::GetInstance()->GetRedoCommands();
        ASSERT_TRUE(CommandManager::GetInstance()->Redo(redo->back()));
        EXPECT_EQ(DescribeAll(), reset);
        // Without this the next kind would find two commands where it expects one.
        CommandManager::GetInstance()->ClearAll();
    }
}

// Each opens at the size of its rule page and buttons, not at its template's, and may be made
// no smaller.
TEST_F(SheetResetDialogs, EachOpensAtTheSizeOfItsPageAndButtons)
{
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        DialogPtr dialog = c.make(ConfigID(), m_partPmts);
        RunModal(*dialog, [&] {
            ASSERT_TRUE(dialog->GetPageWindow());
            EXPECT_TRUE(OpensAtItsContentSize(*dialog, *dialog->GetPageWindow()));
            // A minimum equal to the opening size is what keeps the user from shrinking the
            // dialog.
            EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
            // Left through Cancel, so no reset runs and no message box needs an answer.
            Click(dialog.get(), 2);
        });
    }
}

TEST_F(SheetResetDialogs, CancelAfterAnEditChangesNeitherTheRuleNorThePlacements)
{
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        // Nothing is put right in this test, so the damage adds up from kind to kind. The snapshot
        // is taken after spoiling and includes what earlier rounds left.
        SpoilAll(c);
        std::vector<std::string> const spoiled = DescribeAll();
        DialogPtr dialog = c.make(ConfigID(), m_partPmts);
        int64_t const changes = Changes();
        EXPECT_EQ(RunModal(*dialog, [&] {
                      // Marks the rule as edited without working a control on the page. With OK
                      // this would call for a save; Cancel has to drop it.
                      c.pageRule(*dialog)->SetModified(1);
                      Click(dialog.get(), 2);
                  }),
                  wxID_CANCEL);
        EXPECT_EQ(DescribeAll(), spoiled);
        EXPECT_EQ(Changes(), changes);
        EXPECT_EQ(ModifyDate(), 1000);
        EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
    }
}

TEST_F(SheetResetDialogs, ALoopWhoseToolTheRuleLacksGetsItsStartCutAsForAnOffsetTool)
{
    // A reference into the first factory's set, so the loop belongs to the first two placements at
    // once.
    PatternLoopCutFeature& boundary = *m_cam.FeatureOf(m_cam.Loop(CamFactory::Boundary));
    for (DialogCase const& c : Cases()) {
        // Only lead data and start cut point pass, the two kinds that assign a start cut.
        if (c.doneText != 13294 && c.doneText != 13295)
            continue;
        SCOPED_TRACE(c.caption);
        boundary.GetLoopTool()->SetToolName("Not in the rule");
        // Needed in each round, as the reset before has just given the loop a start cut again. The
        // snapshot follows both changes, so the foreign tool name is already part of it.
        UnsetStartCut(boundary);
        std::string const spoiled = Describe(boundary);
        ScopedMessageBoxAnswers answers({IDOK});
        DialogPtr dialog = c.make(ConfigID(), m_partPmts);
        EXPECT_EQ(RunModal(*dialog, [&] { Click(dialog.get(), 1); }), wxID_OK);
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{ResetOnPartText::TranslateString(c.doneText)});
        // Checks that the loop was not skipped; which start cut it received is not compared.
        EXPECT_NE(Describe(boundary), spoiled);
        CommandManager::GetInstance()->ClearAll();
    }
}

TEST_F(SheetResetDialogs, ARuleSaveThatFailsIsRolledBackReportedAndResetsNothing)
{
    // An SQLite trigger that makes every update of the item's date fail. RAISE(ABORT) undoes only
    // the failing statement and leaves the transaction open, so rows written earlier in the save
    // need a rollback of their own. The trigger stays in place for all five rounds.
    Exp()->ExecuteModify("create trigger qv_no_date before update of modifyDate on expLib_expLibItem "
                         "begin select raise(abort, 'locked'); end;",
                         0);
    for (DialogCase const& c : Cases()) {
        SCOPED_TRACE(c.caption);
        SpoilAll(c);
        std::vector<std::string> const spoiled = DescribeAll();
        ScopedMessageBoxAnswers answers({IDOK});
        DialogPtr dialog = c.make(ConfigID(), m_partPmts);
        bool open = false;
        RunModal(*dialog, [&] {
            // Without the mark OK would write no row, as the first test shows, and the trigger
            // would never fire.
            c.pageRule(*dialog)->SetModified(1);
            Click(dialog.get(), 1);
            // Read inside the callback, right after the click, because once RunModal returns the
            // modal loop is over whatever OK did.
            open = dialog->IsModal();
        });
        EXPECT_TRUE(open);
        // Exactly one message: the error alone, with no report of a finished reset after it. The
        // assertion also guards the access to the first element below.
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("expert library"), std::string::npos);
        EXPECT_EQ(ModifyDate(), 1000);
        EXPECT_EQ(DescribeAll(), spoiled);
        EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
    }
}

} // namespace
} // namespace Quorvant
