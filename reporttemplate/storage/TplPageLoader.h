#pragma once
// Reads template pages with their entities (a table with its columns, a picture with its
// image) and entity groups from the report library. Lists come in the order the rows were
// written. Everything loaded is left unmodified; groups keep the flag of their constructor.
// A query the database rejects raises the database layer's exception.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBFieldList.h"
#include "reporttemplate/model/ReportTplPageList.h"

namespace Quorvant {

class TplPageLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Report template loader";

    // Every page; with 0, each with new empty entity and group lists and report_tplEntity
    // unread. On the report library connection, or on the given one.
    static ReportTplPageListPtr LoadAllReportTplPage(int withEntities);
    static ReportTplPageListPtr LoadAllReportTplPage(const DBConnectPtr& conn, int withEntities);
    // One page with its entities and groups; empty when no row has the id.
    static ReportTplPagePtr LoadReportTplPage(int64_t id);
    static ReportTplPagePtr LoadReportTplPage(const DBConnectPtr& conn, int64_t id);

private:
    static ReportTplPagePtr ReadPage(const DBConnectPtr& conn, const DBFieldList& row, bool withEntities);
    // A row of a type that is no page entity is skipped with an event-log warning; a column
    // row is loaded with its table.
    static TplEntityListPtr LoadEntityList(const DBConnectPtr& conn, int64_t pageId);
    // Members in ascending entity id, from the group column of the entity rows.
    static EntityGroupListPtr LoadGroupList(const DBConnectPtr& conn, int64_t pageId, const TplEntityListPtr& entities);
};

} // namespace Quorvant
