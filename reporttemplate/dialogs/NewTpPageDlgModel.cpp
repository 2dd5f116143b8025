/*
 * Prepares the fields for a new template page from the design configuration and turns them into a
 * page on Ok. The display unit is fixed at construction and serves both conversions, from pixels
 * to the fields and back. The six lengths are known only by their position in the values array,
 * which the constructor fills and Ok reads in the same order.
 */
#include "reporttemplate/dialogs/NewTpPageDlgModel.h"

#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "utility/MultiLanguageMgr.h"

namespace Quorvant {

using namespace TplDlgSupport;

namespace {
constexpr int NewPageName = 17143; // "New Template Page"
}

NewTpPageDlgModel::NewTpPageDlgModel() : m_unit(DisplayUnit())
{
    // Without loaded translations (tools, tests) the English name.
    if (!MultiLanguageMgr::GetInstance()->FindTranslation(NewPageName, m_fields.name) || m_fields.name.empty())
        m_fields.name = "New Template Page";
    const auto param = TplDesignConfig::GetInstance()->GetTemplateParam();
    // The order is paper width, paper height, then left, right, top and bottom margin; Ok relies
    // on these positions.
    const int lengths[] = {param->GetPaperWidth(), param->GetPaperHeight(), param->GetLeftMargin(),
                           param->GetRightMargin(), param->GetTopMargin(), param->GetBottomMargin()};
    for (size_t i = 0; i < m_fields.values.size(); ++i)
        m_fields.values[i] = ToDisplay(lengths[i], m_unit);
}

int NewTpPageDlgModel::Digits() const
{
    // The qualifier is needed: a plain Digits would name this member, not the helper.
    return TplDlgSupport::Digits(m_unit);
}

// Follows the order of GetAllPageType, as Ok uses the chosen name's index in that same list.
std::vector<std::string> NewTpPageDlgModel::TypeNames() const
{
    std::vector<std::string> names;
    for (tagReportTplPageType type : ReportTplPage::GetAllPageType())
        names.push_back(ReportTplPage::GetTplPageTypeName(type));
    return names;
}

ReportTplPagePtr NewTpPageDlgModel::Ok()
{
    const std::vector<tagReportTplPageType> types = ReportTplPage::GetAllPageType();
    // An index outside the types, such as -1 for no choice, falls back to the first type.
    const int index = m_fields.typeIndex >= 0 && m_fields.typeIndex < static_cast<int>(types.size())
                          ? m_fields.typeIndex
                          : 0;
    // Each call builds a fresh page, so a page returned earlier is not altered.
    m_page.reset(new ReportTplPage);
    m_page->SetName(m_fields.name);
    m_page->SetTplPageType(types[index]);
    m_page->SetPaperWidth(ToPixels(m_fields.values[0], m_unit));
    m_page->SetPaperHeight(ToPixels(m_fields.values[1], m_unit));
    m_page->SetLeftMargin(ToPixels(m_fields.values[2], m_unit));
    m_page->SetRightMargin(ToPixels(m_fields.values[3], m_unit));
    m_page->SetTopMargin(ToPixels(m_fields.values[4], m_unit));
    m_page->SetBottomMargin(ToPixels(m_fields.values[5], m_unit));
    m_page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    m_page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
    return m_page;
}

} // namespace Quorvant
