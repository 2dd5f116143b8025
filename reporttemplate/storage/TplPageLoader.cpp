/*
 * Rebuilds template pages from the report library with a series of queries per page. The public
 * overloads fetch page rows and hand each to ReadPage, which fills the page and, if asked, loads
 * its entities and then its groups. The groups need the finished entity list, because their
 * members are looked up in it. Rows are turned into objects by TplEntityRow; tables and static
 * images need a further query each. Rows that cannot be used are skipped, so one bad row does not
 * stop the rest from loading.
 */
#include "reporttemplate/storage/TplPageLoader.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/SqlText.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/storage/TplEntityRow.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace Quorvant {

namespace {

// The least number of columns a row must have before its fields are read by index.
constexpr size_t kPageColumns = 9;
constexpr size_t kGroupColumns = 3;

TplPageLoader::DBConnectPtr ReportConnection()
{
    return DataBaseMgr::GetInstance()->GetRptLibDBConnect();
}

void Warn(const std::string& text)
{
    LogMgr::WriteWarning(TplPageLoader::LogTaskName, text);
}

// Shared by the entity and the group pass. The result includes the column rows of tables, which
// each pass has to deal with.
std::string EntitiesOf(int64_t pageId)
{
    return "select * from report_tplEntity where tplPageID = " + SqlText::Id(pageId) + " order by rowid;";
}

// The last picture row of the entity, as a copy of its bytes.
ImgDataPtr LoadImage(const TplPageLoader::DBConnectPtr& conn, int64_t entityId)
{
    // Stays null when the entity has no picture row, which is how an image entity without a
    // picture is told from one with an empty picture.
    ImgDataPtr image;
    ForEachRow(conn, "select * from report_entityImgData where entityID = " + SqlText::Id(entityId) + " order by rowid;",
               [&](const DBFieldList& f, int) {
                   if (f.size() < 3)
                       return;
                   const ByteArray& bytes = f[1]->AsBytes();
                   // Each row replaces the image of the one before, so the last row wins.
                   image.reset(new ImgData);
                   // An empty field allocates nothing: the image then has size 0 and no data set,
                   // but still gets its extension.
                   if (!bytes.empty()) {
                       void* copy = std::malloc(bytes.size());
                       std::memcpy(copy, bytes.data(), bytes.size());
                       image->SetData(copy);
                   }
                   image->SetSize(static_cast<int>(bytes.size()));
                   image->SetExt(f[2]->AsText());
               });
    return image;
}

} // namespace

ReportTplPageListPtr TplPageLoader::LoadAllReportTplPage(int withEntities)
{
    return LoadAllReportTplPage(ReportConnection(), withEntities);
}

ReportTplPageListPtr TplPageLoader::LoadAllReportTplPage(const DBConnectPtr& conn, int withEntities)
{
    ReportTplPageListPtr pages(new ReportTplPageList);
    // ReadPage runs queries of its own, so the rows are copied here and worked on only after the
    // page query has ended.
    std::vector<boost::shared_ptr<DBFieldList>> rows;
    ForEachRow(conn, "select * from report_reportTplPage order by rowid;",
               [&](const DBFieldList& f, int) { rows.push_back(boost::shared_ptr<DBFieldList>(new DBFieldList(f))); });
    // The page rows are read whole before their entities are queried.
    for (const auto& row : rows)
        if (ReportTplPagePtr page = ReadPage(conn, *row, withEntities != 0))
            pages->push_back(page);
    pages->SetModified(0);
    return pages;
}

ReportTplPagePtr TplPageLoader::LoadReportTplPage(int64_t id)
{
    return LoadReportTplPage(ReportConnection(), id);
}

ReportTplPagePtr TplPageLoader::LoadReportTplPage(const DBConnectPtr& conn, int64_t id)
{
    boost::shared_ptr<DBFieldList> row;
    ForEachRow(conn, "select * from report_reportTplPage where id = " + SqlText::Id(id) + ";",
               [&](const DBFieldList& f, int) { row.reset(new DBFieldList(f)); });
    // The row is kept until its query has ended, and only then does ReadPage start further ones.
    // Without a match row stays null and the result is empty.
    return row ? ReadPage(conn, *row, true) : ReportTplPagePtr();
}

