#pragma once
// A built report: its pages in order, none until set.
#include "reportprinter/model/ReportPageList.h"

namespace Quorvant {

class ReportData {
public:
    ReportData() = default;
    ReportPageListPtr GetReportPageList() const { return m_pages; }
    void SetReportPageList(const ReportPageListPtr& pages) { m_pages = pages; }

private:
    ReportPageListPtr m_pages;
};

using ReportDataPtr = boost::shared_ptr<ReportData>;

} // namespace Quorvant
