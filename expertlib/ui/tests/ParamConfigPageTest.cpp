// The configuration page and its dialogs, the configuration name dialog, the item page and the
// machine selection under a display, over a private installation: which rule page a pick shows
// and with what, the store question of the page being left, the store with the item's modify
// date and its event-log line, a store that fails, and the recording of a pick.
#include "ExpLibUiSupport.h"

#include "expertlib/tests/ExpLibFixture.h"

#include "basedata/LogMgr.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ui/ExpLibItemInfoPage.h"
#include "expertlib/ui/LeadAssignmentRulePage.h"
#include "expertlib/ui/MacSelectDlg.h"
#include "expertlib/ui/NcGenerationRulePage.h"
#include "expertlib/ui/NestingRulePage.h"
#include "expertlib/ui/ParamConfigDlg.h"
#include "expertlib/ui/ParamConfigNameDlg.h"
#include "expertlib/ui/ParamConfigPage.h"
#include "expertlib/ui/RuleKindBar.h"
#include "expertlib/ui/ToolAssignmentRulePage.h"
#include "machinelib/MacItemLoader.h"
#include "uilib/ui/MulColComboBox.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/DateHelper.h"
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Texts = std::vector<std::string>;

// Both configurations below belong to this one item, so a store under either of them stamps the
// same item row, which is the row ModifyDate(kPageItem) reads.
constexpr int64_t kPageItem = 2;
constexpr int64_t kPageThick = 11, kPageThin = 12;
// The two questions are compared word for word with the message boxes that were answered, so a new
// wording in the page has to be repeated here.
constexpr const char* kLeadQuestion = "Do you want to save the changes you've made in the Lead in/out page?";
constexpr const char* kNestQuestion = "Do you want to save the changes you've made in the Nest Param page?";

// Builds a real frame with the page inside it over an item with two configurations, neither of
// which has a stored rule at the start. The tests edit the rule object the page holds, raise its
// modified flag by hand as a control would, and then make the page leave, store or reload it.
// Message boxes are answered from a ScopedMessageBoxAnswers list, whose recorded texts also show
// how many questions came up. What was stored is then read back from the database, not from the
// page.
class ConfigPage : public ExpLibTest {
protected:
    // Runs once before the first test of the fixture, since the page and the dialogs are built in
    // every test and need the resources by then.
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    void SetUp() override
    {
        ExpLibTest::SetUp();
        // The item needs a machine because the NC page takes its rows from the NC config types of
        // that machine. The first visible one will do.
        m_sampleMac = MacItemLoader::GetVisibleMacList(Mac())->at(0);
        AddItem(kPageItem, m_sampleMac, "Sample item");
        AddConfig(kPageThick, kPageItem, "Thick");
        AddConfig(kPageThin, kPageItem, "Thin");
        m_frame = new wxFrame(nullptr, wxID_ANY, "configuration", wxDefaultPosition, wxSize(900, 760));
        m_page = new ParamConfigPage(m_frame);
        // The page is a child window here and nobody shows it as a dialog, so its initialisation
        // is started by hand, before the first DisplayPage.
        m_page->InitDialog();
        m_page->SetSize(m_frame->GetClientSize());
        m_frame->Show();
    }
    // Destroy on a top-level window may only schedule the deletion for idle time. Running the idle
    // processing here lets the frame and its page go while m_core, a member of the fixture, still
    // exists.
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Reads the column straight from the table, so it tells what was stored and not what an item
    // object in memory holds. A fresh item has 200 here, therefore a value above 200 means that a
    // store has stamped it.
    static int64_t ModifyDate(int64_t item)
    {
        return Count("select modifyDate from expLib_expLibItem where id = " + std::to_string(item) + ";");
    }
    // The lines the expert library wrote to the event log.
    static std::vector<LogMessagePtr> SaveLines()
    {
        std::vector<LogMessagePtr> lines;
        // The whole log is read and filtered by task name, because other parts of the program may
        // write to it as well. The order of the log is kept, and the tests rely on it when they
        // take back() as the newest line.
        const LogMessageListPtr all = LogMgr::ReadAllLogMsg();
        for (const LogMessagePtr& line : *all)
            if (line->GetTaskName() == "Save Expert Library")
                lines.push_back(line);
        return lines;
    }
    // ProcessEvent runs the handler before it returns, so a question about the page being left is
    // asked and answered inside this call. The answers must therefore be in place before Pick is
    // called.
    void Pick(int position)
    {
        // As the bar sends a pick (the real clicks are RuleKindBar's test).
        RuleKindBar* bar = m_page->GetIconList();
        // The selection is moved first, so that the handler finds the bar already at the new
        // position, and the event then carries the same position.
        bar->Select(position);
        wxCommandEvent picked(wxEVT_LISTBOX, bar->GetId());
        picked.SetInt(position);
        bar->GetEventHandler()->ProcessEvent(picked);
        wxYield();
    }
    // Sends the open request to the page itself and leaves the bar alone. This is how a test can
    // ask for the position already shown or for one past the end of the list.
    void Send15470(int position)
    {
        wxCommandEvent open(wxEVT_QV_OPEN_RULE_PAGE, ParamConfigPage::OpenRulePageID);
        open.SetInt(position);
        m_page->GetEventHandler()->ProcessEvent(open);
    }
    // Both getters fetch the rule anew at each call, because showing a page reads its rule again
    // and replaces the object. A pointer kept from before a DisplayPage would refer to the old
    // rule.
    LeadAssignmentRulePtr Lead() { return m_page->GetRulePageAs<LeadAssignmentRulePage>(1)->GetLeadAssignmentRule(); }
    NestingRulePtr Nest() { return m_page->GetRulePageAs<NestingRulePage>(7)->GetNestConfigItem(); }

