#pragma once
// Writes report templates to the report library: the template's row and its page-list rows
// (the pages themselves are written by TplPageWriter). The transaction switch and the
// results are those of TplPageWriter: false on the first failing statement, with the
// writer's own transaction rolled back.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/model/ReportTpl.h"

namespace Quorvant {

class ReportTplWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Report template writer";

    // The current time is written as both creation and modification time; the object's own
    // times are neither written nor changed. Clears the template's flag.
    static bool CreateReportTpl(const ReportTplPtr& tpl, int transaction);
    static bool CreateReportTpl(const DBConnectPtr& conn, const ReportTplPtr& tpl, int transaction);
    // The template's row; its page-list rows go with it, its pages stay in the library.
    static bool DeleteReportTpl(int64_t id, int transaction);
    static bool DeleteReportTpl(const DBConnectPtr& conn, int64_t id, int transaction);
    // Name and comment; clears the template's flag.
    static bool UpdateBasicData(const ReportTplPtr& tpl, int transaction);
    static bool UpdateBasicData(const DBConnectPtr& conn, const ReportTplPtr& tpl, int transaction);
    static bool UpdateModifyDate(int64_t id, int64_t time, int transaction);
    static bool UpdateModifyDate(const DBConnectPtr& conn, int64_t id, int64_t time, int transaction);
    // Replaces the template's page-list rows by the pages of the list, in list order.
    static bool UpdateTplPage(int64_t id, const ReportTplPageListPtr& pages, int transaction);
    static bool UpdateTplPage(const DBConnectPtr& conn, int64_t id, const ReportTplPageListPtr& pages, int transaction);
};

} // namespace Quorvant
