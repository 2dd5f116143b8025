#pragma once
// One built page: the template page it came from (shared; paper size and margins are read
// through it) and its entities, none until set.
#include "reportprinter/model/RptEntityList.h"
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

class ReportPage {
public:
    explicit ReportPage(const ReportTplPagePtr& tplPage) : m_tplPage(tplPage) {}

    ReportTplPagePtr GetReportTplPage() const { return m_tplPage; }
    void SetReportTplPage(const ReportTplPagePtr& tplPage) { m_tplPage = tplPage; }
    RptEntityListPtr GetRptEntityList() const { return m_entities; }
    void SetRptEntityList(const RptEntityListPtr& entities) { m_entities = entities; }

private:
    ReportTplPagePtr m_tplPage;
    RptEntityListPtr m_entities;
};

using ReportPagePtr = boost::shared_ptr<ReportPage>;

} // namespace Quorvant