    ApplicationCore m_core;
    // Has to stay below m_core: members are built in the order of declaration and destroyed in
    // reverse, so the scope ends before the core it points to.
    ScopedApplicationCore m_coreScope{&m_core};
    int64_t m_sampleMac = -1;
    // The frame and the page are plain pointers because wxWidgets owns them: the page is a child
    // of the frame and is deleted with it in TearDown.
    wxFrame* m_frame = nullptr;
    ParamConfigPage* m_page = nullptr;
};

TEST_F(ConfigPage, PositionSixShowsTheNcPageWithTheStoredValuesOfTheMachinesKeys)
{
    EXPECT_EQ(m_page->DocModified(), 0);
    EXPECT_EQ(m_page->GetCurNodeType(), EXPLIB_NODE_NONE);
    const NCConfigTypeListPtr types = MacItemLoader::LoadMacNCConfigType(Mac(), m_sampleMac);
    ASSERT_FALSE(types->empty());
    // The value is changed and saved before the page is displayed, so the grid can only show it by
    // reading the database.
    NcGenerationRulePtr stored = ConfigItemLoader::LoadNcGenerationRule(Exp(), kPageThick, types);
    stored->GetNCConfigVal()->at(0)->SetNCConfigVal("9", 0);
    ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(Exp(), stored, 1));

    m_page->DisplayPage(kPageThick, 6);
    EXPECT_EQ(m_page->GetCurNodeType(), 43);
    EXPECT_EQ(m_page->GetIconList()->GetItemCount(), 8);
    EXPECT_EQ(m_page->GetIconList()->GetItemText(6), "NC Config");
    EXPECT_EQ(m_page->GetIconList()->GetSelection(), 6);
    auto* nc = m_page->GetRulePageAs<NcGenerationRulePage>(6);
    ASSERT_TRUE(nc);
    EXPECT_TRUE(nc->IsShown());
    // The rule pages share one place, so the page of another kind must be hidden while this one is
    // shown.
    EXPECT_FALSE(m_page->GetRulePage(0)->IsShown());
    // The frame control marks that place, and the shown rule page has to fill exactly its
    // rectangle.
    EXPECT_EQ(nc->GetRect(), m_page->GetDlgItem(ParamConfigPage::FrameID)->GetRect());
    ASSERT_EQ(nc->GetGrid()->GetItemCount(), static_cast<int>(types->size()));
    EXPECT_EQ(nc->GetGrid()->GetItemText(0, 1).utf8_string(), types->at(0)->GetNCConfigName());
    // Column 1 of the grid holds the name of the type and column 2 the stored value, here for the
    // first type.
    EXPECT_EQ(nc->GetGrid()->GetItemText(0, 2).utf8_string(), stored->GetNCConfigVal()->at(0)->GetStrValue(1));
    EXPECT_EQ(m_page->DocModified(), 0);

    // The tool page gets the machine's condition types with its rule (a configuration without
    // a stored tool rule gets the default rule, modified, so that it is stored).
    m_page->DisplayPage(kPageThick, 0);
    EXPECT_EQ(m_page->GetCurNodeType(), 44);
    auto* tool = m_page->GetRulePageAs<ToolAssignmentRulePage>(0);
    ASSERT_TRUE(tool->GetToolAssignConfigItem());
    EXPECT_EQ(tool->GetToolAssignConfigItem()->GetParentID(), kPageThick);
}

