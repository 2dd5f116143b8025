// Templates and pages in the report library: every kind back field by field, the raw rows,
// tables, groups and pictures, insertion order, re-saving, template page lists, and saves that
// fail part-way.
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "reporttemplate/storage/ReportLibSeed.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "reporttemplate/storage/ReportTplWriter.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "reporttemplate/storage/TplPageWriter.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataClock.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/DBTransaction.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace Quorvant {
namespace {

using Testing::FailingConnect;

// Each test gets a temporary installation with a report library in it, opened and emptied by the
// constructor and closed by the destructor. Tests write through the writers, read back through the
// loaders, and use the helpers below to look at the raw rows in between.
class ReportStorage : public testing::Test {
protected:
    ReportStorage()
    {
        // Set before GetRptLibDBPath is called, because the library path is resolved below the
        // product path.
        QvFolderHelper::SetProductPath(m_install.Root());
        m_conn = DataBaseMgr::ConnectDB(QvFileHelper::GetRptLibDBPath());
        // The seeded templates of the installation are tested on their own.
        m_conn->ExecuteModify("delete from report_reportTpl;", 0);
        m_conn->ExecuteModify("delete from report_tplPageList;", 0);
        // The tables of entities, picture data and groups are not named: their rows go with the
        // pages. ReSavingInTheCallersTransactionKeepsEachObjectOnce relies on that when it expects
        // counts of 0 at its end.
        m_conn->ExecuteModify("delete from report_reportTplPage;", 0);
    }
    ~ReportStorage() override
    {
        // The order matters: the connection closes before the manager is released, and the product
        // path is reset last so the next test starts without this installation. m_install is
        // declared before m_conn and so outlives it.
        m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    int64_t Count(const std::string& sql)
    {
        // Stays 0 when the query gives no row; with several rows the last one would win, so the
        // SQL should select a single count.
        int64_t n = 0;
        ForEachRow(m_conn, sql, [&](const DBFieldList& f, int) { n = f[0]->AsInt64(); });
        return n;
    }
    int64_t Rows(const char* table) { return Count(std::string("select count(*) from ") + table + ";"); }
    std::vector<int64_t> AllRows()
    {
        // The order of the tables is the order of the numbers in the expected vectors: {1, 0, 0,
        // 0, 0, 0} means one template is left and nothing else.
        std::vector<int64_t> n;
        for (const char* t : {"report_reportTpl", "report_tplPageList", "report_reportTplPage", "report_tplEntity",
                              "report_entityImgData", "report_entityGroup"})
            n.push_back(Rows(t));
        return n;
    }
    // The fields of the entity row of the id.
    DBFieldList EntityRow(int64_t id)
    {
        // Stays empty when no row has the id; indexing is valid only after a row was found.
        DBFieldList row;
        ForEachRow(m_conn, "select * from report_tplEntity where id = " + std::to_string(id) + ";",
                   [&](const DBFieldList& f, int) { row = f; });
        return row;
    }
    bool NoOrphans()
    {
        int problems = 0;
        // SQLite returns one row for each reference without a target, so no rows means the foreign
        // keys hold.
        ForEachRow(m_conn, "PRAGMA foreign_key_check;", [&](const DBFieldList&, int) { ++problems; });
        return problems == 0;
    }

    Testing::TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_conn;
};

ReportTplPagePtr NewPage(const std::string& name = "Page")
{
    ReportTplPagePtr page(new ReportTplPage);
    page->SetName(name);
    page->SetTplPageType(TPL_PAGE_SHEET);
    page->SetPaperWidth(793);
    page->SetPaperHeight(1122);
    // Four different margins, so a writer or loader that mixes up two of the columns is noticed.
    page->SetLeftMargin(1);
    page->SetRightMargin(2);
    page->SetTopMargin(3);
    page->SetBottomMargin(4);
    // Add and the group tests push straight into these lists, so they must exist before the page
    // is used.
    page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
    return page;
}

template <class Kind>
boost::shared_ptr<Kind> Add(const ReportTplPagePtr& page, QvRect rect = {10, 20, 110, 80})
{
    boost::shared_ptr<Kind> e(new Kind);
    e->SetEntityRect(rect);
    // The page and the caller share one object. Ids assigned while saving can therefore be read
    // from the returned pointer afterwards.
    page->GetTplEntityList()->push_back(e);
    return e;
}

void SetFont(const FontParamPtr& f, const std::string& face, int size)
{
    f->SetFontName(face);
    f->SetFontSize(size);
    f->IsFontBold(1);
    f->IsFontItalic(1);
    f->IsFontUnderline(0);
    f->IsFontStrikeout(1);
    f->SetFontColor(RGB(10, 20, 30));
    f->SetCharset(161);
}

void ExpectFont(const FontParamPtr& f, const std::string& face, int size)
{
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetFontName(), face);
    EXPECT_EQ(f->GetFontSize(), size);
    EXPECT_EQ(f->IsFontBold(), 1);
    EXPECT_EQ(f->IsFontItalic(), 1);
    EXPECT_EQ(f->IsFontUnderline(), 0);
    EXPECT_EQ(f->IsFontStrikeout(), 1);
    EXPECT_EQ(f->GetFontColor(), RGB(10, 20, 30));
    EXPECT_EQ(f->GetCharset(), 161);
}

void SetBorder(IBorderTplEntity& b)
{
    b.IsShowBorder(0);
    b.SetBorderThickness(3);
    b.SetBorderStyle(LINE_STYLE_DASHED);
    b.SetBorderColor(RGB(200, 100, 50));
}

void ExpectStoredBorder(const ITplEntityPtr& e)
{
    // The cast gives null for an entity kind without a border, so this also checks that the loaded
    // object is of a bordered kind.
    auto b = boost::dynamic_pointer_cast<IBorderTplEntity>(e);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->IsShowBorder(), 0);
    EXPECT_EQ(b->GetBorderThickness(), 3);
    EXPECT_EQ(b->GetBorderStyle(), LINE_STYLE_DASHED);
    EXPECT_EQ(b->GetBorderColor(), RGB(200, 100, 50));
}

