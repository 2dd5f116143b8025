/*
 * Offers the loaded pages one type at a time and hands out the chosen one. Init has to set the
 * types before Open, which selects the first of them; the type fills the rows, and Ok turns the
 * selected row into the result.
 */
#include "reporttemplate/dialogs/TplPageSelDlgModel.h"

#include "basedata/DataBaseMgr.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/storage/TplPageLoader.h"

namespace Quorvant {

TplPageSelDlgModel::TplPageSelDlgModel(DBConnectPtr conn) : m_conn(std::move(conn)), m_all(new ReportTplPageList) {}

void TplPageSelDlgModel::Open()
{
    m_all = TplPageLoader::LoadAllReportTplPage(m_conn ? m_conn : DataBaseMgr::GetInstance()->GetRptLibDBConnect(), 0);
    SelectType(m_types.empty() ? -1 : 0);
}

void TplPageSelDlgModel::SelectType(int index)
{
    // An index outside the list becomes -1, which leaves no rows: with two types, 2 gives -1.
    m_typeIndex = index >= 0 && index < static_cast<int>(m_types.size()) ? index : -1;
    m_rows.clear();
    m_row = -1;
    if (m_typeIndex < 0)
        return;
    const ReportTplPageListPtr pages = m_all->GetPageByType(m_types[m_typeIndex]);
    m_rows.assign(pages->begin(), pages->end());
}

bool TplPageSelDlgModel::Ok()
{
    if (m_row < 0) {
        TplDlgSupport::Notice(TplDlgSupport::Text(17312));
        return false;
    }
    m_selected = m_rows[m_row];
    return true;
}

} // namespace Quorvant