TEST_F(ConfigPage, LeavingAnEditedPageAsksAndYesStoresStampsAndLogs)
{
    m_page->DisplayPage(kPageThick, 1);
    // The order of the answers matters. After No there is no lead row, the date is still 200 and
    // the log has no line, then Yes makes all three change. With Yes first, the stored row would
    // still be there in the round for No and its check would fail.
    for (int answer : {IDNO, IDYES}) {
        Lead()->SetModified(1);
        EXPECT_EQ(m_page->DocModified(), 1);
        ScopedMessageBoxAnswers answers({answer});
        Pick(2);
        EXPECT_EQ(answers.AnsweredTexts(), (Texts{kLeadQuestion}));
        EXPECT_EQ(m_page->GetCurNodeType(), 36);
        EXPECT_EQ(Rows("expLib_geomLeadInOut") > 0, answer == IDYES) << answer;
        EXPECT_EQ(ModifyDate(kPageItem) > 200, answer == IDYES) << answer;
        EXPECT_EQ(SaveLines().size(), answer == IDYES ? 1u : 0u) << answer;
        // Goes back to the lead page for the next round, where Lead() returns the rule as it was
        // just read again.
        Pick(1);
    }
    const LogMessagePtr line = SaveLines().at(0);
    EXPECT_EQ(line->GetMsgLevel(), LOG_MSG_INFO);
    EXPECT_EQ(line->GetMsgContent(), "Changes in Lead in/out page have been saved.");

    // The tool page logs a text of its own.
    m_page->DisplayPage(kPageThick, 0);
    m_page->GetRulePageAs<ToolAssignmentRulePage>(0)->GetToolAssignConfigItem()->SetModified(1);
    // This list starts after the DisplayPage above, which left the lead page with an unmodified
    // rule and so has no question to answer.
    ScopedMessageBoxAnswers answers({IDYES});
    Pick(3);
    EXPECT_EQ(answers.AnsweredTexts(), (Texts{"Do you want to save the changes for the tool assignment config?"}));
    EXPECT_EQ(SaveLines().back()->GetMsgContent(), "Changes in Tool Assignment page have been saved.");
}

TEST_F(ConfigPage, SaveModificationStoresWithoutAskingOnlyWhatIsModified)
{
    m_page->DisplayPage(kPageThin, 7);
    {
        ScopedMessageBoxAnswers answers({IDYES});
        EXPECT_EQ(m_page->SaveModification(0), 0);
        EXPECT_EQ(m_page->SaveModification(1), 0);
        // The answer prepared above is still waiting, which proves that neither call asked
        // anything. Both calls return 0 because there was nothing to store.
        EXPECT_EQ(answers.Pending(), 1u);
    }
    // Showing the page has not written a row either, so the value read back below can only come
    // from the SaveModification that follows.
    EXPECT_EQ(Rows("expLib_nestParamInfo"), 0);
    Nest()->SetPartDis(7.5);
    Nest()->SetModified(1);
    // With an empty list there is no answer for a question, so this call has to store without one.
    ScopedMessageBoxAnswers none({});
    EXPECT_EQ(m_page->SaveModification(0), 1);
    // 7.5 has an exact binary form, so the value read back can be compared for equality. The same
    // goes for the 3.25, 9.0 and 4.5 used in the other tests.
    EXPECT_EQ(ConfigItemLoader::LoadNestingRule(Exp(), kPageThin)->GetPartDis(), 7.5);
    EXPECT_EQ(m_page->DocModified(), 0);
    EXPECT_GT(ModifyDate(kPageItem), 200);
    EXPECT_TRUE(SaveLines().empty()); // only CheckModification logs
}

