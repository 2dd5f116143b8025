/*
 * Saves, deletes and updates template pages through SQL on the report library. Each public method
 * has a short form that takes the library's connection and a full form that does the work inside
 * Write, which runs all its statements as one unit and reports success. Creating a page writes the
 * page row, then each entity with its picture or columns, then the groups. Modified flags in
 * memory are cleared only once that unit has succeeded, so a failed save leaves the page marked as
 * changed.
 */
#include "reporttemplate/storage/TplPageWriter.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/StoreWrite.h"
#include "dbwrapper/SqlText.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/storage/TplEntityRow.h"

namespace Quorvant {

namespace {

using DBConnectPtr = TplPageWriter::DBConnectPtr;

// The runs of blanks that space the parts of the entity statements.
const std::string kEntityGap = std::string(14, '\t') + "   ";
// For the rows of table columns; kEntityGap serves the entity rows.
const std::string kColumnGap = std::string(15, '\t') + "   ";
// This and the next one space the page statements. They are only white space between SQL parts, so
// their length does not affect what is stored.
const std::string kPageGap = std::string(16, '\t');
const std::string kUpdateGap = std::string(13, '\t') + "  ";

DBConnectPtr WriterReportConnection()
{
    return DataBaseMgr::GetInstance()->GetRptLibDBConnect();
}

// The one way into StoreWrite::Run for this writer: it adds the log task name and the subject,
// while what names the operation. The work is a callable without arguments that issues the
// statements.
template <class Work>
bool Write(const DBConnectPtr& conn, int transaction, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, transaction, TplPageWriter::LogTaskName, "The template page", what, work);
}

std::string Int(int value)
{
    return std::to_string(value);
}

void SavePicture(const DBConnectPtr& conn, const StaticImgEntity& picture)
{
    const ImgDataPtr image = picture.GetImgData();
    // No image means no row, and the loader then gives the entity a null image again.
    if (!image)
        return;
    const auto* bytes = static_cast<const unsigned char*>(image->GetData());
    // Missing data or a size of 0 or less counts as empty. The row is still written, with no bytes
    // and the extension.
    const size_t size = bytes && image->GetSize() > 0 ? static_cast<size_t>(image->GetSize()) : 0;
    boost::shared_ptr<DBFieldList> fields(new DBFieldList);
    fields->push_back(boost::shared_ptr<DBField>(new DBField("entityID", Variant(picture.GetID()))));
    // The bytes travel as a field value through InsertRecord, not as text in a statement like the
    // other rows.
    fields->push_back(boost::shared_ptr<DBField>(new DBField("imgData", Variant(ByteArray(bytes, bytes + size)))));
    fields->push_back(boost::shared_ptr<DBField>(new DBField("imgExt", Variant(image->GetExt()))));
    conn->InsertRecord("report_entityImgData", fields, 0);
}

} // namespace

bool TplPageWriter::CreateTplPage(const ReportTplPagePtr& page, int transaction)
{
    return CreateTplPage(WriterReportConnection(), page, transaction);
}

bool TplPageWriter::CreateTplPage(const DBConnectPtr& conn, const ReportTplPagePtr& page, int transaction)
{
    // A null page fails before any transaction is started.
    if (!page)
        return false;
    const bool ok = Write(conn, transaction, "create", [&] {
        // No columns are named, so the nine values must keep the table's order, the one ReadPage
        // relies on when loading.
        conn->ExecuteModify("insert into report_reportTplPage values (" + SqlText::Id(page->GetID()) + ", " +
                                SqlText::Text(page->GetName()) + ", " + Int(page->GetTplPageType()) + ", " + kPageGap +
                                Int(page->GetPaperWidth()) + ", " + Int(page->GetPaperHeight()) + ", " +
                                Int(page->GetLeftMargin()) + ", " + Int(page->GetRightMargin()) + ", " +
                                Int(page->GetTopMargin()) + ", " + Int(page->GetBottomMargin()) + ");",
                            0);
        // The groups are passed along because each entity row carries the id of its group; the
        // group rows themselves follow afterwards.
        SaveEntityList(conn, page->GetID(), page->GetEntityGroupList(), page->GetTplEntityList());
        SaveGroupList(conn, page->GetID(), page->GetEntityGroupList());
    });
    if (!ok)
        return false;
    // Only a page that was written whole is marked saved.
    if (const TplEntityListPtr entities = page->GetTplEntityList()) {
        for (const ITplEntityPtr& entity : *entities) {
            if (!entity)
                continue;
            if (auto grid = boost::dynamic_pointer_cast<GridTplEntity>(entity); grid && grid->GetGridColumnList()) {
                for (const GridColumnPtr& column : *grid->GetGridColumnList())
                    if (column)
                        column->SetModified(0);
                grid->GetGridColumnList()->SetModified(0);
            }
            entity->SetModified(0);
        }
        entities->SetModified(0);
    }
    if (page->GetEntityGroupList())
        page->GetEntityGroupList()->SetModified(0);
    page->SetModified(0);
    return true;
}

