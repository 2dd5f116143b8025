// The template page, default template, report template, page selection and new page dialogs
// without their windows, on the report library of a private installation: what they show,
// ask and store, in every display unit.
#include "reporttemplate/dialogs/DflTplDlgModel.h"
#include "reporttemplate/dialogs/NewTpPageDlgModel.h"
#include "reporttemplate/dialogs/ReportTplDlgModel.h"
#include "reporttemplate/dialogs/TplPageDlgModel.h"
#include "reporttemplate/dialogs/TplPageSelDlgModel.h"
#include "reporttemplate/dialogs/TplPageTracker.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "reporttemplate/storage/ReportTplWriter.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "reporttemplate/storage/TplPageWriter.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataClock.h"
#include "utility/DateHelper.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "options/QVOptionInfo.h"
#include "options/QVOptionLoader.h"
#include "reportconfig/TplDesignConfigLoader.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>

namespace Quorvant {
namespace {

// Drives each dialog model as its window would: rows are stored in the library, the model is
// opened on them, its fields and selections are changed, and a button method is called. The
// outcome is then read from the model's own state, from the message sink that stands in for
// message boxes, and from rows loaded afresh from the database. An answer to a question is queued
// in the sink before the call that asks it. The fixture replaces process-wide state such as the
// product path, the design configuration and the list of open pages, and its destructor puts that
// right for the next test.
constexpr int kYes = MessageSink::AnswerYes;
constexpr int kNo = MessageSink::AnswerNo;

class TplDialogs : public testing::Test {
protected:
    // Order matters here: the product path is set before the library path is asked for, so the
    // connection goes to the temporary installation. The unit helper is set to 96 pixels an inch,
    // which the expected inch and centimetre values below are worked out from.
    TplDialogs() : m_scope(m_sink), m_options(boost::make_shared<QVOptionInfo>())
    {
        m_sink->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(m_install.Root());
        UnitHelper::Init(96);
        m_conn = DataBaseMgr::ConnectDB(QvFileHelper::GetRptLibDBPath());
        // The tests count entries and address them by position, so both tables start empty
        // whatever the installation's library holds.
        m_conn->ExecuteModify("delete from report_reportTpl;", 0);
        m_conn->ExecuteModify("delete from report_reportTplPage;", 0);
        // Init hands back the configuration it replaces. It is kept so that the destructor can
        // restore it, since the configuration outlives a single test.
        m_previousConfig = TplDesignConfig::Init(TplDesignConfigPtr());
    }
    ~TplDialogs() override
    {
        TplDesignConfig::Init(m_previousConfig);
        // The tracker is a singleton, so a page left in it would still count as open in the next
        // test.
        for (const auto& page : m_opened)
            TplPageTracker::GetInstance()->RemoveItem(page);
        // The connection is closed in the destructor body, before the members go, so the database
        // file is no longer held by it when m_install is destroyed.
        m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    // A fatal assertion needs a function returning void, so this cannot stand in the constructor.
    // If it fails here, the test body is skipped.
    void SetUp() override { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }

    // Makes the given display unit current: 0 is pixels, 1 inches and 2 centimetres, as the
    // numbers in the page dialog test show. Call it before a model reads its fields.
    void UseUnit(int unit)
    {
        const auto file = m_install.Root() / "unit.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader reads it.
        std::ofstream(file) << "<UserOption Version=\"1\"><TplDisplayParam DisplayUnit=\"" << unit
                            << "\"/></UserOption>";
        TplDesignConfig::Init(TplDesignConfigLoader::LoadTplDesignConfig(file));
    }

    // Stores a page with equal margins and empty, non-null entity and group lists. Sizes are in
    // pixels whatever the display unit. The returned object carries the ID it was stored under,
    // which the tests use to load it again.
    ReportTplPagePtr StorePage(const std::string& name, tagReportTplPageType type, int width = 793)
    {
        ReportTplPagePtr page(new ReportTplPage);
        page->SetName(name);
        page->SetTplPageType(type);
        page->SetPaperWidth(width);
        page->SetPaperHeight(1122);
        page->SetLeftMargin(38);
        page->SetRightMargin(38);
        page->SetTopMargin(38);
        page->SetBottomMargin(38);
        page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
        page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 1));
        return page;
    }
    // The pages must have been stored by StorePage first, as the template lists pages that exist
    // in the library in their own right. Their order in the list is the order given.
    ReportTplPtr StoreTemplate(const std::string& name, tagReportTplType type,
                               std::initializer_list<ReportTplPagePtr> pages = {})
    {
        ReportTplPtr tpl(new ReportTpl);
        tpl->SetName(name);
        tpl->SetReportTplType(type);
        tpl->SetReportTplPageList(ReportTplPageListPtr(new ReportTplPageList));
        tpl->GetReportTplPageList()->insert(tpl->GetReportTplPageList()->end(), pages);
        EXPECT_TRUE(ReportTplWriter::CreateReportTpl(m_conn, tpl, 1));
        return tpl;
    }
    // Marks a page as open the way an editor would and notes its ID for the destructor. A test
    // that opens a page through the model has to add the ID to m_opened itself.
    void Opened(const ReportTplPagePtr& page)
    {
        TplPageTracker::GetInstance()->AddItem(page);
        m_opened.push_back(page->GetID());
    }
    // Questions and information boxes alike, in the order they came since the last Clear.
    // Comparing the whole list therefore also proves that no further box appeared.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest& m : m_sink->Messages())
            texts.push_back(m.text);
        return texts;
    }
    // Looks the expected text up in the string resources, so the tests check which message came
    // and not its wording. It works only after SetUp has loaded the module.
    std::string Text(int id) const
    {
        std::string text;
        ResourceModule::LoadString(id, text);
        return text;
    }