TEST_F(ConfigPage, AnotherConfigurationIsShownAfterTheEditsWereStoredUnderTheirOwn)
{
    m_page->DisplayPage(kPageThick, 7);
    Nest()->SetPartDis(3.25);
    Nest()->SetModified(1);
    {
        ScopedMessageBoxAnswers answers({IDYES});
        // The question comes while the page still holds the rule of kPageThick. The edit must be
        // stored before the page turns to kPageThin, otherwise 3.25 would end up under the wrong
        // configuration.
        m_page->DisplayPage(kPageThin, 7);
        EXPECT_EQ(answers.AnsweredTexts(), (Texts{kNestQuestion}));
    }
    EXPECT_EQ(ConfigItemLoader::LoadNestingRule(Exp(), kPageThick)->GetPartDis(), 3.25);
    EXPECT_NE(ConfigItemLoader::LoadNestingRule(Exp(), kPageThin)->GetPartDis(), 3.25);
    EXPECT_EQ(Nest()->GetParentID(), kPageThin);

    // 15470 with the position shown: the question, then the rule read again.
    const NestingRulePtr before = Nest();
    // The old rule is edited through a pointer the test keeps, so that the checks below can tell a
    // newly read object from the same one with its values put back.
    before->SetPartDis(9.0);
    before->SetModified(1);
    {
        ScopedMessageBoxAnswers answers({IDNO});
        Send15470(7);
        EXPECT_EQ(answers.AnsweredTexts(), (Texts{kNestQuestion}));
    }
    EXPECT_NE(Nest(), before);
    EXPECT_EQ(Nest()->IsModified(), 0);
    EXPECT_NE(Nest()->GetPartDis(), 9.0);

    // A position past the list keeps the kind and reloads it.
    const NestingRulePtr again = Nest();
    // The last position is 7. With 9 the page stays at node type 52, the type of position 7, but
    // still reads the rule again, as the new object shows.
    Send15470(9);
    EXPECT_EQ(m_page->GetCurNodeType(), 52);
    EXPECT_NE(Nest(), again);
    Send15470(4);
    EXPECT_EQ(m_page->GetCurNodeType(), 34);
}

TEST_F(ConfigPage, AFailedStoreSaysSoAndKeepsTheEdits)
{
    m_page->DisplayPage(kPageThick, 7);
    Nest()->SetModified(1);
    // The trigger refuses the stamp of the item row, which belongs to the store. The rule table
    // has to stay empty and the date at 200 afterwards: the rule and the stamp are stored together
    // or not at all.
    Exec("create trigger refuse before update on expLib_expLibItem begin select raise(abort, 'refused'); end;");
    // Yes answers the question and OK closes the message about the failure, in that order.
    ScopedMessageBoxAnswers answers({IDYES, IDOK});
    m_page->CheckModification();
    EXPECT_EQ(answers.AnsweredTexts(), (Texts{kNestQuestion, "The changes to the configuration Thick could not be saved."}));
    EXPECT_TRUE(m_page->LastStoreFailed());
    // The flag stays raised, so the edits are still in the page and leaving it would ask again.
    EXPECT_EQ(m_page->DocModified(), 1);
    EXPECT_EQ(Rows("expLib_nestParamInfo"), 0);
    EXPECT_EQ(ModifyDate(kPageItem), 200);
    EXPECT_TRUE(SaveLines().empty());
}

