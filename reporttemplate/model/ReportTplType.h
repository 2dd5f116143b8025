#pragma once
// The kinds of report templates and of their pages, stored in the report library.

namespace Quorvant {

enum tagReportTplType : int {
    REPORT_TPL_NONE = 0,
    REPORT_TPL_SHEET = 2,
    REPORT_TPL_TASK = 4,
    REPORT_TPL_LABEL = 6,
};

enum tagReportTplPageType : int {
    TPL_PAGE_NONE = 0,
    TPL_PAGE_SHEET = 2,
    TPL_PAGE_TASK = 4,
    TPL_PAGE_LABEL = 6,
};

} // namespace Quorvant
