#pragma once
// A report template: a named, stored business object listing in print order the pages of
// one report of its type. It records only which pages it holds and in which order, so a
// change inside a page does not mark it.
#include "basedata/BusinessData.h"
#include "reporttemplate/model/ReportTplPageList.h"

namespace Quorvant {

class ReportTpl;
using ReportTplPtr = boost::shared_ptr<ReportTpl>;

class ReportTpl : public BusinessData {
public:
    ReportTpl() = default;

    BusinessDataType GetBusinessDataType() const override { return BUSINESS_DATA_REPORT_TPL; }
    void SetReportTplType(tagReportTplType type) { m_type = type; }
    tagReportTplType GetReportTplType() const { return m_type; }
    void SetReportTplPageList(const ReportTplPageListPtr& pages) { m_pages = pages; }
    ReportTplPageListPtr GetReportTplPageList() const { return m_pages; }

    // Its own flag or its page list's own flag.
    int IsModified() const override;

    static std::vector<tagReportTplType> GetAllTplType();
    // Translated at each call; empty for a value that is no template type.
    static std::string GetReportTplTypeName(tagReportTplType type);
    // The page types a template of the type may hold; empty for a value that is no type.
    static std::vector<tagReportTplPageType> GetLegalPageType(tagReportTplType type);

private:
    tagReportTplType m_type = REPORT_TPL_NONE;
    ReportTplPageListPtr m_pages;
};

} // namespace Quorvant