    // Members are built in this order and destroyed in reverse: m_sink has to precede m_scope,
    // which is constructed from it, and the installation outlasts everything that uses its files.
    Testing::TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scope;
    QVOptionInfoPtr m_options;
    boost::shared_ptr<DBConnect> m_conn;
    TplDesignConfigPtr m_previousConfig;
    std::vector<int64_t> m_opened;
};

TEST_F(TplDialogs, PageDialogAsksOnlyAboutRealChanges)
{
    for (int unit : {0, 1, 2}) {
        SCOPED_TRACE(unit);
        // The three passes share one database, so the pages of the previous unit are removed to
        // keep A at index 0 and B at index 1.
        m_conn->ExecuteModify("delete from report_reportTplPage;", 0);
        UseUnit(unit);
        const ReportTplPagePtr a = StorePage("A", TPL_PAGE_SHEET);
        StorePage("B", TPL_PAGE_TASK);
        TplPageDlgModel dlg(m_conn);
        dlg.Open();
        ASSERT_EQ(dlg.Entries().size(), 2u);
        ASSERT_EQ(dlg.Selection(), 0);
        EXPECT_EQ(dlg.GetFields().name, "A");
        EXPECT_EQ(dlg.GetFields().typeName, Text(17233));
        EXPECT_EQ(dlg.Digits(), unit == 0 ? 0 : 2);
        // The stored width is 793 pixels: 793 / 96 = 8.260 inches, shown as 8.26, and 793 / 96 *
        // 2.54 = 20.982 centimetres, shown as 20.98.
        EXPECT_DOUBLE_EQ(dlg.GetFields().values[0], unit == 0 ? 793 : unit == 1 ? 8.26 : 20.98);

        // The comment is no part of the page, and a change below one pixel is none.
        dlg.GetFields().comment = "a note";
        // A step of 0.001 is about 0.1 pixel in inches and 0.04 in centimetres, so the height
        // still converts to the same whole pixel. Pixels have no digits after the point, so that
        // unit is left out.
        if (unit != 0)
            dlg.GetFields().values[1] += 0.001;
        ASSERT_TRUE(dlg.SelectEntry(1));
        EXPECT_TRUE(m_sink->Messages().empty());

        // A real change is asked about when the selection moves; Yes stores it.
        dlg.GetFields().values[0] = unit == 0 ? 500 : unit == 1 ? 5.0 : 10.0;
        m_sink->QueueAnswer(kYes);
        ASSERT_TRUE(dlg.SelectEntry(0));
        EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17310), Text(17311)}));
        // 5 inches are 5 * 96 = 480 pixels; 10 centimetres are 10 / 2.54 * 96 = 377.95, rounded to
        // 378. The page read back is B, the one being left, not the newly selected A.
        const int stored = unit == 0 ? 500 : unit == 1 ? 480 : 378;
        EXPECT_EQ(TplPageLoader::LoadReportTplPage(m_conn, dlg.GetAllPages()->at(1)->GetID())->GetPaperWidth(),
                  stored);
        m_sink->Clear();

        // Apply stores, renames the entry; unchanged, it does nothing.
        dlg.GetFields().name = "A renamed";
        dlg.Apply();
        EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17311)}));
        EXPECT_EQ(dlg.Entries()[0].name, "A renamed");
        EXPECT_EQ(TplPageLoader::LoadReportTplPage(m_conn, a->GetID())->GetName(), "A renamed");
        m_sink->Clear();
        // The first Apply has made the stored state the new basis for comparison, so this one
        // finds no difference and shows no box at all.
        dlg.Apply();
        EXPECT_TRUE(m_sink->Messages().empty());
        // No drops the edit.
        dlg.GetFields().name = "dropped";
        m_sink->QueueAnswer(kNo);
        dlg.SelectEntry(1);
        EXPECT_EQ(TplPageLoader::LoadReportTplPage(m_conn, a->GetID())->GetName(), "A renamed");
        m_sink->Clear();
    }
}