ImgDataPtr Image(const std::string& bytes, const std::string& ext)
{
    ImgDataPtr image(new ImgData);
    void* data = std::malloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    image->SetData(data);
    image->SetSize(static_cast<int>(bytes.size()));
    image->SetExt(ext);
    return image;
}

template <class Kind>
boost::shared_ptr<Kind> Find(const ReportTplPagePtr& page, int64_t id)
{
    // Null both when the page has no entity of the id and when the entity is of another kind, so a
    // wrong type read from the row shows at the caller.
    return boost::dynamic_pointer_cast<Kind>(page->GetTplEntityList()->GetEntityByID(id));
}

TEST_F(ReportStorage, EveryKindComesBackFieldByField)
{
    // The apostrophe would end an SQL literal if the writer did not escape or bind it, and the
    // Chinese characters check that text passes through the database unharmed.
    ReportTplPagePtr page = NewPage("Blech O'Brien 零件");
    auto text = Add<StaticTplEntity>(page);
    text->SetName("Title");
    text->SetText("O'Brien's 零件");
    text->SetJustification(TEXT_JUST_CENTER);
    SetFont(text->GetFontParam(), "DejaVu Sans", 160);
    auto field = Add<FieldTplEntity>(page);
    field->SetBindItemType(BIND_SHEET_NAME);
    field->SetExtPropName("Customer");
    SetFont(field->GetFontParam(), "Mono", 12);
    auto unbound = Add<FieldTplEntity>(page);
    auto picture = Add<StaticImgEntity>(page);
    SetBorder(*picture);
    // The explicit length of 7 is needed because of the zero after PNG; built from the literal
    // alone, the string would end after 4 bytes.
    picture->SetImgData(Image(std::string("\x89PNG\0\x01\x02", 7), "png"));
    auto empty = Add<StaticImgEntity>(page);
    auto dyn = Add<DynImgEntity>(page);
    SetBorder(*dyn);
    dyn->SetBindItemType(BIND_SHEET_PREVIEW);
    dyn->SetExtPropName("not stored");
    // Right is less than left and bottom less than top: the line runs from (100, 80) to (20, 10),
    // and storing must not normalise the rectangle or it would lose its direction.
    auto line = Add<LineTplEntity>(page, {100, 80, 20, 10});
    line->SetLineThickness(4);
    line->SetLineStyle(LINE_STYLE_DOTTED);
    line->SetLineColor(RGB(1, 2, 3));
    auto box = Add<BoxTplEntity>(page);
    SetBorder(*box);
    box->IsFillObject(1);
    box->SetFillColor(RGB(9, 8, 7));
    auto ellipse = Add<EllipseTplEntity>(page);
    ellipse->IsFillObject(1);
    // Has the top bit set, so a colour passed through a signed 32-bit field must come back with
    // the same bits.
    ellipse->SetFillColor(0xFFFFFFFF);
    auto label = Add<LabelTplEntity>(page);
    SetBorder(*label);
    label->SetRowCount(8);
    label->SetColumnCount(3);
    label->SetRowSpace(5);
    label->SetColumnSpace(6);
    auto bar = Add<BarCodeTplEntity>(page);
    bar->SetName("Code");
    bar->SetBarCodeType(BarCodeTplEntity::Code39);
    bar->SetContent("A-17");
    bar->SetBindItemType(BIND_PART_NAME);
    bar->SetExtPropName("Order");
    auto grid = Add<GridTplEntity>(page);
    SetBorder(*grid);
    grid->IsShowColumnLine(0);
    grid->SetColumnLineThickness(2);
    grid->SetColumnLineStyle(LINE_STYLE_DOTTED);
    grid->SetColumnLineColor(RGB(5, 5, 5));
    grid->IsShowRowLine(0);
    grid->SetRowLineThickness(3);
    grid->SetRowLineStyle(LINE_STYLE_DASHED);
    grid->SetRowLineColor(RGB(6, 6, 6));
    grid->SetRowHeight(17);
    grid->SetHeaderHeight(23);
    grid->SetBindItemType(BIND_PART_LIST);
    // Name, header text and width carry the index, so columns loaded in the wrong order would be
    // noticed.
    for (int i = 0; i < 3; ++i) {
        GridColumnPtr column(new GridColumn);
        column->SetName("col" + std::to_string(i));
        column->SetHeaderText("Header " + std::to_string(i));
        column->SetColumnWidth(30 + i);
        column->SetJustification(TEXT_JUST_RIGHT);
        column->SetBindItemType(BIND_PART_COUNT);
        SetFont(column->GetFontParam(), "Cell", 9);
        SetFont(column->GetHeaderFont(), "Head", 11);
        grid->GetGridColumnList()->push_back(column);
    }

    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 1));
    // A successful save clears the modified flags down to the column list;
    // AFailedSaveLeavesTheStoredPageAsItWas shows the opposite case.
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(grid->GetGridColumnList()->IsModified());

    // The raw rows.
    const DBFieldList raw = EntityRow(text->GetID());
    // Guards the indexed fields below, the highest of which is 31.
    ASSERT_EQ(raw.size(), 32u);
    // The row keeps left, right, top, bottom, unlike QvRect with left, top, right, bottom: {10,
    // 20, 110, 80} is stored as 10, 110, 20, 80.
    EXPECT_EQ(raw[5]->AsInt32(), 10);
    EXPECT_EQ(raw[6]->AsInt32(), 110);
    EXPECT_EQ(raw[7]->AsInt32(), 20);
    EXPECT_EQ(raw[8]->AsInt32(), 80);
    // Field 26 holds the binding, and -1 is its value for none.
    EXPECT_EQ(EntityRow(unbound->GetID())[26]->AsInt32(), -1);
    EXPECT_EQ(EntityRow(unbound->GetID())[31]->AsText(), "");
    EXPECT_EQ(EntityRow(bar->GetID())[31]->AsText(), "Order");
    EXPECT_EQ(Rows("report_entityImgData"), 1) << "a picture without data writes no row";
    // A grid column has no table of its own: it is an entity row of type 6 with the grid's id in
    // intData20, the page's id, and an all-zero rectangle. One such row is expected for each of
    // the three columns.
    EXPECT_EQ(Count("select count(*) from report_tplEntity where entityType = 6 and intData20 = " +
                    std::to_string(grid->GetID()) + " and tplPageID = " + std::to_string(page->GetID()) +
                    " and rectLeft = 0 and rectRight = 0 and rectTop = 0 and rectBottom = 0;"),
              3);

    const ReportTplPagePtr back = TplPageLoader::LoadReportTplPage(m_conn, page->GetID());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsModified());
    EXPECT_EQ(back->GetName(), "Blech O'Brien 零件");
    EXPECT_EQ(back->GetTplPageType(), TPL_PAGE_SHEET);
    EXPECT_EQ(back->GetPaperWidth(), 793);
    EXPECT_EQ(back->GetPaperHeight(), 1122);
    EXPECT_EQ(back->GetLeftMargin(), 1);
    EXPECT_EQ(back->GetRightMargin(), 2);
    EXPECT_EQ(back->GetTopMargin(), 3);
    EXPECT_EQ(back->GetBottomMargin(), 4);
    ASSERT_EQ(back->GetTplEntityList()->size(), page->GetTplEntityList()->size()) << "columns are not page entities";
    // Compared by position and not by id, so the loop also checks that the entities load in the
    // order they were written.
    for (size_t i = 0; i < page->GetTplEntityList()->size(); ++i) {
        const ITplEntityPtr a = page->GetTplEntityList()->at(i);
        const ITplEntityPtr b = back->GetTplEntityList()->at(i);
        EXPECT_EQ(b->GetID(), a->GetID()) << i;
        EXPECT_EQ(b->GetType(), a->GetType()) << i;
        EXPECT_EQ(b->GetName(), a->GetName()) << i;
        EXPECT_EQ(b->GetEntityRect(), a->GetEntityRect()) << i;
        EXPECT_FALSE(b->IsModified()) << i;
    }

    auto t = Find<StaticTplEntity>(back, text->GetID());
    EXPECT_EQ(t->GetText(), "O'Brien's 零件");
    EXPECT_EQ(t->GetJustification(), TEXT_JUST_CENTER);
    ExpectFont(t->GetFontParam(), "DejaVu Sans", 160);
    auto f = Find<FieldTplEntity>(back, field->GetID());
    EXPECT_EQ(f->GetBindItemType(), BIND_SHEET_NAME);
    EXPECT_EQ(f->GetExtPropName(), "Customer");
    ExpectFont(f->GetFontParam(), "Mono", 12);
    EXPECT_EQ(Find<FieldTplEntity>(back, unbound->GetID())->GetBindItemType(), BIND_ITEM_NONE);
    auto p = Find<StaticImgEntity>(back, picture->GetID());
    ExpectStoredBorder(p);
    ASSERT_TRUE(p->GetImgData());
    ASSERT_EQ(p->GetImgData()->GetSize(), 7);
    // memcmp with the full length, since a string comparison would stop at the zero byte.
    EXPECT_EQ(std::memcmp(p->GetImgData()->GetData(), "\x89PNG\0\x01\x02", 7), 0);
    EXPECT_EQ(p->GetImgData()->GetExt(), "png");
    EXPECT_FALSE(Find<StaticImgEntity>(back, empty->GetID())->GetImgData());
    auto d = Find<DynImgEntity>(back, dyn->GetID());
    ExpectStoredBorder(d);
    EXPECT_EQ(d->GetBindItemType(), BIND_SHEET_PREVIEW);
    EXPECT_EQ(d->GetExtPropName(), "") << "a dynamic picture's extended property is not stored";
    auto l = Find<LineTplEntity>(back, line->GetID());
    EXPECT_EQ(l->GetEntityRect(), (QvRect{100, 80, 20, 10}));
    EXPECT_EQ(l->GetLineThickness(), 4);
    EXPECT_EQ(l->GetLineStyle(), LINE_STYLE_DOTTED);
    EXPECT_EQ(l->GetLineColor(), RGB(1, 2, 3));
    auto b = Find<BoxTplEntity>(back, box->GetID());
    ExpectStoredBorder(b);
    EXPECT_EQ(b->IsFillObject(), 1);
    EXPECT_EQ(b->GetFillColor(), RGB(9, 8, 7));
    auto e = Find<EllipseTplEntity>(back, ellipse->GetID());
    EXPECT_EQ(e->GetFillColor(), 0xFFFFFFFFu) << "all 32 bits of a colour";
    auto lb = Find<LabelTplEntity>(back, label->GetID());
    ExpectStoredBorder(lb);
    EXPECT_EQ(lb->GetRowCount(), 8);
    EXPECT_EQ(lb->GetColumnCount(), 3);
    EXPECT_EQ(lb->GetRowSpace(), 5);
    EXPECT_EQ(lb->GetColumnSpace(), 6);
    auto bc = Find<BarCodeTplEntity>(back, bar->GetID());
    EXPECT_EQ(bc->GetName(), "Code");
    EXPECT_EQ(bc->GetBarCodeType(), BarCodeTplEntity::Code39);
    EXPECT_EQ(bc->GetContent(), "A-17");
    EXPECT_EQ(bc->GetBindItemType(), BIND_PART_NAME);
    EXPECT_EQ(bc->GetExtPropName(), "Order");
    auto g = Find<GridTplEntity>(back, grid->GetID());
    ExpectStoredBorder(g);
    EXPECT_EQ(g->IsShowColumnLine(), 0);
    EXPECT_EQ(g->GetColumnLineThickness(), 2);
    EXPECT_EQ(g->GetColumnLineStyle(), LINE_STYLE_DOTTED);
    EXPECT_EQ(g->GetColumnLineColor(), RGB(5, 5, 5));
    EXPECT_EQ(g->IsShowRowLine(), 0);
    EXPECT_EQ(g->GetRowLineThickness(), 3);
    EXPECT_EQ(g->GetRowLineStyle(), LINE_STYLE_DASHED);
    EXPECT_EQ(g->GetRowLineColor(), RGB(6, 6, 6));
    EXPECT_EQ(g->GetRowHeight(), 17);
    EXPECT_EQ(g->GetHeaderHeight(), 23);
    EXPECT_EQ(g->GetBindItemType(), BIND_PART_LIST);
    ASSERT_EQ(g->GetGridColumnList()->size(), 3u);
    EXPECT_FALSE(g->IsModified());
    for (int i = 0; i < 3; ++i) {
        const GridColumnPtr c = g->GetGridColumnList()->at(i);
        // The save writes new ids back into the objects in memory, which is why the originals can
        // be compared with the loaded columns.
        EXPECT_EQ(c->GetID(), grid->GetGridColumnList()->at(i)->GetID());
        EXPECT_EQ(c->GetName(), "col" + std::to_string(i));
        EXPECT_EQ(c->GetHeaderText(), "Header " + std::to_string(i));
        EXPECT_EQ(c->GetColumnWidth(), 30 + i);
        EXPECT_EQ(c->GetJustification(), TEXT_JUST_RIGHT);
        EXPECT_EQ(c->GetBindItemType(), BIND_PART_COUNT);
        ExpectFont(c->GetFontParam(), "Cell", 9);
        ExpectFont(c->GetHeaderFont(), "Head", 11);
    }
}

