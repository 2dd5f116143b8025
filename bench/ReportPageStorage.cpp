// Saving and loading a report template page of 2,000 entities (100 tables of 5 columns, 50
// fixed pictures of 50 KiB, the rest texts and boxes) in one transaction of the report
// library, against the anchor of the same rows written through one InsertRecord per row and
// read back with one select per table.
#include "BenchPartFolder.h"

#include "basedata/LogMgr.h"
#include "dbwrapper/DBTransaction.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "reporttemplate/storage/TplPageWriter.h"
#include "reporttemplate/storage/TplEntityRow.h"
#include "utility/RandomGen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

using namespace Quorvant;

namespace {

// The counts split the index range of the fixture's loop: 0 to 99 are tables, 100 to 149 pictures,
// and the remaining 1,850 alternate between texts and boxes. Tables and pictures together must not
// exceed kEntities. The columns come on top: 100 tables of 5 give 500 more rows in the entity
// table, 2,500 in all.
constexpr int kEntities = 2000;
constexpr int kTables = 100;
constexpr int kColumns = 5;
constexpr int kPictures = 50;
constexpr int kPictureBytes = 50 * 1024;

// The writer's reason, from the event log.
std::string LastWarning()
{
    // Takes the last entry of the log, so it has to be called straight after the failure. A null
    // or empty list gives a placeholder, so the exception text still reads as a sentence.
    const LogMessageListPtr all = LogMgr::ReadAllLogMsg();
    return all && !all->empty() ? all->back()->GetMsgContent() : std::string("(no warning)");
}

// The database folder and one page in memory, shared by all four benchmarks. The page keeps its
// ids for the whole run, so each save has to replace the stored copy rather than add to it.
struct Fixture {
    BenchPartFolder folder{std::string(), {"ReportLibTemplate.sql"}};
    ReportTplPagePtr page;

