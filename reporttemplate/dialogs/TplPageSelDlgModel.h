#pragma once
// What the page selection dialog does, without its window: the stored pages (without their
// entities) of the allowed types, one type at a time, and OK taking the selected row's page.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/model/ReportTplPageList.h"

#include <string>
#include <vector>

namespace Quorvant {

class TplPageSelDlgModel {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    explicit TplPageSelDlgModel(DBConnectPtr conn = DBConnectPtr());

    void Init(const std::vector<tagReportTplPageType>& types) { m_types = types; }
    // Loads the pages; the first allowed type is selected.
    void Open();

    const std::vector<tagReportTplPageType>& Types() const { return m_types; }
    int TypeIndex() const { return m_typeIndex; }
    void SelectType(int index);
    // The pages of the selected type, in library order: the grid's rows.
    const std::vector<ReportTplPagePtr>& Rows() const { return m_rows; }
    int RowSelection() const { return m_row; }
    void SelectRow(int row) { m_row = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1; }
    // False, with the notice 17312, when no row is selected: the dialog stays.
    bool Ok();
    ReportTplPagePtr GetSelTplPage() const { return m_selected; }

private:
    DBConnectPtr m_conn;
    std::vector<tagReportTplPageType> m_types;
    ReportTplPageListPtr m_all;
    int m_typeIndex = -1;
    std::vector<ReportTplPagePtr> m_rows;
    int m_row = -1;
    ReportTplPagePtr m_selected;
};

} // namespace Quorvant