TEST_F(ReportStorage, GroupsAndOrderFollowTheRows)
{
    ReportTplPagePtr page = NewPage();
    // Entities written in the reverse of their id order load in the order written.
    std::vector<BoxTplEntityPtr> boxes;
    for (int i = 0; i < 4; ++i) {
        BoxTplEntityPtr box(new BoxTplEntity);
        // The ids run 1000, 999, 998, 997. An id set beforehand is kept by the writer, so the test
        // can tell insertion order from id order.
        box->SetID(1000 - i);
        boxes.push_back(box);
    }
    // Added before the boxes, so the table comes back at index 0 and box i at index i + 1.
    auto grid = Add<GridTplEntity>(page);
    for (int64_t id : {900, 800, 700}) {
        GridColumnPtr column(new GridColumn);
        column->SetID(id);
        grid->GetGridColumnList()->push_back(column);
    }
    for (const BoxTplEntityPtr& box : boxes)
        page->GetTplEntityList()->push_back(box);
    // A group of A, B, C added in list order (ids descending) and of the table.
    EntityGroupPtr first(new EntityGroup);
    first->SetID(50);
    first->SetName("O'Brien");
    first->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    // The fourth box, id 997, stays outside the groups but must still be on the page.
    for (int i = 0; i < 3; ++i)
        first->GetTplEntityList()->push_back(boxes[i]);
    EntityGroupPtr second(new EntityGroup);
    second->SetID(40);
    second->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    second->GetTplEntityList()->push_back(grid);
    page->GetEntityGroupList()->push_back(first);
    page->GetEntityGroupList()->push_back(second);
    // The group of an entity is a column of its row, so the groups must be filled before the page
    // is saved.
    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 1));

    EXPECT_EQ(Count("select count(*) from report_tplEntity where entityType = 6 and groupID = 40;"), 3)
        << "a grouped table's columns carry its group";
    const ReportTplPagePtr back = TplPageLoader::LoadReportTplPage(m_conn, page->GetID());
    const TplEntityListPtr entities = back->GetTplEntityList();
    ASSERT_EQ(entities->size(), 5u);
    EXPECT_EQ(entities->at(0)->GetID(), grid->GetID());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entities->at(i + 1)->GetID(), 1000 - i) << "insertion order, not id order";
    const GridColumnListPtr columns = boost::dynamic_pointer_cast<GridTplEntity>(entities->at(0))->GetGridColumnList();
    ASSERT_EQ(columns->size(), 3u);
    // The columns keep their order as well, 900 before 700, although a sort by id would turn it
    // round.
    EXPECT_EQ(columns->at(0)->GetID(), 900);
    EXPECT_EQ(columns->at(2)->GetID(), 700);

    const EntityGroupListPtr groups = back->GetEntityGroupList();
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(0)->GetID(), 50) << "groups in the order written";
    EXPECT_EQ(groups->at(0)->GetName(), "O'Brien");
    const TplEntityListPtr members = groups->at(0)->GetTplEntityList();
    ASSERT_EQ(members->size(), 3u);
    // Membership is read back from the entity rows, so the order inside the group, 1000, 999, 998
    // when it was saved, is not kept; it becomes 998, 999, 1000.
    EXPECT_EQ(members->at(0)->GetID(), 998) << "members in ascending id";
    EXPECT_EQ(members->at(2)->GetID(), 1000);
    // Pointer comparison: a group refers to the objects in the page's list, so a change made
    // through one is seen through the other.
    EXPECT_EQ(members->at(0), entities->GetEntityByID(998)) << "the page's own objects";
    // The three column rows carry group 40 too, so the loader has to keep them out of the group's
    // members.
    ASSERT_EQ(groups->at(1)->GetTplEntityList()->size(), 1u) << "the table alone, not its columns";
    EXPECT_EQ(groups->at(1)->GetTplEntityList()->at(0)->GetType(), ENTITY_GRID);
    EXPECT_FALSE(back->IsModified());
}