TEST_F(TplDialogs, OpenPagesCannotBeOpenedAgainChangedOrDeleted)
{
    const ReportTplPagePtr a = StorePage("Sheet one", TPL_PAGE_SHEET);
    const ReportTplPagePtr b = StorePage("Sheet two", TPL_PAGE_SHEET);
    TplPageDlgModel dlg(m_conn);
    dlg.Open();
    // The page is marked after Open, so the checks below prove that the model asks the tracker at
    // the time of each call and does not remember the state from loading.
    Opened(a);
    EXPECT_TRUE(dlg.HasCurrent());
    EXPECT_FALSE(dlg.CanEdit()) << "an open page is shown, not changed";
    EXPECT_FALSE(dlg.OpenPage());
    const std::string expected = "Template Page<Sheet one> has been opened, please close it and try again.";
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_EQ(m_sink->Messages()[0].text, expected);
    EXPECT_EQ(m_sink->Messages()[0].icon, MessageIcon::Information);
    m_sink->Clear();
    // No answer is queued: the refusal comes in place of the delete question, with the same text
    // as for opening.
    dlg.Delete();
    EXPECT_EQ(Texts(), (std::vector<std::string>{expected})) << "deleting an open page is refused";
    EXPECT_TRUE(TplPageLoader::LoadReportTplPage(m_conn, a->GetID()));
    m_sink->Clear();

    // Opening with pending edits asks first.
    ASSERT_TRUE(dlg.SelectEntry(1));
    EXPECT_TRUE(dlg.CanEdit());
    dlg.GetFields().name = "Sheet 2";
    m_sink->QueueAnswer(kYes);
    EXPECT_TRUE(dlg.OpenPage());
    // OpenPage has put the page into the tracker itself, as checked below, so only the ID is noted
    // here for the destructor.
    m_opened.push_back(b->GetID());
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17310), Text(17311)}));
    EXPECT_EQ(dlg.GetCurReportTplPageID(), b->GetID());
    EXPECT_TRUE(TplPageTracker::GetInstance()->IsItemOpened(b->GetID()));
    EXPECT_EQ(TplPageLoader::LoadReportTplPage(m_conn, b->GetID())->GetName(), "Sheet 2");
}

TEST_F(TplDialogs, DeletingTheOnlyPageLeavesNothingShownAndNoTemplateListsIt)
{
    const ReportTplPagePtr page = StorePage("Only", TPL_PAGE_LABEL);
    const ReportTplPtr tpl = StoreTemplate("Labels", REPORT_TPL_LABEL, {page});
    TplPageDlgModel dlg(m_conn);
    dlg.Open();
    m_sink->QueueAnswer(kNo);
    dlg.Delete();
    EXPECT_EQ(dlg.Entries().size(), 1u) << "No keeps it";
    m_sink->QueueAnswer(kYes);
    dlg.Delete();
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_EQ(dlg.Selection(), -1);
    EXPECT_FALSE(dlg.HasCurrent());
    EXPECT_FALSE(dlg.CanEdit());
    EXPECT_EQ(dlg.GetFields().name, "");
    EXPECT_EQ(dlg.GetFields().values[0], 0);
    // Deleting the page also takes it out of the template's page list; the template itself stays,
    // now with no pages.
    EXPECT_TRUE(ReportTplLoader::LoadReportTpl(m_conn, tpl->GetID())->GetReportTplPageList()->empty());
    m_sink->Clear();
    dlg.Delete();
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17312)}));

    // The filter shows the pages of a type.
    StorePage("S", TPL_PAGE_SHEET);
    StorePage("T", TPL_PAGE_TASK);
    // Open reads the library again, which is how the model learns of the pages stored behind its
    // back.
    dlg.Open();
    // One entry for all pages, marked by -1 as its type, and one for each of the three page types.
    // Index 2 is the task pages.
    ASSERT_EQ(dlg.FilterEntries().size(), 4u);
    EXPECT_EQ(dlg.FilterEntries()[0].second, -1);
    dlg.SelectFilter(2);
    ASSERT_EQ(dlg.Entries().size(), 1u);
    EXPECT_EQ(dlg.Entries()[0].name, "T");
}

