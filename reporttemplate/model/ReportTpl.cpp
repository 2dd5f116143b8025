/*
 * Answers whether a template has changed and holds the fixed rules of the template types: which
 * exist, what they are called and which page types each accepts.
 */
#include "reporttemplate/model/ReportTpl.h"

#include "basedata/DataText.h"

namespace Quorvant {

int ReportTpl::IsModified() const
{
    // The qualified calls skip virtual dispatch; a plain IsModified() here would call this
    // override again without end.
    return QvData::IsModified() || (m_pages && m_pages->QvData::IsModified()) ? 1 : 0;
}

std::vector<tagReportTplType> ReportTpl::GetAllTplType()
{
    return {REPORT_TPL_SHEET, REPORT_TPL_TASK, REPORT_TPL_LABEL};
}

std::string ReportTpl::GetReportTplTypeName(tagReportTplType type)
{
    switch (type) {
    case REPORT_TPL_SHEET: return DataText::TranslateString(17243);
    case REPORT_TPL_TASK: return DataText::TranslateString(17244);
    case REPORT_TPL_LABEL: return DataText::TranslateString(17245);
    default: return std::string();
    }
}

std::vector<tagReportTplPageType> ReportTpl::GetLegalPageType(tagReportTplType type)
{
    switch (type) {
    case REPORT_TPL_SHEET: return {TPL_PAGE_SHEET};
    // A task template is the one type that accepts two page types.
    case REPORT_TPL_TASK: return {TPL_PAGE_SHEET, TPL_PAGE_TASK};
    case REPORT_TPL_LABEL: return {TPL_PAGE_LABEL};
    default: return {};
    }
}

} // namespace Quorvant