TEST_F(ReportStorage, ReSavingInTheCallersTransactionKeepsEachObjectOnce)
{
    ReportTplPagePtr page = NewPage();
    auto picture = Add<StaticImgEntity>(page);
    picture->SetImgData(Image("abc", "bmp"));
    auto grid = Add<GridTplEntity>(page);
    grid->GetGridColumnList()->push_back(GridColumnPtr(new GridColumn));
    EntityGroupPtr group(new EntityGroup);
    group->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    group->GetTplEntityList()->push_back(picture);
    page->GetEntityGroupList()->push_back(group);
    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 1));
    ReportTplPtr tpl(new ReportTpl);
    tpl->SetReportTplPageList(ReportTplPageListPtr(new ReportTplPageList));
    tpl->GetReportTplPageList()->push_back(page);
    ASSERT_TRUE(ReportTplWriter::CreateReportTpl(m_conn, tpl, 1));
    // One template, one page-list row, one page, three entity rows (picture, table and its
    // column), one picture and one group.
    const std::vector<int64_t> once = AllRows();

    // Twice, so that rows left behind or duplicated by the first round would add up or collide in
    // the second.
    for (int i = 0; i < 2; ++i) {
        DBTransaction tx(*m_conn);
        // With both flags 0 the delete runs inside tx, which is already open, and leaves the
        // template's page-list row. The page object keeps its id, so that row names the right page
        // again after the create.
        ASSERT_TRUE(TplPageWriter::DeleteTplPage(m_conn, page->GetID(), 0, 0));
        ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 0));
        tx.Commit();
    }
    EXPECT_EQ(AllRows(), once);
    EXPECT_TRUE(NoOrphans());
    const ReportTplPagePtr back = TplPageLoader::LoadReportTplPage(m_conn, page->GetID());
    EXPECT_EQ(back->GetTplEntityList()->size(), 2u);
    EXPECT_EQ(back->GetEntityGroupList()->size(), 1u);
    EXPECT_EQ(ReportTplLoader::LoadReportTpl(m_conn, tpl->GetID())->GetReportTplPageList()->size(), 1u)
        << "the template still lists the page";

    // With both flags 1 the page-list row goes as well, so one template without pages is all that
    // remains.
    ASSERT_TRUE(TplPageWriter::DeleteTplPage(m_conn, page->GetID(), 1, 1));
    EXPECT_EQ(AllRows(), (std::vector<int64_t>{1, 0, 0, 0, 0, 0}));
}