TEST_F(ConfigPage, RecordingAPickRecordsTheListCheckAndThePosition)
{
    RecordingHub hub;
    m_page->DisplayPage(kPageThick, 7);
    // Drops whatever showing the page may have recorded, so that the two events counted below
    // belong to the pick alone.
    hub.Clear();
    Pick(5);
    const auto& events = hub.Events();
    ASSERT_EQ(events.size(), 2u);
    // The check that the list can be reached is recorded before the click on it, so a replay meets
    // them in that order.
    const auto* verify = dynamic_cast<const VerifyControlOnDialogEvent*>(events[0].get());
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->GetDialogTemplateID(), 541);
    EXPECT_EQ(verify->GetControlID(), 1143);
    EXPECT_EQ(verify->GetComment(), "验证[参数配置]对话框上的表格控件是否可被鼠标点到");
    const auto* click = dynamic_cast<const ClickConfigItemButtonOnParamConfigPageEvent*>(events[1].get());
    ASSERT_TRUE(click);
    EXPECT_EQ(click->GetConfigItemButtonIndex(), 5);
    EXPECT_EQ(click->GetComment(), "通过点选来选中[参数配置]对话框上的某一项");
}

// Each rule kind shows whole with its whole label in English and in German (whose labels are
// the longest) at the page's widths beside the program's tree on screens of 1024 and 1600
// pixels and narrower still: the cells go on in more rows, lie inside the bar and apart, the
// rule page stands below them, and a real click on each opens its page.
TEST_F(ConfigPage, EveryRuleKindShowsWholeWithItsLabelAndARealClickOpensIt)
{
    Input input;
    // English has to come first: the translation loaded for the second round stays in the shared
    // instance until it is deleted at the end.
    for (const LANG_TYPE lang : {LANG_ENGLISH, LANG_GERMAN}) {
        SCOPED_TRACE(lang == LANG_GERMAN ? "German" : "English");
        if (lang == LANG_GERMAN)
            MultiLanguageMgr::GetInstance()->LoadTranslationData(
                (m_install.Root() / "Resource" / "TranslationLib.xlsx").string(), LANG_GERMAN);
        // Displayed after the translation is loaded, so the labels of the bar are those of the
        // language being tested. It also makes the tool page the starting point for the clicks
        // below.
        m_page->DisplayPage(kPageThick, 0);
        RuleKindBar* bar = m_page->GetIconList();
        ASSERT_EQ(bar->GetItemCount(), ParamConfigPage::PageCount);
        if (lang == LANG_GERMAN) {
            EXPECT_NE(bar->GetItemText(7), "Nest Param") << "the workbook is read";
        }
        for (const int width : {1330, 760, 420}) {
            SCOPED_TRACE(testing::Message() << "page " << width << " wide");
            m_frame->SetClientSize(width, 760);
            m_page->SetSize(width, 760);
            // Lets the size events and the layout that follows them run out before anything is
            // measured.
            DrainEvents(std::chrono::milliseconds(50));
            // The cells are measured in the bar's own client area, while the rectangle of the bar
            // is in the coordinates of the page, hence two separate checks.
            const wxRect inside(wxPoint(0, 0), bar->GetClientSize());
            const wxRect onPage = bar->GetRect();
            EXPECT_TRUE(wxRect(wxPoint(0, 0), m_page->GetClientSize()).Contains(onPage)) << "the bar inside the page";
            EXPECT_GE(m_page->GetDlgItem(ParamConfigPage::FrameID)->GetRect().y, onPage.GetBottom())
                << "the rule page below the bar";
            wxClientDC dc(bar);
            // A new device context does not have the font of the bar, and without it the measured
            // widths would not be those of the drawn labels.
            dc.SetFont(bar->GetFont());
            for (int i = 0; i < bar->GetItemCount(); ++i) {
                SCOPED_TRACE(bar->GetItemText(i).utf8_string());
                const wxRect cell = bar->GetItemRect(i);
                EXPECT_TRUE(inside.Contains(cell)) << "the cell shows whole";
                // Comparing each cell with the ones before it covers every pair once, 28 pairs for
                // the 8 cells.
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(cell.Intersects(bar->GetItemRect(j))) << "apart from " << j;
                const std::vector<wxString> lines = bar->GetItemLines(i);
                ASSERT_FALSE(lines.empty());
                ASSERT_LE(lines.size(), 2u);
                wxString joined;
                for (const wxString& line : lines) {
                    // Beside the 32-pixel picture and the cell's margins.
                    EXPECT_LE(dc.GetTextExtent(line).x + bar->FromDIP(46), cell.width) << line.utf8_string();
                    // Puts the label together again from its lines. A break after a slash or a
                    // hyphen took no character away, so "in/" and "out" give "in/out", while a
                    // break between words replaced a space, so "Nest" and "Param" need it back.
                    joined += joined.empty() || joined.EndsWith("/") || joined.EndsWith("-") ? line : " " + line;
                }
                EXPECT_EQ(joined, bar->GetItemText(i)) << "the whole label";
            }
            if (width == 1330 && lang == LANG_ENGLISH)
                EXPECT_EQ(bar->RowsAt(bar->GetClientSize().x), 1) << "one row where there is room";
            // With 8 cells in two even rows, positions 4 to 7 share the second row. If seven stood
            // over one, position 4 would still be in the first row and its y would differ from
            // that of position 7.
            if (bar->RowsAt(bar->GetClientSize().x) == 2)
                EXPECT_EQ(bar->GetItemRect(4).y, bar->GetItemRect(7).y) << "four a row, not seven over one";
        }
        // At the narrowest width every kind is one click away.
        // The configuration has no tool rule stored: the one read for it is new, and leaving
        // its page asks whether to keep it (No).
        ScopedMessageBoxAnswers answers({IDNO, IDNO, IDNO});
        // Runs downwards because the tool page at position 0 is the one shown at the start. The
        // first click goes to 7 and the last to 0, so each click really changes the page; running
        // upwards, the first would hit the kind already shown.
        for (int i = ParamConfigPage::PageCount - 1; i >= 0; --i) {
            const wxRect cell = bar->GetItemRect(i);
            input.ClickAt(bar, wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
            EXPECT_EQ(bar->GetSelection(), i);
            EXPECT_EQ(m_page->GetCurNodeType(), ParamConfigPage::PageNodeType[i]);
            EXPECT_TRUE(m_page->GetRulePage(i)->IsShown());
        }
        // And the keys move the pick.
        input.Key(WXK_END);
        EXPECT_EQ(m_page->GetCurNodeType(), EXPLIB_NODE_NESTING);
        input.Key(WXK_LEFT);
        EXPECT_EQ(m_page->GetCurNodeType(), EXPLIB_NODE_NC);
    }
    // Removes the German translation, so that later tests find the English texts they compare
    // with.
    MultiLanguageMgr::DeleteInstance();
}

TEST_F(ConfigPage, TheDialogStoresOnOkAndAsksOnCancel)
{
    ParamConfigDlg dialog(m_frame);
    dialog.Init(kPageThin, 7);
    // The function passed to RunModal works on the dialog while it is open. Control 1 is OK and
    // control 2 is Cancel, here and in the other dialogs.
    EXPECT_EQ(RunModal(dialog, [&] {
                  ParamConfigPage* page = dialog.GetPage();
                  EXPECT_EQ(page->GetCurNodeType(), 52);
                  EXPECT_TRUE(page->IsShown());
                  page->GetRulePageAs<NestingRulePage>(7)->GetNestConfigItem()->SetModified(1);
                  // OK counts as consent, so the store must come without a question, for which
                  // there is no answer here.
                  ScopedMessageBoxAnswers none({});
                  Click(&dialog, 1);
              }),
              wxID_OK);
    EXPECT_EQ(Rows("expLib_nestParamInfo"), 1);

    ParamConfigDlg cancelled(m_frame);
    cancelled.Init(kPageThin, 7);
    ScopedMessageBoxAnswers answers({IDNO});
    EXPECT_EQ(RunModal(cancelled, [&] {
                  cancelled.GetPage()->GetRulePageAs<NestingRulePage>(7)->GetNestConfigItem()->SetPartDis(4.5);
                  cancelled.GetPage()->GetRulePageAs<NestingRulePage>(7)->GetNestConfigItem()->SetModified(1);
                  Click(&cancelled, 2);
              }),
              wxID_CANCEL);
    EXPECT_EQ(answers.AnsweredTexts(), (Texts{kNestQuestion}));
    // After No the stored rule is still the one from the first dialog, without the 4.5 typed into
    // the second.
    EXPECT_NE(ConfigItemLoader::LoadNestingRule(Exp(), kPageThin)->GetPartDis(), 4.5);
}

TEST_F(ConfigPage, TheNameDialogStartsWithNewConfigurationAndRefusesABlankName)
{
    ParamConfigNameDlg cancelled(m_frame);
    RunModal(cancelled, [&] {
        EXPECT_EQ(Control<wxTextCtrl>(&cancelled, 1321)->GetValue(), "New Configuration");
        Control<wxTextCtrl>(&cancelled, 1321)->SetValue("Other");
        Click(&cancelled, 2);
    });
    // The name is taken over from the text field on OK, so the "Other" typed before Cancel is not
    // in the result.
    EXPECT_EQ(cancelled.GetConfigName(), "New Configuration");

    ParamConfigNameDlg dialog(m_frame);
    dialog.InitName("Thick");
    EXPECT_EQ(RunModal(dialog, [&] {
                  auto* edit = Control<wxTextCtrl>(&dialog, 1321);
                  EXPECT_EQ(edit->GetValue(), "Thick");
                  // Three blanks count as no name. OK is disabled and the click on it leaves the
                  // dialog open, until a text with visible characters enables it again.
                  edit->SetValue("   ");
                  EXPECT_FALSE(dialog.GetDlgItem(1)->IsEnabled());
                  Click(&dialog, 1);
                  EXPECT_TRUE(dialog.IsModal());
                  edit->SetValue("Thick 2");
                  EXPECT_TRUE(dialog.GetDlgItem(1)->IsEnabled());
                  Click(&dialog, 1);
              }),
              wxID_OK);
    EXPECT_EQ(dialog.GetConfigName(), "Thick 2");
}

TEST_F(ConfigPage, TheItemPageTakesOnlyChangedTexts)
{
    ExpertLibItemPtr item(new ExpertLibItem);
    item->SetName("Sample item");
    item->SetComment("notes");
    item->SetMacItem(MachineItemPtr(new MachineItem("Cutter", "fast")));
    // Clears whatever the setters above did to the flag, so that a raised flag further down comes
    // from the page.
    item->SetModified(0);
    auto* page = new ExpLibItemInfoPage(m_frame);
    page->InitDialog();
    page->DisplayExpLibItem(item);
    auto text = [&](int id) { return Control<wxTextCtrl>(page, id)->GetValue().utf8_string(); };
    EXPECT_EQ(text(1097), "Cutter");
    EXPECT_EQ(text(1046), "fast");
    EXPECT_EQ(text(1054), DateHelper::GetStrFromTimeStamp(item->GetCreateTime()));
    EXPECT_FALSE(Control<wxTextCtrl>(page, 1053)->IsEditable());
    // ChangeValue sets the text without sending a text event, unlike SetValue. The page therefore
    // learns of the new text from the focus event alone, which is sent by hand because no real
    // focus moves here.
    auto typeAndLeave = [&](int id, const char* typed) {
        auto* edit = Control<wxTextCtrl>(page, id);
        edit->ChangeValue(typed);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, id);
        leave.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(leave);
    };
    // The same text as in the item is no change and must not raise the flag.
    typeAndLeave(1049, "notes");
    EXPECT_EQ(item->IsModified(), 0);
    typeAndLeave(1098, "Renamed");
    EXPECT_EQ(item->GetName(), "Renamed");
    EXPECT_EQ(item->IsModified(), 1);
    // Typing the first name again is a change from "Renamed", and the flag stays raised: the page
    // compares with the present text of the item, not with the one it was first shown with.
    typeAndLeave(1098, "Sample item");
    EXPECT_EQ(item->IsModified(), 1);

    item->SetModifyTime(1700000000);
    page->UpdateModifyDate();
    EXPECT_EQ(text(1053), DateHelper::GetStrFromTimeStamp(1700000000));
}

