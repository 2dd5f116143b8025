#pragma once
// Reads report templates from the report library: each template with its pages in their
// print order. The templates are left unmodified. A query the database rejects raises the
// database layer's exception.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/model/ReportTplList.h"

#include <vector>

namespace Quorvant {

class ReportTplLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // Every template. Every page of the library is loaded once (with its entities and groups
    // when withEntities is set), so a page listed by two templates is one object; a page-list
    // row naming a missing page is skipped.
    static ReportTplListPtr LoadAllReportTpl(int withEntities);
    static ReportTplListPtr LoadAllReportTpl(const DBConnectPtr& conn, int withEntities);
    // One template with its pages loaded whole; empty when no row has the id.
    static ReportTplPtr LoadReportTpl(int64_t id);
    static ReportTplPtr LoadReportTpl(const DBConnectPtr& conn, int64_t id);

private:
    // Every page-list row by ascending page index: template ids and page ids side by side.
    static void LoadAllTplPage(const DBConnectPtr& conn, std::vector<int64_t>& tplIds, std::vector<int64_t>& pageIds);
};

} // namespace Quorvant
