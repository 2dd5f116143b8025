// The designer's window-free parts: the rulers' scale, the ribbon's commands, a view's undo
// and redo lists, the save of a page into a copy of the report library and its tab's title.
#include "templatedesign/designer/RulerScale.h"
#include "templatedesign/designer/TplDesignerCommands.h"
#include "templatedesign/designer/TplPageStore.h"
#include "templatedesign/designer/TplPageTitle.h"
#include "templatedesign/designer/TplViewHistory.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBRows.h"
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

TEST(RulerScale, UnitsGiveTheirSpacingAndDivisions)
{
    // The centimetre rows show the truncation: 96 / 2.54 is about 37.8 and becomes 37, while scale
    // 2 gives about 75.6 and 75, not twice 37. The last row comes to a tenth of a pixel (0.001 x
    // 100), which becomes 0 and is refused although unit 0 is known.
    struct Case {
        int unit;
        double scale;
        int ppi;
        bool drawn;
        int major;
        int divisions;
    } cases[] = {
        {0, 1.0, 96, true, 100, 10}, {1, 1.0, 96, true, 96, 8},  {1, 1.0, 120, true, 120, 8},
        {2, 1.0, 96, true, 37, 2},   {2, 2.0, 96, true, 75, 2},  {3, 1.0, 96, false, 0, 0},
        {-1, 1.0, 96, false, 0, 0},  {0, 0.001, 96, false, 0, 0},
    };
    for (const Case& k : cases) {
        int major = 0, divisions = 0;
        EXPECT_EQ(RulerScale::ScaleOf(k.unit, k.scale, k.ppi, major, divisions), k.drawn) << k.unit;
        // The outputs are compared only on success: in the 0.001 row ScaleOf has already set
        // divisions to 10 when it returns false.
        if (k.drawn) {
            EXPECT_EQ(major, k.major) << k.unit;
            EXPECT_EQ(divisions, k.divisions) << k.unit;
        }
    }
}

TEST(RulerScale, TicksOfThePixelAndCentimetreUnits)
{
    std::vector<RulerTick> expected;
    // The comparison depends on order, so each unit's minor ticks are listed before its major one,
    // as Ticks emits them. Units start at 0, 100 and 200, which makes 33 ticks, the last minor one
    // at 290, past the length of 250.
    for (int g = 0, k = 0; g < 250; g += 100, ++k) {
        for (int i = 0; i < 10; ++i)
            expected.push_back({g + 10 * i, false, 0});
        expected.push_back({g, true, k});
    }
    EXPECT_EQ(RulerScale::Ticks(0, 250, 100, 10), expected);

    // Half a unit is 18.5, so g = 37 gives 55.5 and thus 55, and g = 74 gives 92. That tick lies
    // beyond 80 because only the start of a unit is held against the length.
    const std::vector<RulerTick> cm = RulerScale::Ticks(0, 80, 37, 2);
    const std::vector<RulerTick> cmExpected{{0, false, 0}, {18, false, 0}, {0, true, 0},  {37, false, 0},
                                            {55, false, 0}, {37, true, 1},  {74, false, 0}, {92, false, 0},
                                            {74, true, 2}};
    EXPECT_EQ(cm, cmExpected);
    // With an offset the labels before the edge are left out, their minor ticks not.
    EXPECT_EQ(RulerScale::Ticks(150, 60, 100, 2),
              (std::vector<RulerTick>{{-150, false, 0}, {-100, false, 0}, {-50, false, 0}, {0, false, 0},
                                      {50, false, 0}, {100, false, 0}, {50, true, 2}}));
    // A major of 0 has to return at once, since the loop over g would not advance.
    EXPECT_TRUE(RulerScale::Ticks(0, 100, 0, 10).empty());
}