TEST_F(ConfigPage, TheMachineDialogOffersVisibleMachinesAndRefusesThoseWithAnItem)
{
    // The two rows differ in their last value, 0 for the hidden machine and 1 for the visible one.
    Mac()->ExecuteModify("insert into macLib_macItem values (555, 'Hidden one', '', 0, 0, 0, 0);", 0);
    Mac()->ExecuteModify("insert into macLib_macItem values (556, 'Fresh one', '', 0, 0, 0, 1);", 0);
    // Read after the two inserts, so that the number of machines offered includes the fresh one.
    std::vector<DataProperty> offered;
    MacItemLoader::GetMacItemPropList(Mac(), offered, 1, 1);
    MacSelectDlg dialog(m_frame);
    EXPECT_EQ(dialog.GetSelectedMac(), -1);
    ScopedMessageBoxAnswers answers({IDOK, IDOK});
    EXPECT_EQ(RunModal(dialog, [&] {
                  MulColComboBox* list = dialog.GetMachineList();
                  ASSERT_EQ(list->GetCount(), offered.size());
                  int sample = -1, fresh = -1;
                  for (unsigned i = 0; i < list->GetCount(); ++i) {
                      EXPECT_NE(list->GetString(i), "Hidden one");
                      // Each entry carries the id of its machine, so both machines are found by id
                      // and the test does not depend on the order of the list.
                      const auto id = static_cast<int64_t>(list->GetItemData(static_cast<int>(i)));
                      if (id == m_sampleMac)
                          sample = static_cast<int>(i);
                      if (id == 556)
                          fresh = static_cast<int>(i);
                  }
                  ASSERT_GE(sample, 0);
                  ASSERT_GE(fresh, 0);
                  // Red marks a machine that already has an item. SetUp made one for m_sampleMac,
                  // while the fresh machine has none and may have no entry data at all, hence the
                  // null check below.
                  EXPECT_EQ(list->FindItemData(sample)->color, RGB(255, 0, 0));
                  EXPECT_FALSE(list->FindItemData(fresh) && list->FindItemData(fresh)->color == RGB(255, 0, 0));

                  Click(&dialog, 1); // nothing chosen
                  list->SetSelection(sample);
                  // The second refusal. The first click had no selection, this one has a machine
                  // with an item, and after both the dialog is open and the selected machine still
                  // -1. The third click closes it with 556.
                  Click(&dialog, 1);
                  EXPECT_TRUE(dialog.IsModal());
                  EXPECT_EQ(dialog.GetSelectedMac(), -1);
                  list->SetSelection(fresh);
                  Click(&dialog, 1);
              }),
              wxID_OK);
    EXPECT_EQ(answers.AnsweredTexts(),
              (Texts{"Please select a machine.", "The Machine have generated the corresponding Expert Library Item."}));
    EXPECT_EQ(dialog.GetSelectedMac(), 556);

    // The reserved machine is never offered.
    const int64_t reserved = MacItemLoader::GetReserverdMacItem(Mac());
    for (const DataProperty& row : offered)
        EXPECT_NE(row.GetItem(0).GetValue().ToInt64(), reserved);
}

TEST_F(ConfigPage, WithoutMachinesOkAsksForOne)
{
    // Hides every machine, so the list is empty and OK has nothing it could accept. The dialog
    // stays open and the result stays at -1.
    Mac()->ExecuteModify("update macLib_macItem set isVisible = 0;", 0);
    MacSelectDlg dialog(m_frame);
    ScopedMessageBoxAnswers answers({IDOK});
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetMachineList()->GetCount(), 0u);
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal());
    });
    EXPECT_EQ(answers.AnsweredTexts(), (Texts{"Please select a machine."}));
    EXPECT_EQ(dialog.GetSelectedMac(), -1);
}

} // namespace
} // namespace Quorvant
