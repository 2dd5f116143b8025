#pragma once
// Writes template pages to the report library: the page row, a row per entity (a table's
// columns in rows of their own right after it), the pictures of fixed pictures and the group
// rows. A page's entity, picture and group rows leave with its row, so a page is re-saved by
// DeleteTplPage(id, 0, 0) and CreateTplPage(page, 0) in one transaction of the caller.
//
// With a non-zero transaction switch a writer runs in a transaction of its own, with 0 in
// the caller's. On the first failing statement it answers false and writes an event-log
// warning; its own transaction is rolled back, the caller's is left to the caller.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

class TplPageWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Report template writer";

    // On the report library connection, or on the given one. Clears the modified flags of
    // the page, its entity and group lists, its entities, tables' columns and column lists.
    static bool CreateTplPage(const ReportTplPagePtr& page, int transaction);
    static bool CreateTplPage(const DBConnectPtr& conn, const ReportTplPagePtr& page, int transaction);
    // Deletes the page row (with its entities, pictures and groups) and, when fromTemplates
    // is set, its rows in the templates' page lists.
    static bool DeleteTplPage(int64_t id, int fromTemplates, int transaction);
    static bool DeleteTplPage(const DBConnectPtr& conn, int64_t id, int fromTemplates, int transaction);
    // Name, paper size and margins (not the type); clears the page's own flag.
    static bool UpdateBasicData(const ReportTplPagePtr& page, int transaction);
    static bool UpdateBasicData(const DBConnectPtr& conn, const ReportTplPagePtr& page, int transaction);

private:
    static void SaveEntityList(const DBConnectPtr& conn, int64_t pageId, const EntityGroupListPtr& groups,
                               const TplEntityListPtr& entities);
    static void SaveEntity(const DBConnectPtr& conn, int64_t pageId, int64_t groupId, const ITplEntityPtr& entity);
    static void SaveGroupList(const DBConnectPtr& conn, int64_t pageId, const EntityGroupListPtr& groups);
};

} // namespace Quorvant
