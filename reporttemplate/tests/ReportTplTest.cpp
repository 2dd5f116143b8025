// Templates and pages: type names and legal page types, modified flags, tables on a page,
// pages shared between templates, and the empty page built from the design configuration.
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/ReportTplList.h"
#include "reporttemplate/model/ReportTplMgr.h"
#include "reporttemplate/model/StaticTplEntity.h"

#include "basedata/testing/FakeTranslator.h"
#include "reportconfig/TplDesignConfigLoader.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Quorvant;

// Exercises the template model through its public calls: lookups by type, then objects linked by
// hand, and at the end pages built from a loaded configuration. Templates hold a page list and
// pages hold their entity and group lists through shared pointers, so one page can sit in two
// lists and one list can serve two templates. A new page already counts as modified, so flags are
// cleared before their effect is tested. Names and paper sizes come through static calls that
// depend on what is installed at that moment, which fixes the order of the steps around them.
TEST(ReportTpl, TypesNamesAndLegalPages)
{
    EXPECT_EQ(ReportTpl::GetAllTplType(), (std::vector<tagReportTplType>{REPORT_TPL_SHEET, REPORT_TPL_TASK, REPORT_TPL_LABEL}));
    EXPECT_EQ(ReportTplPage::GetAllPageType(), (std::vector<tagReportTplPageType>{TPL_PAGE_SHEET, TPL_PAGE_TASK, TPL_PAGE_LABEL}));
    EXPECT_EQ(ReportTpl::GetLegalPageType(REPORT_TPL_SHEET), (std::vector<tagReportTplPageType>{TPL_PAGE_SHEET}));
    // Order counts in these comparisons. A task template takes sheet pages as well as task pages,
    // while the other two accept only their own kind.
    EXPECT_EQ(ReportTpl::GetLegalPageType(REPORT_TPL_TASK), (std::vector<tagReportTplPageType>{TPL_PAGE_SHEET, TPL_PAGE_TASK}));
    EXPECT_EQ(ReportTpl::GetLegalPageType(REPORT_TPL_LABEL), (std::vector<tagReportTplPageType>{TPL_PAGE_LABEL}));
    // The cast makes a value that matches none of the three types. It gets an empty list, not some
    // default kind of page, and its name further down is an empty string.
    EXPECT_TRUE(ReportTpl::GetLegalPageType(static_cast<tagReportTplType>(3)).empty());
    EXPECT_EQ(ReportTpl().GetBusinessDataType(), BUSINESS_DATA_REPORT_TPL);
    EXPECT_EQ(ReportTpl().GetReportTplType(), REPORT_TPL_NONE);

    Testing::FakeTranslator translator({{17243, "Blechinfo"}, {17244, "Auftragsinfo"}, {17245, "Etiketteninfo"},
                                        {17233, "Blechseite"}, {17234, "Auftragsseite"}, {17235, "Etikettenseite"}});
    EXPECT_EQ(ReportTpl::GetReportTplTypeName(REPORT_TPL_TASK), "Auftragsinfo");
    EXPECT_EQ(ReportTplPage::GetTplPageTypeName(TPL_PAGE_LABEL), "Etikettenseite");
    EXPECT_EQ(ReportTpl::GetReportTplTypeName(static_cast<tagReportTplType>(3)), "");
    EXPECT_EQ(ReportTplPage::GetTplPageTypeName(TPL_PAGE_NONE), "");
    // The texts change after the first lookup. The same call gives "Auftragsinfo" before and "Job
    // info" after, so the names must not be cached.
    translator.Set(17244, "Job info");
    translator.Set(17235, "Label sheet");
    EXPECT_EQ(ReportTpl::GetReportTplTypeName(REPORT_TPL_TASK), "Job info") << "translated at each call";
    EXPECT_EQ(ReportTplPage::GetTplPageTypeName(TPL_PAGE_LABEL), "Label sheet");
}

TEST(ReportTpl, AnEditInsideAPageMarksThePageNotTheTemplate)
{
    ReportTplPagePtr page(new ReportTplPage);
    StaticTplEntityPtr text(new StaticTplEntity);
    page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    page->GetTplEntityList()->push_back(text);
    page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
    ReportTplPageListPtr pages(new ReportTplPageList);
    pages->push_back(page);
    ReportTpl tpl;
    tpl.SetReportTplPageList(pages);
    // The whole tree is cleared, because a page also answers for its entities and its group list.
    // One flag left set here would hide which later step marks the page.
    for (IData* d : std::initializer_list<IData*>{&tpl, pages.get(), page.get(), text.get(),
                                                  page->GetTplEntityList().get(), page->GetEntityGroupList().get()})
        d->SetModified(0);
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(tpl.IsModified());

    // The page looks down into its entities, but the template does not look into its pages. Code
    // that needs to know whether anything in a template changed has to ask the pages too.
    text->SetModified(1);
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(tpl.IsModified());
    text->SetModified(0);

    page->GetEntityGroupList()->SetModified(1);
    EXPECT_TRUE(page->IsModified()) << "the group list's own flag";
    page->GetEntityGroupList()->SetModified(0);

    // A list's flag counts for its owner only. It reaches the template above and leaves the page
    // inside the list unmarked.
    pages->SetModified(1);
    EXPECT_TRUE(tpl.IsModified()) << "the page list's own flag marks the template";
    EXPECT_FALSE(page->IsModified());
    EXPECT_TRUE(ReportTplPage().IsModified()) << "a new page is new";
}