TEST_F(ReportStorage, PagesWithoutEntitiesAreReadWithoutTheEntityTable)
{
    ReportTplPagePtr a = NewPage("a");
    Add<BoxTplEntity>(a);
    ReportTplPagePtr b = NewPage("b");
    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, a, 1));
    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, b, 1));
    const auto counting = FailingConnect::Counting(m_conn);
    // The last argument selects whether entities are loaded: 0 gives both lists empty, and 1, a
    // few lines down, brings the box back.
    const ReportTplPageListPtr pages = TplPageLoader::LoadAllReportTplPage(counting, 0);
    ASSERT_EQ(pages->size(), 2u);
    // Two pages and still one query, so the cost does not grow with the number of pages.
    EXPECT_EQ(counting->Queries(), 1) << "only the page table";
    EXPECT_TRUE(pages->at(0)->GetTplEntityList()->empty());
    EXPECT_TRUE(pages->at(0)->GetEntityGroupList()->empty());
    EXPECT_EQ(TplPageLoader::LoadAllReportTplPage(m_conn, 1)->at(0)->GetTplEntityList()->size(), 1u);

    a->SetName("renamed");
    a->SetPaperWidth(500);
    a->SetBottomMargin(77);
    // Changed on purpose as well: the other three values must come back changed and this one must
    // not.
    a->SetTplPageType(TPL_PAGE_LABEL);
    ASSERT_TRUE(TplPageWriter::UpdateBasicData(m_conn, a, 1));
    const ReportTplPagePtr back = TplPageLoader::LoadReportTplPage(m_conn, a->GetID());
    EXPECT_EQ(back->GetName(), "renamed");
    EXPECT_EQ(back->GetPaperWidth(), 500);
    EXPECT_EQ(back->GetBottomMargin(), 77);
    EXPECT_EQ(back->GetTplPageType(), TPL_PAGE_SHEET) << "the type is not updated";
    // An unknown id gives a null page and not an exception.
    EXPECT_FALSE(TplPageLoader::LoadReportTplPage(m_conn, 424242));

    // A row of a type that is no kind is left out.
    m_conn->ExecuteModify("update report_tplEntity set entityType = 99;", 0);
    EXPECT_TRUE(TplPageLoader::LoadReportTplPage(m_conn, a->GetID())->GetTplEntityList()->empty());
}

