#pragma once
// Report templates in order.
#include "reporttemplate/model/ReportTpl.h"

namespace Quorvant {

class ReportTplList;
using ReportTplListPtr = boost::shared_ptr<ReportTplList>;

class ReportTplList : public std::vector<ReportTplPtr>, public QvData {
public:
    ReportTplList() = default;
    // A new list of the templates of the type, sharing them.
    ReportTplListPtr GetTplByType(tagReportTplType type) const;
    ReportTplPtr GetTplByID(int64_t id) const;
    // Removes the first template with the id.
    void DeleteReportTpl(int64_t id);
};

} // namespace Quorvant