void TplPageWriter::SaveEntityList(const DBConnectPtr& conn, int64_t pageId, const EntityGroupListPtr& groups,
                                   const TplEntityListPtr& entities)
{
    if (!entities)
        return;
    for (const ITplEntityPtr& entity : *entities) {
        // A table's columns are written by SaveEntity together with their table, so a column found
        // directly in the list is passed over.
        if (!entity || entity->GetType() == ENTITY_GRID_COLUMN)
            continue;
        const EntityGroupPtr group = groups ? groups->GetGroupByEntity(entity) : EntityGroupPtr();
        // The id -1 marks an entity without a group, and LoadGroupList tests for the same value.
        SaveEntity(conn, pageId, group ? group->GetID() : -1, entity);
    }
}

// The entity's own row goes first. For a table the column rows follow in list order, which the
// loader restores by sorting on rowid.
void TplPageWriter::SaveEntity(const DBConnectPtr& conn, int64_t pageId, int64_t groupId, const ITplEntityPtr& entity)
{
    conn->ExecuteModify(TplEntityRow::FromEntity(*entity, pageId, groupId).InsertSql(kEntityGap), 0);
    if (entity->GetType() == ENTITY_STATIC_IMAGE) {
        SavePicture(conn, dynamic_cast<const StaticImgEntity&>(*entity));
    } else if (entity->GetType() == ENTITY_GRID) {
        const GridColumnListPtr columns = boost::dynamic_pointer_cast<GridTplEntity>(entity)->GetGridColumnList();
        if (columns)
            for (const GridColumnPtr& column : *columns)
                if (column)
                    conn->ExecuteModify(
                        TplEntityRow::FromColumn(*column, pageId, groupId, entity->GetID()).InsertSql(kColumnGap), 0);
    }
}

// Stores only id, page and name. Which entities belong to a group is kept in the entity rows, so
// saving the groups alone does not change membership.
void TplPageWriter::SaveGroupList(const DBConnectPtr& conn, int64_t pageId, const EntityGroupListPtr& groups)
{
    if (!groups)
        return;
    for (const EntityGroupPtr& group : *groups)
        if (group)
            conn->ExecuteModify("insert into report_entityGroup values (" + SqlText::Id(group->GetID()) + ", " +
                                    SqlText::Id(pageId) + ", " + SqlText::Text(group->GetName()) + ");",
                                0);
}

bool TplPageWriter::DeleteTplPage(int64_t id, int fromTemplates, int transaction)
{
    return DeleteTplPage(WriterReportConnection(), id, fromTemplates, transaction);
}

bool TplPageWriter::DeleteTplPage(const DBConnectPtr& conn, int64_t id, int fromTemplates, int transaction)
{
    return Write(conn, transaction, "delete", [&] {
        conn->ExecuteModify("delete from report_reportTplPage where id = " + SqlText::Id(id) + ";", 0);
        // Skipped when a page is deleted only to be written again, so that the templates listing
        // it keep their entries.
        if (fromTemplates)
            conn->ExecuteModify("delete from report_tplPageList where tplPageID = " + SqlText::Id(id) + ";", 0);
    });
}

bool TplPageWriter::UpdateBasicData(const ReportTplPagePtr& page, int transaction)
{
    return UpdateBasicData(WriterReportConnection(), page, transaction);
}

// Changes the page row in place and leaves entity and group rows alone, so edits to those need a
// full re-save.
bool TplPageWriter::UpdateBasicData(const DBConnectPtr& conn, const ReportTplPagePtr& page, int transaction)
{
    if (!page)
        return false;
    const bool ok = Write(conn, transaction, "update", [&] {
        conn->ExecuteModify("update report_reportTplPage set name = " + SqlText::Text(page->GetName()) +
                                ", pageWidth = " + Int(page->GetPaperWidth()) + ", pageHeight = " +
                                Int(page->GetPaperHeight()) + ", " + kUpdateGap + "leftMargin = " +
                                Int(page->GetLeftMargin()) + ", rightMargin = " + Int(page->GetRightMargin()) +
                                ", topMargin = " + Int(page->GetTopMargin()) + ", bottomMargin = " +
                                Int(page->GetBottomMargin()) + " " + kUpdateGap + "where id = " +
                                SqlText::Id(page->GetID()) + ";",
                            0);
    });
    // Only the page's own flag is cleared, because nothing below the page was written; the flags
    // of its lists and entities stay as they are.
    if (ok)
        page->SetModified(0);
    return ok;
}

} // namespace Quorvant