    Fixture()
    {
        // Seeded before the page and its entities are built, because their ids become row keys.
        RandomGen::Initialize(RandomGen::MixedSeed());
        // A page's rows leave with it through the foreign keys, as on every keyed connection.
        folder.Conn()->EnableFKConstraint(1);
        page.reset(new ReportTplPage);
        page->SetName("Bench");
        page->SetTplPageType(TPL_PAGE_SHEET);
        page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
        page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
        for (int i = 0; i < kEntities; ++i) {
            ITplEntityPtr entity;
            if (i < kTables) {
                GridTplEntityPtr grid(new GridTplEntity);
                for (int c = 0; c < kColumns; ++c)
                    grid->GetGridColumnList()->push_back(GridColumnPtr(new GridColumn));
                entity = grid;
            } else if (i < kTables + kPictures) {
                StaticImgEntityPtr picture(new StaticImgEntity);
                ImgDataPtr image(new ImgData);
                void* bytes = std::malloc(kPictureBytes);
                // Each picture gets its own fill, the byte values 100 to 149, so no two blobs are
                // alike. The content is not a real image; the extension set below is only a label
                // stored with it.
                std::memset(bytes, i & 0xFF, kPictureBytes);
                image->SetData(bytes);
                image->SetSize(kPictureBytes);
                image->SetExt("png");
                picture->SetImgData(image);
                entity = picture;
            } else if (i % 2) {
                entity.reset(new StaticTplEntity);
            } else {
                entity.reset(new BoxTplEntity);
            }
            // Integer division makes rows of 700 entities, 30 apart. Entity 1500 lies in row 2 at
            // offset 100, which gives {100, 60, 150, 80}.
            entity->SetEntityRect({i % 700, i / 700 * 30, i % 700 + 50, i / 700 * 30 + 20});
            page->GetTplEntityList()->push_back(entity);
        }
    }
    DBConnect& Conn() { return *folder.Conn(); }
    void Save()
    {
        // Delete and create share one transaction. If either returns false, the throw leaves the
        // scope before Commit; a failed delete also skips the create.
        DBTransaction transaction(Conn());
        if (!TplPageWriter::DeleteTplPage(folder.Conn(), page->GetID(), 0, 0) ||
            !TplPageWriter::CreateTplPage(folder.Conn(), page, 0))
            throw std::runtime_error("save failed: " + LastWarning());
        transaction.Commit();
    }
};

Fixture& Data()
{
    // Built on the first call and kept until the process ends. The benchmarks call this before
    // their timing loops, so building the page is not measured.
    static Fixture* data = new Fixture;
    return *data;
}

void Save(benchmark::State& state)
{
    Fixture& data = Data();
    // Every iteration also pays for deleting the copy the previous one stored.
    for (auto _ : state)
        data.Save();
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state)
{
    Fixture& data = Data();
    // Stores the page outside the timing, so that Load works when it is run alone or first.
    data.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(TplPageLoader::LoadReportTplPage(data.folder.Conn(), data.page->GetID()));
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

boost::shared_ptr<DBField> Field(const char* name, Variant value)
{
    return boost::shared_ptr<DBField>(new DBField(name, std::move(value)));
}

// Anchor: the same rows, each through InsertRecord (one prepared statement per row).
void InsertRecordPerRow(benchmark::State& state)
{
    Fixture& data = Data();
    const int64_t pageId = data.page->GetID();
    for (auto _ : state) {
        DBTransaction transaction(data.Conn());
        // Names only the page row; the entity and picture rows go with it through the foreign keys
        // switched on in Fixture. Otherwise the inserts below would meet rows that already carry
        // the same ids.
        data.Conn().ExecuteModify("delete from report_reportTplPage where id = " + std::to_string(pageId) + ";", 0);
        boost::shared_ptr<DBFieldList> pageRow(new DBFieldList);
        pageRow->push_back(Field("id", Variant(pageId)));
        pageRow->push_back(Field("name", Variant(data.page->GetName())));
        for (const char* column : {"type", "pageWidth", "pageHeight", "leftMargin", "rightMargin", "topMargin",
                                   "bottomMargin"})
            pageRow->push_back(Field(column, Variant(0)));
        data.Conn().InsertRecord("report_reportTplPage", pageRow, 0);
        // Writes one entity or column row, 32 fields, with a field list built afresh each time;
        // that cost belongs to the anchor.
        auto insert = [&](const TplEntityRow& r) {
            boost::shared_ptr<DBFieldList> f(new DBFieldList);
            f->push_back(Field("id", Variant(r.id)));
            f->push_back(Field("groupID", Variant(r.groupId)));
            f->push_back(Field("tplPageID", Variant(r.pageId)));
            f->push_back(Field("name", Variant(r.name)));
            f->push_back(Field("entityType", Variant(r.type)));
            f->push_back(Field("rectLeft", Variant(r.rect.left)));
            f->push_back(Field("rectRight", Variant(r.rect.right)));
            f->push_back(Field("rectTop", Variant(r.rect.top)));
            f->push_back(Field("rectBottom", Variant(r.rect.bottom)));
            // Columns count from 1 and the array from 0: ints[0] goes to intData1 and ints[17] to
            // intData18. The last two integers are separate members of the row.
            for (int c = 0; c < 18; ++c)
                f->push_back(Field(("intData" + std::to_string(c + 1)).c_str(), Variant(r.ints[c])));
            f->push_back(Field("intData19", Variant(r.int19)));
            f->push_back(Field("intData20", Variant(r.int20)));
            f->push_back(Field("strData1", Variant(r.str1)));
            f->push_back(Field("strData2", Variant(r.str2)));
            f->push_back(Field("strData3", Variant(r.str3)));
            data.Conn().InsertRecord("report_tplEntity", f, 0);
        };
        for (const ITplEntityPtr& e : *data.page->GetTplEntityList()) {
            // The entity's own row goes in first, because its column rows and its picture row
            // refer to its id.
            insert(TplEntityRow::FromEntity(*e, pageId, -1));
            if (auto grid = boost::dynamic_pointer_cast<GridTplEntity>(e))
                for (const GridColumnPtr& c : *grid->GetGridColumnList())
                    insert(TplEntityRow::FromColumn(*c, pageId, -1, e->GetID()));
            if (auto picture = boost::dynamic_pointer_cast<StaticImgEntity>(e)) {
                const auto* bytes = static_cast<const unsigned char*>(picture->GetImgData()->GetData());
                boost::shared_ptr<DBFieldList> f(new DBFieldList);
                f->push_back(Field("entityID", Variant(e->GetID())));
                f->push_back(Field("imgData", Variant(ByteArray(bytes, bytes + picture->GetImgData()->GetSize()))));
                f->push_back(Field("imgExt", Variant(std::string("png"))));
                data.Conn().InsertRecord("report_entityImgData", f, 0);
            }
        }
        transaction.Commit();
    }
    // The anchor stored zeros for the page's type, size and margins, so the writer's version is
    // put back, untimed, for whichever benchmark follows.
    data.Save();
}
BENCHMARK(InsertRecordPerRow)->Unit(benchmark::kMillisecond);

// Anchor: every stored row of the page read back, one select per table.
void SelectPerTable(benchmark::State& state)
{
    Fixture& data = Data();
    data.Save();
    const std::string id = std::to_string(data.page->GetID());
    for (auto _ : state) {
        size_t rows = 0;
        // The second element is spelled out as std::string because both elements of the braced
        // list must have one type. Its select has no page filter, which is enough while the
        // fixture's page is the only one stored.
        for (const std::string& sql : {"select * from report_tplEntity where tplPageID = " + id + ";",
                                       std::string("select * from report_entityImgData;")}) {
            const int h = data.Conn().ExecuteQuery(sql);
            // Steps through the whole result but builds no entities, so the anchor covers the
            // reading alone.
            while (data.Conn().GetNextRecord(h))
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(SelectPerTable)->Unit(benchmark::kMillisecond);

} // namespace