TEST(TplDesignerCommands, RibbonPanelsButtonsAndLargeImages)
{
    std::vector<std::pair<int, int>> order; // command, large image
    std::vector<int> panels;
    std::vector<int> separated;
    // Runs on across the panels without a reset: 4 + 10 + 7 + 3 buttons take the images 0 to 23.
    int image = 0;
    for (const TplRibbonPanel& panel : TplDesignerCommands::Panels()) {
        panels.push_back(panel.textId);
        for (const TplRibbonButton& button : panel.buttons) {
            order.push_back({button.command, image++});
            if (button.separatorBefore)
                separated.push_back(button.command);
        }
    }
    EXPECT_EQ(panels, (std::vector<int>{17140, 17151, 17170, 17180}));
    const std::vector<std::pair<int, int>> expected{
        {17440, 0},  {17441, 1},  {17442, 2},  {17443, 3},  {17459, 4},  {17452, 5},  {17453, 6},  {17454, 7},
        {17455, 8},  {17456, 9},  {17457, 10}, {17458, 11}, {17451, 12}, {17460, 13}, {17472, 14}, {17471, 15},
        {17473, 16}, {17474, 17}, {17475, 18}, {17476, 19}, {17470, 20}, {17480, 21}, {17481, 22}, {17482, 23}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(separated, (std::vector<int>{17442, 17475, 17470}));
    std::vector<int> quick;
    for (const TplRibbonButton& button : TplDesignerCommands::QuickAccessButtons())
        quick.push_back(button.command);
    EXPECT_EQ(quick, (std::vector<int>{17400, 17401, 17402}));

    // Plain numbers instead of the ENTITY_ constants, so that a changed constant fails the test
    // too.
    const std::vector<std::pair<int, int>> types{{17451, 10}, {17452, 2}, {17453, 3}, {17454, 4}, {17455, 5},
                                                 {17456, 7},  {17457, 8}, {17458, 9}, {17459, 1}, {17460, 11}};
    for (const auto& [command, type] : types)
        EXPECT_EQ(TplDesignerCommands::EntityTypeOf(command), type) << command;
    EXPECT_EQ(TplDesignerCommands::EntityTypeOf(17470), 0);
}

// A command that writes what it does to a shared log.
class LoggedCommand : public RptCmdBase {
public:
    LoggedCommand(ViewKey view, std::string name, std::vector<std::string>& log)
        : RptCmdBase(view, 17290), m_name(std::move(name)), m_log(log)
    {
    }
    void Do() override { m_log.push_back("do " + m_name); }
    void UnDo() override { m_log.push_back("undo " + m_name); }
    std::string GetCommandName() const override { return m_name; }

private:
    std::string m_name;
    // A reference to the fixture's log, which has to outlive the command.
    std::vector<std::string>& m_log;
};

// Two views over the one program-wide manager. The commands kept there write to this fixture's
// log, so TearDown clears the manager before the log is destroyed.
class ViewHistory : public testing::Test {
protected:
    void SetUp() override
    {
        // Starts from empty lists, whatever an earlier test left in the manager. The commands of
        // view 1 (a1 to a4) and view 2 (b1, b2) are interleaved. AddCommand does not run them: the
        // first log check below finds no "do" entry.
        manager.ClearAll();
        for (const char* name : {"a1", "b1", "a2", "a3", "b2", "a4"})
            manager.AddCommand(IRptCmdPtr(new LoggedCommand(name[0] == 'a' ? 1 : 2, name, log)));
    }
    void TearDown() override { manager.ClearAll(); }

    std::vector<std::string> Names(const RptCmdListPtr& list)
    {
        std::vector<std::string> names;
        for (const auto& cmd : *list)
            names.push_back(cmd->GetCommandName());
        return names;
    }

    RptCmdManager& manager = *RptCmdManager::GetInstance();
    std::vector<std::string> log;
    TplViewHistory a{1};
    TplViewHistory b{2};
};

TEST_F(ViewHistory, TheDropDownListsOnlyTheViewsCommandsAndUndoesTheChosenNumberNewestFirst)
{
    EXPECT_EQ(a.UpdateUndoList(), (std::vector<std::string>{"a4", "a3", "a2", "a1"}));
    EXPECT_EQ(b.UpdateUndoList(), (std::vector<std::string>{"b2", "b1"}));
    // Works on the four commands cached by UpdateUndoList above, from the back, so a1 stays. b2 is
    // left alone although it was added after a3.
    a.Undo(3);
    EXPECT_EQ(log, (std::vector<std::string>{"undo a4", "undo a3", "undo a2"}));
    EXPECT_EQ(Names(manager.GetUndoCommands()), (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(a.UpdateRedoList(), (std::vector<std::string>{"a2", "a3", "a4"}));

    // The plain button takes the newest of a freshly read list.
    log.clear();
    // Needs no update call first: the cache still dates from before Undo(3), and without the
    // refresh a4 would be undone a second time.
    a.Undo(-1);
    b.Undo(-1);
    EXPECT_EQ(log, (std::vector<std::string>{"undo a1", "undo b2"}));
    for (int count : {0, -2})
        a.Undo(count);
    EXPECT_EQ(log.size(), 2u) << "any other count undoes nothing";

    // Redo mirrors it.
    log.clear();
    // The redo cache was read before a1 was undone; without this call Redo(2) would start with a2.
    a.UpdateRedoList();
    a.Redo(2);
    EXPECT_EQ(log, (std::vector<std::string>{"do a1", "do a2"}));
    a.Redo(-1);
    EXPECT_EQ(log.back(), "do a3");
    EXPECT_EQ(Names(manager.GetRedoCommands()), (std::vector<std::string>{"a4", "b2"}));
    // The undo cache was last read by Undo(-1), when a1 was the view's only entry, so a count of 7
    // runs a single command even though a2 and a3 have been redone since.
    a.Undo(7);
    EXPECT_EQ(log.back(), "undo a1") << "a count beyond the cached list stops at its end";
}

class PageStore : public testing::Test {
protected:
    // The product path has to be set before the library's path is asked for, so that the
    // connection opens the temporary installation's library.
    PageStore()
    {
        QvFolderHelper::SetProductPath(install.Root());
        conn = DataBaseMgr::ConnectDB(QvFileHelper::GetRptLibDBPath());
    }
    // The connection is closed here while the installation still exists: members are destroyed
    // only after this body has run, install last, as it is declared first.
    ~PageStore() override
    {
        conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    int64_t Count(const std::string& sql)
    {
        int64_t n = 0;
        ForEachRow(conn, sql, [&](const DBFieldList& f, int) { n = f[0]->AsInt64(); });
        return n;
    }

    ReportTplPagePtr NewPage()
    {
        ReportTplPagePtr page(new ReportTplPage);
        page->SetName("Etikett");
        page->SetTplPageType(TPL_PAGE_NONE);
        page->SetPaperWidth(400);
        page->SetPaperHeight(300);
        page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
        page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
        for (int i = 0; i < 3; ++i) {
            ITplEntityPtr box(new BoxTplEntity);
            box->SetEntityRect({10 * i, 10, 10 * i + 5, 20});
            page->GetTplEntityList()->push_back(box);
        }
        EntityGroupPtr group(new EntityGroup);
        group->SetTplEntityList(TplEntityListPtr(new TplEntityList));
        // The group takes the same pointers as the page's list, not new boxes, so a saved page has
        // three entity rows, not five.
        group->GetTplEntityList()->assign(page->GetTplEntityList()->begin(), page->GetTplEntityList()->begin() + 2);
        page->GetEntityGroupList()->push_back(group);
        return page;
    }

    Testing::TempInstallation install;
    boost::shared_ptr<DBConnect> conn;
};

TEST_F(PageStore, ANewPageIsSavedOnceThenUnchangedAndAFailureKeepsTheStoredPage)
{
    const ReportTplPagePtr page = NewPage();
    // The page has its id before it is first stored, and saving again keeps it, so one id serves
    // all the queries below.
    const std::string id = std::to_string(page->GetID());
    ASSERT_EQ(TplPageStore::SaveTplPage(conn, page), TplPageStore::Result::Saved);
    EXPECT_EQ(page->IsModified(), 0);
    EXPECT_EQ(TplPageStore::SaveTplPage(conn, page), TplPageStore::Result::Unchanged);

    // The page in a template: a re-save leaves its membership alone and keeps one row each.
    conn->ExecuteModify("insert into report_reportTpl (id, name) values (77, 'T');", 0);
    conn->ExecuteModify("insert into report_tplPageList values (77, " + id + ", 0);", 0);
    // As the canvas's commands do: the entity list is marked changed.
    page->GetTplEntityList()->front()->MoveEntity(1, 1);
    // page->SetModified is not called: the Saved result below shows that the page reports a change
    // made among its entities.
    page->GetTplEntityList()->SetModified(1);
    ASSERT_EQ(TplPageStore::SaveTplPage(conn, page), TplPageStore::Result::Saved);
    EXPECT_EQ(Count("select count(*) from report_reportTplPage where id = " + id + ";"), 1);
    EXPECT_EQ(Count("select count(*) from report_tplEntity where tplPageID = " + id + ";"), 3);
    EXPECT_EQ(Count("select count(*) from report_entityGroup where tplPageID = " + id + ";"), 1);
    EXPECT_EQ(Count("select count(*) from report_tplPageList where tplPageID = " + id + ";"), 1);

    // The create fails: the stored page stays as it was, the page stays modified.
    page->GetTplEntityList()->push_back(ITplEntityPtr(new BoxTplEntity));
    page->GetTplEntityList()->SetModified(1);
    const auto failing = Testing::FailingConnect::AtStatement(conn, 3);
    EXPECT_EQ(TplPageStore::SaveTplPage(failing, page), TplPageStore::Result::Failed);
    // Confirms that the planned fault was reached and that Failed did not come from an earlier
    // exit.
    EXPECT_TRUE(failing->Failed());
    EXPECT_NE(page->IsModified(), 0);
    // Read back through the intact connection: memory holds four boxes and the library still
    // three, so the failed replacement left nothing behind.
    EXPECT_EQ(TplPageLoader::LoadReportTplPage(conn, page->GetID())->GetTplEntityList()->size(), 3u);
    EXPECT_EQ(Count("select count(*) from report_tplPageList where tplPageID = " + id + ";"), 1);
    // No SetModified is needed in between: had the failed save not left the page marked, this call
    // would return Unchanged.
    EXPECT_EQ(TplPageStore::SaveTplPage(conn, page), TplPageStore::Result::Saved) << "the next save goes through";
    EXPECT_EQ(Count("select count(*) from report_tplEntity where tplPageID = " + id + ";"), 4);
}


TEST_F(PageStore, ATabNamesTheTemplatesThatPrintThePageThenThePage)
{
    const ReportTplPagePtr page = NewPage();
    ASSERT_EQ(TplPageStore::SaveTplPage(conn, page), TplPageStore::Result::Saved);
    EXPECT_EQ(TplPageTitle::Of(conn, *page), "Etikett") << "in no template";
    const std::string id = std::to_string(page->GetID());
    conn->ExecuteModify("insert into report_reportTpl (id, name) values (81, 'Sheet report');", 0);
    conn->ExecuteModify("insert into report_reportTpl (id, name) values (82, 'Part labels');", 0);
    conn->ExecuteModify("insert into report_tplPageList values (81, " + id + ", 0);", 0);
    EXPECT_EQ(TplPageTitle::Of(conn, *page), "Sheet report - Etikett");
    conn->ExecuteModify("insert into report_tplPageList values (82, " + id + ", 1);", 0);
    // The templates are queried at each call, so a new membership row changes the title without
    // another save of the page.
    EXPECT_EQ(TplPageTitle::Of(conn, *page), "Sheet report / Part labels - Etikett");
    EXPECT_EQ(TplPageTitle::Of(nullptr, *page), "Etikett");
}

} // namespace