TEST_F(TplDialogs, DefaultTemplatesArePreselectedAndStored)
{
    ScopedOptionInfo scope(m_options);
    const ReportTplPtr sheet1 = StoreTemplate("Sheet 1", REPORT_TPL_SHEET);
    const ReportTplPtr sheet2 = StoreTemplate("Sheet 2", REPORT_TPL_SHEET);
    const ReportTplPtr label = StoreTemplate("Label", REPORT_TPL_LABEL);
    m_options->GetImpExpConfig()->SetDftSheetRptTplID(sheet2->GetID());
    m_options->GetImpExpConfig()->SetDftTaskRptTplID(555);
    // The three kinds cover the three cases: a default that exists, a default with no template of
    // its kind to choose from, and a default whose template is missing although another of the
    // kind exists.
    m_options->GetImpExpConfig()->SetDftLabelTplID(777); // gone
    DflTplDlgModel dlg(m_conn);
    dlg.Open();
    EXPECT_EQ(dlg.Choices()[0].selection, 1);
    EXPECT_TRUE(dlg.Choices()[1].entries.empty());
    EXPECT_EQ(dlg.Choices()[2].selection, 0) << "a default that is gone preselects the first";
    const auto file = m_install.Root() / "Option" / "UserOption.xml";
    ASSERT_TRUE(dlg.Ok());
    // Read from the file and not from m_options, so the check covers what was really written.
    const QVOptionInfoPtr back = QVOptionLoader::LoadQVOption(file, 1);
    EXPECT_EQ(back->GetImpExpConfig()->GetDftSheetRptTplID(), sheet2->GetID());
    EXPECT_EQ(back->GetImpExpConfig()->GetDftTaskRptTplID(), 555) << "no template of the kind: kept";
    EXPECT_EQ(back->GetImpExpConfig()->GetDftLabelTplID(), label->GetID());

    // A file that cannot be written reports it and changes nothing.
    m_options->GetImpExpConfig()->SetDftLabelTplID(777);
    dlg.Open();
    EXPECT_FALSE(dlg.Ok(m_install.Root() / "no such folder" / "UserOption.xml"));
    EXPECT_EQ(m_options->GetImpExpConfig()->GetDftLabelTplID(), 777);
    ASSERT_FALSE(m_sink->Messages().empty());
    EXPECT_NE(m_sink->LastText().find("no such folder"), std::string::npos) << m_sink->LastText();
}