TEST_F(ReportStorage, TemplatesKeepTheirOwnPageOrder)
{
    std::vector<ReportTplPagePtr> pages;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        pages.push_back(NewPage(name));
        ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, pages.back(), 1));
    }
    // Puts the given page objects themselves into a new list, so C is shared by both templates as
    // it is in the library.
    auto listOf = [](std::initializer_list<ReportTplPagePtr> p) {
        ReportTplPageListPtr list(new ReportTplPageList);
        list->insert(list->end(), p);
        return list;
    };
    // The clock gives milliseconds and the template rows keep seconds: 1700000000000 is stored as
    // 1700000000.
    ScopedFrozenClock clock(1700000000000);
    ReportTplPtr first(new ReportTpl);
    first->SetName("O'Brien's report");
    first->SetComment("c");
    first->SetReportTplType(REPORT_TPL_TASK);
    // These two values must not reach the row: a new template is stamped with the clock, and the
    // object keeps its own times.
    first->SetCreateTime(5);
    first->SetModifyTime(6);
    // An order that differs from both creation and name order, with C in first place here and in
    // second place in the other list.
    first->SetReportTplPageList(listOf({pages[2], pages[0], pages[1]}));
    ReportTplPtr second(new ReportTpl);
    second->SetReportTplPageList(listOf({pages[4], pages[2], pages[3]}));
    ASSERT_TRUE(ReportTplWriter::CreateReportTpl(m_conn, first, 1));
    ASSERT_TRUE(ReportTplWriter::CreateReportTpl(m_conn, second, 1));
    EXPECT_EQ(first->GetCreateTime(), 5) << "the object's times are not changed";

    ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(m_conn, 0);
    ASSERT_EQ(all->size(), 2u);
    auto names = [](const ReportTplPtr& t) {
        std::string s;
        for (const ReportTplPagePtr& p : *t->GetReportTplPageList())
            s += p->GetName();
        return s;
    };
    EXPECT_EQ(names(all->at(0)), "CAB");
    EXPECT_EQ(names(all->at(1)), "ECD");
    EXPECT_EQ(all->at(0)->GetReportTplPageList()->at(0), all->at(1)->GetReportTplPageList()->at(1))
        << "a page listed by both is one object";
    EXPECT_EQ(all->at(0)->GetName(), "O'Brien's report");
    EXPECT_EQ(all->at(0)->GetReportTplType(), REPORT_TPL_TASK);
    EXPECT_EQ(all->at(0)->GetCreateTime(), 1700000000);
    EXPECT_EQ(all->at(0)->GetModifyTime(), 1700000000);
    EXPECT_FALSE(all->at(0)->IsModified());

    first->SetName("renamed");
    first->SetComment("new comment");
    ASSERT_TRUE(ReportTplWriter::UpdateBasicData(m_conn, first, 1));
    // Runs after UpdateBasicData so that 42 is the final value whatever the earlier update does to
    // the modification time.
    ASSERT_TRUE(ReportTplWriter::UpdateModifyDate(m_conn, first->GetID(), 42, 1));
    ReportTplPtr one = ReportTplLoader::LoadReportTpl(m_conn, first->GetID());
    EXPECT_EQ(one->GetName(), "renamed");
    EXPECT_EQ(one->GetComment(), "new comment");
    EXPECT_EQ(one->GetModifyTime(), 42);
    EXPECT_EQ(one->GetCreateTime(), 1700000000);
    EXPECT_EQ(names(one), "CAB");

    // A page-list row naming a missing page is skipped.
    m_conn->ExecuteModify("insert into report_tplPageList values (" + std::to_string(first->GetID()) + ", 777, 9);", 0);
    EXPECT_EQ(names(ReportTplLoader::LoadReportTpl(m_conn, first->GetID())), "CAB");

    ASSERT_TRUE(ReportTplWriter::UpdateTplPage(m_conn, first->GetID(), ReportTplPageListPtr(new ReportTplPageList), 1));
    EXPECT_TRUE(ReportTplLoader::LoadReportTpl(m_conn, first->GetID())->GetReportTplPageList()->empty());
    ASSERT_TRUE(ReportTplWriter::DeleteReportTpl(m_conn, first->GetID(), 1));
    // Read from the table itself, because a loader would not show page-list rows left over from a
    // template that is gone.
    EXPECT_EQ(Count("select count(*) from report_tplPageList where reportTplID = " + std::to_string(first->GetID()) + ";"), 0);
    all = ReportTplLoader::LoadAllReportTpl(m_conn, 0);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(names(all->at(0)), "ECD");
    EXPECT_FALSE(ReportTplLoader::LoadReportTpl(m_conn, first->GetID()));
    EXPECT_EQ(Rows("report_reportTplPage"), 5) << "the pages stay in the library";
}

