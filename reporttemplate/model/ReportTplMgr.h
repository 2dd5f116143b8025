#pragma once
// Builds report template pages.
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

class ReportTplMgr {
public:
    // A new unnamed page of no type with the paper size and margins of the report design
    // configuration, and new empty entity and group lists.
    static ReportTplPagePtr BuildEmptyReportTpl();
};

} // namespace Quorvant
