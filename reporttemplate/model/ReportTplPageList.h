#pragma once
// Pages in order: a template's pages in print order, or every page of the report library.
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

class ReportTplPageList;
using ReportTplPageListPtr = boost::shared_ptr<ReportTplPageList>;

class ReportTplPageList : public std::vector<ReportTplPagePtr>, public QvData {
public:
    ReportTplPageList() = default;
    // A new list of the pages of the type, sharing them.
    ReportTplPageListPtr GetPageByType(tagReportTplPageType type) const;
    ReportTplPagePtr GetPageByID(int64_t id) const;
    // Removes the first page with the id from this list only.
    void DeleteReportTplPage(int64_t id);
};

} // namespace Quorvant
