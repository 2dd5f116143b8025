/*
 * Offers the template types by name and keeps the chosen one in m_type when OK is pressed. The
 * choice holds names alone, so both methods call GetAllTplType and rely on its order being the
 * same each time.
 */
#include "reporttemplate/dialogs/ui/TplTypeSelDlg.h"

#include "reporttemplate/dialogs/ui/TplDlgControls.h"
#include "reporttemplate/model/ReportTpl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

TplTypeSelDlg::TplTypeSelDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const std::vector<tagReportTplType> types = ReportTpl::GetAllTplType();
        const int index = TplDlgControls::Selection(this, TypeID);
        // An index out of range leaves m_type as it was, REPORT_TPL_NONE at first, and the dialog
        // still ends with 1.
        if (index >= 0 && index < static_cast<int>(types.size()))
            m_type = types[index];
        EndModal(1);
    }, 1);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); }, 2);
}

bool TplTypeSelDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    std::vector<std::string> names;
    for (tagReportTplType type : ReportTpl::GetAllTplType())
        names.push_back(ReportTpl::GetReportTplTypeName(type));
    TplDlgControls::Fill(this, TypeID, names, 0);
    return true;
}

} // namespace Quorvant
