/*
 * Lets the user pick a type and then a stored page of that type. OnInitDialog opens the model,
 * fills the type choice and shows the rows; a newly chosen type goes to the model and ShowRows
 * refills the grid. The grid's row is read when OK is pressed, not when it is clicked.
 */
#include "reporttemplate/dialogs/ui/TplPageSelDlg.h"

#include "reporttemplate/dialogs/ui/TplDlgControls.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

using namespace TplDlgControls;

TplPageSelDlg::TplPageSelDlg(wxWindow* parent, TplPageSelDlgModel::DBConnectPtr conn)
    : QVDialog(TemplateID, parent), m_model(std::move(conn))
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    m_grid = MakePageGrid(this, GridID);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_model.SelectType(Selection(this, TypeID));
        ShowRows();
    }, TypeID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.SelectRow(SelectedRow(m_grid));
        if (m_model.Ok())
            EndModal(1);
    }, 1);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); }, 2);
}

bool TplPageSelDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_model.Open();
    std::vector<std::string> names;
    // Names go in the order of Types(), so a position in the choice is also the index SelectType
    // gets.
    for (tagReportTplPageType type : m_model.Types())
        names.push_back(ReportTplPage::GetTplPageTypeName(type));
    Fill(this, TypeID, names, m_model.TypeIndex());
    ShowRows();
    return true;
}

void TplPageSelDlg::ShowRows()
{
    FillPageGrid(m_grid, m_model.Rows(), -1);
}

} // namespace Quorvant
