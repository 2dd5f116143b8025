/*
 * Answers questions about a page from its entity and group lists, either of which may be null, and
 * names the page types.
 */
#include "reporttemplate/model/ReportTplPage.h"

#include "basedata/DataText.h"

namespace Quorvant {

int ReportTplPage::IsModified() const
{
    // The entity list is asked through its virtual IsModified, the group list only for its own
    // flag through the qualified call.
    return QvData::IsModified() || (m_entities && m_entities->IsModified()) ||
                   (m_groups && m_groups->QvData::IsModified())
               ? 1
               : 0;
}

bool ReportTplPage::IncludeGridEntity() const
{
    // A page without an entity list counts as having no table.
    return m_entities && !m_entities->GetEntityByType(ENTITY_GRID)->empty();
}

std::vector<tagReportTplPageType> ReportTplPage::GetAllPageType()
{
    return {TPL_PAGE_SHEET, TPL_PAGE_TASK, TPL_PAGE_LABEL};
}

std::string ReportTplPage::GetTplPageTypeName(tagReportTplPageType type)
{
    switch (type) {
    case TPL_PAGE_SHEET: return DataText::TranslateString(17233);
    case TPL_PAGE_TASK: return DataText::TranslateString(17234);
    case TPL_PAGE_LABEL: return DataText::TranslateString(17235);
    default: return std::string();
    }
}

} // namespace Quorvant