TEST_F(ReportStorage, AFailedSaveLeavesTheStoredPageAsItWas)
{
    ReportTplPagePtr page = NewPage();
    for (int i = 0; i < 3; ++i)
        Add<BoxTplEntity>(page);
    auto picture = Add<StaticImgEntity>(page);
    picture->SetImgData(Image("xyz", "png"));

    // In its own transaction: the fifth statement fails.
    const std::vector<int64_t> before = AllRows();
    // Statements before the fifth have already run by then, so an unchanged row count proves a
    // rollback and not just an early exit.
    const auto failing = FailingConnect::AtStatement(m_conn, 5);
    EXPECT_FALSE(TplPageWriter::CreateTplPage(failing, page, 1));
    EXPECT_TRUE(failing->Failed());
    EXPECT_EQ(AllRows(), before);
    EXPECT_TRUE(page->IsModified()) << "a page not saved stays modified";
    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 1)) << "the connection takes the next transaction";
    const std::vector<int64_t> saved = AllRows();

    // The designer's re-save under its own transaction, failing in the create.
    Add<BoxTplEntity>(page);
    // Aimed at the picture data, which is written inside the create, so the delete has already
    // succeeded when the failure comes. The fifth entity added above exists in memory alone.
    const auto failsInCreate = FailingConnect::AtInsert(m_conn, 1, "report_entityImgData");
    {
        DBTransaction tx(*failsInCreate);
        ASSERT_TRUE(TplPageWriter::DeleteTplPage(failsInCreate, page->GetID(), 0, 0));
        // With the flag 0 the writer leaves the transaction to its caller: it returns false, and
        // tx, destroyed without Commit, also undoes the delete.
        EXPECT_FALSE(TplPageWriter::CreateTplPage(failsInCreate, page, 0));
    } // not committed: rolled back
    EXPECT_EQ(AllRows(), saved);
    // Four entities, the three boxes and the picture of the first save, without the box added
    // later.
    EXPECT_EQ(TplPageLoader::LoadReportTplPage(m_conn, page->GetID())->GetTplEntityList()->size(), 4u);
}