TEST_F(TplDialogs, TemplatesAreAddedComposedReorderedAndDeleted)
{
    // The clock takes milliseconds while stored times are in seconds, hence 1700000000 in the
    // check of the creation date.
    ScopedFrozenClock clock(1700000000000);
    const ReportTplPagePtr sheetPage = StorePage("Sheet page", TPL_PAGE_SHEET);
    const ReportTplPagePtr taskPage = StorePage("Task page", TPL_PAGE_TASK);
    ReportTplDlgModel dlg(m_conn);
    dlg.Open();
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_FALSE(dlg.HasCurrent());

    // From "All Report Template" the type is asked first; Cancel adds nothing.
    int asked = 0;
    // The comma expression counts the call and then returns false, which stands for Cancel. The
    // callback below at the sheet template sets the type and returns true.
    dlg.AddTpl([&](tagReportTplType&) { return ++asked, false; });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dlg.Entries().empty());
    dlg.AddTpl([](tagReportTplType& type) { return type = REPORT_TPL_SHEET, true; });
    ASSERT_EQ(dlg.Entries().size(), 1u);
    EXPECT_EQ(dlg.GetFields().name, Text(17240));
    // With the filter on "Task Info" the type is not asked, and the template is stored at once.
    dlg.SelectFilter(2);
    // The same cancelling callback is passed on purpose: if it were called, the count would rise
    // to 2 and no template would be added. One entry is listed because the filter hides the sheet
    // template.
    dlg.AddTpl([&](tagReportTplType&) { return ++asked, false; });
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(dlg.Entries().size(), 1u);
    const int64_t taskId = dlg.Entries()[0].id;
    EXPECT_EQ(ReportTplLoader::LoadReportTpl(m_conn, taskId)->GetReportTplType(), REPORT_TPL_TASK);
    EXPECT_EQ(dlg.GetFields().createDate, DateHelper::GetStrFromTimeStamp(1700000000));

    // A task template offers sheet and task pages; a page listed already is refused.
    std::vector<tagReportTplPageType> offered;
    // Builds a page chooser that notes the types it was offered and returns a fixed page. The page
    // is copied into the inner callback because the parameter of pick is gone by the time AddPage
    // calls it.
    auto pick = [&](const ReportTplPagePtr& page) {
        return [&, page](const std::vector<tagReportTplPageType>& types) {
            offered = types;
            return page;
        };
    };
    dlg.AddPage(pick(sheetPage));
    EXPECT_EQ(offered, (std::vector<tagReportTplPageType>{TPL_PAGE_SHEET, TPL_PAGE_TASK}));
    dlg.AddPage(pick(taskPage));
    dlg.AddPage(pick(taskPage));
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17317)}));
    m_sink->Clear();
    ASSERT_EQ(dlg.GetPages()->size(), 2u);

    // Reorder and apply; a second Apply has nothing to store.
    dlg.SelectRow(1);
    dlg.MoveUp();
    dlg.MoveUp(); // the first row stays
    EXPECT_EQ(dlg.RowSelection(), 0);
    // Renamed: the list has the new name before the saved box (an information box) comes.
    dlg.GetFields().name = "Orders";
    std::vector<std::string> shown;
    // A value the callback cannot produce here, so the 0 expected later also proves that it ran.
    size_t boxesBefore = 99;
    dlg.SetOnStored([&] {
        for (const auto& entry : dlg.Entries())
            shown.push_back(entry.name);
        boxesBefore = m_sink->Messages().size();
    });
    dlg.Apply();
    // The callback refers to locals declared after dlg, which are destroyed before it, so it is
    // removed once the order has been recorded.
    dlg.SetOnStored(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17321)}));
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_EQ(m_sink->Messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxesBefore, 0u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Orders"), shown.end());
    m_sink->Clear();
    auto names = [&](int64_t id) {
        std::string s;
        const ReportTplPtr tpl = ReportTplLoader::LoadReportTpl(m_conn, id);
        for (const ReportTplPagePtr& p : *tpl->GetReportTplPageList())
            s += p->GetName() + ";";
        return s;
    };
    EXPECT_EQ(names(taskId), "Task page;Sheet page;");
    // Unlike the page dialog, which stays silent, this one reports that there was nothing to
    // store.
    dlg.Apply();
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17324)}));
    m_sink->Clear();

    // A sheet template offers only sheet pages; Delete page keeps the page in the library.
    dlg.SelectFilter(0);
    ASSERT_EQ(dlg.Entries().size(), 2u);
    ASSERT_TRUE(dlg.SelectEntry(0));
    dlg.AddPage(pick(sheetPage));
    EXPECT_EQ(offered, (std::vector<tagReportTplPageType>{TPL_PAGE_SHEET}));
    dlg.SelectRow(0);
    m_sink->QueueAnswer(kYes);
    dlg.DelPage();
    EXPECT_TRUE(dlg.GetPages()->empty());
    m_sink->Clear();

    // A name edit, then another selection: asked, and No drops it.
    dlg.GetFields().name = "Renamed";
    m_sink->QueueAnswer(kNo);
    ASSERT_TRUE(dlg.SelectEntry(1));
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17320)}));
    EXPECT_EQ(ReportTplLoader::LoadReportTpl(m_conn, dlg.Entries()[0].id)->GetName(), Text(17240));
    m_sink->Clear();

    // Deleting every template leaves nothing shown; the pages stay in the library.
    for (int i = 0; i < 2; ++i) {
        m_sink->QueueAnswer(kYes);
        dlg.DelTpl();
    }
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_FALSE(dlg.HasCurrent());
    EXPECT_TRUE(ReportTplLoader::LoadAllReportTpl(m_conn, 0)->empty());
    EXPECT_EQ(TplPageLoader::LoadAllReportTplPage(m_conn, 0)->size(), 2u);
    m_sink->Clear();
    dlg.DelTpl();
    dlg.DelPage();
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17322), Text(17312)}));
}