ReportTplPagePtr TplPageLoader::ReadPage(const DBConnectPtr& conn, const DBFieldList& f, bool withEntities)
{
    if (f.size() < kPageColumns) {
        Warn("A template page row has too few columns; it is skipped.");
        return ReportTplPagePtr();
    }
    ReportTplPagePtr page(new ReportTplPage);
    // Indexes 0 to 8 follow the value order of the insert in TplPageWriter::CreateTplPage; the two
    // have to change together.
    page->SetID(f[0]->AsInt64());
    page->SetName(f[1]->AsText());
    page->SetTplPageType(static_cast<tagReportTplPageType>(f[2]->AsInt32()));
    page->SetPaperWidth(f[3]->AsInt32());
    page->SetPaperHeight(f[4]->AsInt32());
    page->SetLeftMargin(f[5]->AsInt32());
    page->SetRightMargin(f[6]->AsInt32());
    page->SetTopMargin(f[7]->AsInt32());
    page->SetBottomMargin(f[8]->AsInt32());
    TplEntityListPtr entities;
    EntityGroupListPtr groups;
    if (withEntities) {
        // Entities first: LoadGroupList picks the group members out of this list.
        entities = LoadEntityList(conn, page->GetID());
        groups = LoadGroupList(conn, page->GetID(), entities);
    } else {
        // The page gets empty lists rather than null ones, so callers can walk them either way.
        entities.reset(new TplEntityList);
        groups.reset(new EntityGroupList);
    }
    entities->SetModified(0);
    page->SetTplEntityList(entities);
    groups->SetModified(0);
    page->SetEntityGroupList(groups);
    // Last, after the setters, so that the page comes out unmodified.
    page->SetModified(0);
    return page;
}

TplEntityListPtr TplPageLoader::LoadEntityList(const DBConnectPtr& conn, int64_t pageId)
{
    TplEntityListPtr entities(new TplEntityList);
    // Collected first, because pictures and table columns are fetched with queries of their own in
    // the loop below.
    std::vector<TplEntityRow> rows;
    ForEachRow(conn, EntitiesOf(pageId), [&](const DBFieldList& f, int) {
        if (auto row = TplEntityRow::Read(f))
            rows.push_back(*row);
        else
            Warn("A template entity row of page " + std::to_string(pageId) + " has too few columns; it is skipped.");
    });
    for (const TplEntityRow& row : rows) {
        if (row.type == ENTITY_GRID_COLUMN)
            continue; // loaded with its table
        ITplEntityPtr entity = row.ToEntity();
        if (!entity) {
            Warn("A template entity of page " + std::to_string(pageId) + " has the unknown type " +
                 std::to_string(row.type) + "; it is skipped.");
            continue;
        }
        if (row.type == ENTITY_STATIC_IMAGE) {
            // The cast cannot fail, since ToEntity builds a StaticImgEntity for this type.
            boost::dynamic_pointer_cast<StaticImgEntity>(entity)->SetImgData(LoadImage(conn, row.id));
        } else if (row.type == ENTITY_GRID) {
            const GridColumnListPtr columns = boost::dynamic_pointer_cast<GridTplEntity>(entity)->GetGridColumnList();
            ForEachRow(conn,
                       "select * from report_tplEntity where intData20 = " + SqlText::Id(row.id) + " order by rowid;",
                       [&](const DBFieldList& f, int) {
                           // The query matches on intData20 alone, so the type is tested before a
                           // row is taken as a column. Row order gives the columns back in the
                           // order they were saved.
                           auto column = TplEntityRow::Read(f);
                           if (column && column->type == ENTITY_GRID_COLUMN)
                               columns->push_back(column->ToColumn());
                       });
            columns->SetModified(0);
        }
        // ToEntity cleared the flag already, but the picture or columns were added after that.
        entity->SetModified(0);
        entities->push_back(entity);
    }
    entities->SetModified(0);
    return entities;
}

EntityGroupListPtr TplPageLoader::LoadGroupList(const DBConnectPtr& conn, int64_t pageId,
                                                const TplEntityListPtr& entities)
{
    EntityGroupListPtr groups(new EntityGroupList);
    ForEachRow(conn,
               "select * from report_entityGroup where tplPageID = " + SqlText::Id(pageId) + " order by rowid;",
               [&](const DBFieldList& f, int) {
                   if (f.size() < kGroupColumns)
                       return;
                   EntityGroupPtr group(new EntityGroup);
                   group->SetID(f[0]->AsInt64());
                   // Field 1 is the page id, already fixed by the query, so the name is field 2.
                   group->SetName(f[2]->AsText());
                   groups->push_back(group);
               });
    // Maps an entity id to its group id. Membership is stored only in the entity rows, so they are
    // read a second time, and not at all when the page has no groups.
    std::map<int64_t, int64_t> groupOf;
    if (!groups->empty())
        ForEachRow(conn, EntitiesOf(pageId), [&](const DBFieldList& f, int) {
            // A group id of -1 is what the writer stores for an entity outside any group.
            if (f.size() >= 2 && f[1]->AsInt64() != -1)
                groupOf[f[0]->AsInt64()] = f[1]->AsInt64();
        });
    for (const EntityGroupPtr& group : *groups) {
        TplEntityListPtr members(new TplEntityList);
        // The map is sorted by entity id, and so are the members: with 7 and 3 in group 2 and 9 in
        // group 5, group 2 gets 3, then 7. Column rows carry their table's group id too; an id
        // that the lookup does not find in entities is left out.
        for (const auto& [entityId, groupId] : groupOf)
            if (groupId == group->GetID())
                if (ITplEntityPtr entity = entities->GetEntityByID(entityId))
                    members->push_back(entity);
        members->SetModified(0);
        group->SetTplEntityList(members);
    }
    groups->SetModified(0);
    return groups;
}

} // namespace Quorvant