// Libraries written before sizes were kept in tenths of a point hold a logical font's
// character height in template pixels, negative; they read as the size of that height. A
// size of 0 (none chosen) is 10 points.
TEST_F(ReportStorage, NegativePixelHeightsOfOldLibrariesReadAsTenthsOfAPoint)
{
    // Fixes the resolution at 96 pixels per inch, on which the expected sizes rest.
    UnitHelper::Init(96);
    // A height of h pixels is h * 720 / 96 tenths of a point, or 7.5 for each pixel: 24 gives 180,
    // and 13 gives 97.5, rounded to 98. A positive size is already in tenths and passes unchanged;
    // 0 becomes 100.
    const std::pair<int, int> sizes[] = {{-13, 98}, {-24, 180}, {-12, 90}, {-16, 120}, {100, 100}, {0, 100}};
    ReportTplPagePtr page = NewPage("Old sizes");
    std::vector<StaticTplEntityPtr> texts;
    for (const auto& [stored, tenths] : sizes) {
        texts.push_back(Add<StaticTplEntity>(page));
        SetFont(texts.back()->GetFontParam(), "Sans", stored);
    }
    ASSERT_TRUE(TplPageWriter::CreateTplPage(m_conn, page, 1));
    // The conversion happens on loading alone, so a library keeps its old value until a page is
    // loaded and saved again.
    EXPECT_EQ(EntityRow(texts[0]->GetID())[10]->AsInt32(), -13) << "written as it was given";
    const ReportTplPagePtr back = TplPageLoader::LoadReportTplPage(m_conn, page->GetID());
    ASSERT_TRUE(back);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(Find<StaticTplEntity>(back, texts[i]->GetID())->GetFontParam()->GetFontSize(), sizes[i].second)
            << sizes[i].first;
}

// Stands outside the ReportStorage fixture, whose constructor deletes the seeded templates this
// test is about.
TEST(ReportLibrary, AFreshInstallationCanPrintASheetReportAndLabels)
{
    Testing::TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectDB(QvFileHelper::GetRptLibDBPath());
    const ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(conn, 1);
    const ReportTplListPtr sheets = all->GetTplByType(REPORT_TPL_SHEET);
    const ReportTplListPtr labels = all->GetTplByType(REPORT_TPL_LABEL);
    const ReportTplListPtr tasks = all->GetTplByType(REPORT_TPL_TASK);
    ASSERT_EQ(sheets->size(), 1u);
    ASSERT_EQ(labels->size(), 1u);
    ASSERT_EQ(tasks->size(), 1u) << "the default task template has a choice";
    const ReportTplPagePtr sheet = sheets->at(0)->GetReportTplPageList()->at(0);
    // The task report lists the sheet page, a page type its kind may hold.
    const ReportTplPageListPtr taskPages = tasks->at(0)->GetReportTplPageList();
    ASSERT_EQ(taskPages->size(), 1u);
    EXPECT_EQ(taskPages->at(0)->GetID(), sheet->GetID());
    const std::vector<tagReportTplPageType> legal = ReportTpl::GetLegalPageType(REPORT_TPL_TASK);
    EXPECT_NE(std::find(legal.begin(), legal.end(), taskPages->at(0)->GetTplPageType()), legal.end());
    EXPECT_EQ(sheet->GetTplPageType(), TPL_PAGE_SHEET);
    EXPECT_TRUE(sheet->IncludeGridEntity());
    EXPECT_EQ(sheet->GetTplEntityList()->GetEntityByType(ENTITY_DYNAMIC_IMAGE)->size(), 1u);
    const ReportTplPagePtr label = labels->at(0)->GetReportTplPageList()->at(0);
    EXPECT_EQ(label->GetTplPageType(), TPL_PAGE_LABEL);
    EXPECT_EQ(label->GetTplEntityList()->GetEntityByType(ENTITY_LABEL)->size(), 1u);
    EXPECT_EQ(label->GetTplEntityList()->GetEntityByType(ENTITY_BARCODE)->size(), 1u);
    // A second run must find the library filled and add nothing, hence still three templates:
    // sheet, label and task.
    EXPECT_TRUE(ReportLibSeed::Seed(conn)) << "seeding again leaves the library";
    EXPECT_EQ(ReportTplLoader::LoadAllReportTpl(conn, 0)->size(), 3u);
    // Done by hand, in the order of the fixture's destructor, because this test has no fixture.
    conn->CloseConnection();
    DataBaseMgr::ReleaseInstance();
    QvFolderHelper::SetProductPath({});
}

TEST_F(ReportStorage, TheLibraryIsKeyed)
{
    m_conn->CloseConnection();
    SQLiteConnect plain;
    plain.ConnectDB(QvFileHelper::GetRptLibDBPath().string());
    EXPECT_ANY_THROW({
        plain.SetPwd("", 0);
        plain.ExecuteQuery("select count(*) from report_tplEntity;");
    }) << "no key, no tables";
    plain.CloseConnection();
    // Opened again through DataBaseMgr: the query below needs it, and the fixture's destructor
    // closes m_conn.
    m_conn = DataBaseMgr::ConnectDB(QvFileHelper::GetRptLibDBPath());
    EXPECT_EQ(Rows("report_entityGroup"), 0);
}

} // namespace
} // namespace Quorvant