TEST_F(TplDialogs, ATemplateWhosePageListCannotBeWrittenKeepsEverything)
{
    ScopedFrozenClock clock(1700000000000);
    const ReportTplPagePtr page = StorePage("P", TPL_PAGE_SHEET);
    const ReportTplPtr tpl = StoreTemplate("Original", REPORT_TPL_SHEET);
    // Passes statements on to the real connection but fails those starting with this prefix. The
    // failure thus comes in the middle of saving, when the page list is written, and the
    // template's own row must be left as it was too.
    const auto failing = Testing::FailingConnect::OnSqlPrefix(m_conn, "insert into report_tplPageList");
    ReportTplDlgModel dlg(failing);
    dlg.Open();
    dlg.GetFields().name = "Edited";
    dlg.AddPage([&](const std::vector<tagReportTplPageType>&) { return page; });
    // Five seconds later, so a modify time that slipped through would read 1700000005 and not the
    // original 1700000000.
    clock.Advance(5000);
    dlg.Apply();
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(QvFileHelper::GetRptLibDBPath().string()), std::string::npos)
        << m_sink->LastText();
    // Loaded over the plain connection, so this is the state of the database and not what the
    // dialog holds.
    const ReportTplPtr back = ReportTplLoader::LoadReportTpl(m_conn, tpl->GetID());
    EXPECT_EQ(back->GetName(), "Original");
    EXPECT_EQ(back->GetModifyTime(), 1700000000);
    EXPECT_TRUE(back->GetReportTplPageList()->empty());
    EXPECT_EQ(dlg.GetFields().name, "Edited") << "the edits stay in the dialog";
    EXPECT_EQ(dlg.GetPages()->size(), 1u);
}

TEST_F(TplDialogs, NewPagesAndPageSelection)
{
    UseUnit(1);
    NewTpPageDlgModel dlg;
    EXPECT_EQ(dlg.GetFields().name, "New Template Page");
    EXPECT_DOUBLE_EQ(dlg.GetFields().values[0], 8.26);
    EXPECT_EQ(dlg.Digits(), 2);
    EXPECT_EQ(dlg.TypeNames().size(), 3u);
    dlg.GetFields().typeIndex = 2;
    // Value 0 is the paper width and value 2 the left margin. Zero has to pass as a real margin
    // and not be taken for a missing entry.
    dlg.GetFields().values[2] = 0;
    const ReportTplPagePtr page = dlg.Ok();
    // The field shows 8.26 inches, and 8.26 * 96 = 792.96, so the conversion has to round; cutting
    // off would lose a pixel and give 792.
    EXPECT_EQ(page->GetPaperWidth(), 793);
    EXPECT_EQ(page->GetLeftMargin(), 0) << "zero is accepted";
    EXPECT_EQ(page->GetTplPageType(), TPL_PAGE_LABEL);
    ASSERT_TRUE(page->GetTplEntityList());
    EXPECT_TRUE(TplPageLoader::LoadAllReportTplPage(m_conn, 0)->empty()) << "nothing stored";

    StorePage("S1", TPL_PAGE_SHEET);
    StorePage("T1", TPL_PAGE_TASK);
    StorePage("S2", TPL_PAGE_SHEET);
    TplPageSelDlgModel sel(m_conn);
    // The order given here is the order of the type list: task pages come first and are shown on
    // opening, and index 1 switches to the sheet pages.
    sel.Init({TPL_PAGE_TASK, TPL_PAGE_SHEET});
    sel.Open();
    ASSERT_EQ(sel.Rows().size(), 1u);
    EXPECT_EQ(sel.Rows()[0]->GetName(), "T1");
    sel.SelectType(1);
    ASSERT_EQ(sel.Rows().size(), 2u);
    // Changing the type leaves no row selected, so Ok refuses with a message until a row has been
    // picked.
    EXPECT_FALSE(sel.Ok());
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(17312)}));
    sel.SelectRow(1);
    ASSERT_TRUE(sel.Ok());
    EXPECT_EQ(sel.GetSelTplPage()->GetName(), "S2");
}

} // namespace
} // namespace Quorvant