TEST(ReportTpl, TablesOnAPageAndPagesSharedBetweenTemplates)
{
    ReportTplPagePtr page(new ReportTplPage);
    EXPECT_FALSE(page->IncludeGridEntity()) << "no entity list";
    page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    GridTplEntityPtr table(new GridTplEntity);
    page->GetTplEntityList()->push_back(ITplEntityPtr(new StaticTplEntity));
    page->GetTplEntityList()->push_back(table);
    EXPECT_TRUE(page->IncludeGridEntity());
    // The static text stays on the page, so the result turns on the kind of entity and not on
    // whether the list is empty.
    page->GetTplEntityList()->DeleteEntity(ITplEntityPtr(table));
    EXPECT_FALSE(page->IncludeGridEntity());

    ReportTplPagePtr other(new ReportTplPage);
    other->SetTplPageType(TPL_PAGE_TASK);
    page->SetTplPageType(TPL_PAGE_SHEET);
    ReportTplPageListPtr first(new ReportTplPageList);
    ReportTplPageListPtr second(new ReportTplPageList);
    first->push_back(page);
    first->push_back(other);
    second->push_back(page);
    // Removal by id affects this list alone: the second list still finds the page. The id -3
    // matches nothing and removes nothing, which leaves just the task page.
    first->DeleteReportTplPage(page->GetID());
    first->DeleteReportTplPage(-3);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(second->GetPageByID(page->GetID()), page);
    EXPECT_FALSE(first->GetPageByID(page->GetID()));
    EXPECT_EQ(first->GetPageByType(TPL_PAGE_TASK)->size(), 1u);
    // A type without pages gives an empty list, not a null pointer, whereas a failed lookup by id
    // gives null.
    EXPECT_TRUE(first->GetPageByType(TPL_PAGE_SHEET)->empty());

    ReportTplPtr a(new ReportTpl);
    ReportTplPtr b(new ReportTpl);
    ReportTplPtr c(new ReportTpl);
    a->SetReportTplType(REPORT_TPL_LABEL);
    b->SetReportTplType(REPORT_TPL_SHEET);
    c->SetReportTplType(REPORT_TPL_LABEL);
    ReportTplList templates;
    templates.push_back(a);
    templates.push_back(b);
    templates.push_back(c);
    // The result keeps the order of the source list: from a, b, c the sheet template b drops out
    // and a, c remain.
    const ReportTplListPtr labels = templates.GetTplByType(REPORT_TPL_LABEL);
    ASSERT_EQ(labels->size(), 2u);
    EXPECT_EQ(labels->at(0), a);
    EXPECT_EQ(labels->at(1), c);
    EXPECT_EQ(templates.GetTplByID(b->GetID()), b);
    templates.DeleteReportTpl(a->GetID());
    EXPECT_FALSE(templates.GetTplByID(a->GetID()));
    EXPECT_EQ(templates.size(), 2u);

    // A copy is the same template: id and page list shared; Clone stays empty.
    a->SetReportTplPageList(second);
    // Because the list is shared, a page added through the copy also appears in the source.
    ReportTpl copy(*a);
    EXPECT_EQ(copy.GetID(), a->GetID());
    EXPECT_EQ(copy.GetReportTplPageList(), second);
    EXPECT_FALSE(a->Clone());
    EXPECT_FALSE(page->Clone());
}

TEST(ReportTpl, AnEmptyPageTakesThePaperOfTheDesignConfiguration)
{
    Testing::TempDir dir;
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the loader reads it. Six different numbers make a mix-up between two attributes show.
    std::ofstream(dir / "UserOption.xml")
        << "<UserOption Version=\"1\"><TplTemplateParam PaperWidth=\"801\" PaperHeight=\"802\" LeftMargin=\"803\""
           " RightMargin=\"804\" TopMargin=\"805\" BottomMargin=\"806\"/></UserOption>";
    // Init hands back the configuration it replaces, which is kept so that it can be reinstated.
    const TplDesignConfigPtr previous =
        TplDesignConfig::Init(TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml"));
    const ReportTplPagePtr page = ReportTplMgr::BuildEmptyReportTpl();
    const ReportTplPagePtr second = ReportTplMgr::BuildEmptyReportTpl();
    // The old configuration returns before the checks, since a failing ASSERT leaves the test at
    // once and would skip it. It also shows that the pages hold their own numbers: 801 is still
    // there after the switch.
    TplDesignConfig::Init(previous);

    EXPECT_EQ(page->GetPaperWidth(), 801);
    EXPECT_EQ(page->GetPaperHeight(), 802);
    EXPECT_EQ(page->GetLeftMargin(), 803);
    EXPECT_EQ(page->GetRightMargin(), 804);
    EXPECT_EQ(page->GetTopMargin(), 805);
    EXPECT_EQ(page->GetBottomMargin(), 806);
    EXPECT_EQ(page->GetName(), "");
    EXPECT_EQ(page->GetTplPageType(), TPL_PAGE_NONE);
    ASSERT_TRUE(page->GetTplEntityList());
    ASSERT_TRUE(page->GetEntityGroupList());
    EXPECT_TRUE(page->GetTplEntityList()->empty());
    EXPECT_TRUE(page->GetEntityGroupList()->empty());
    EXPECT_NE(page->GetID(), second->GetID());
    // Separate lists keep an entity added to one new page from turning up on the other.
    EXPECT_NE(page->GetTplEntityList(), second->GetTplEntityList());
}
