/*
 * Fills three combo boxes from the model when the dialog opens and gives their selections back on
 * OK. Button 2 closes without touching the model.
 */
#include "reporttemplate/dialogs/ui/DflTplDlg.h"

#include "reporttemplate/dialogs/ui/TplDlgControls.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

using namespace TplDlgControls;

namespace {

// In the order of the model's Choices(), since both loops pair them by index. A change of order
// here would store a sheet template as a task template.
constexpr int kCombos[] = {DflTplDlg::SheetID, DflTplDlg::TaskID, DflTplDlg::LabelID};

} // namespace

DflTplDlg::DflTplDlg(wxWindow* parent, DflTplDlgModel::DBConnectPtr conn)
    : QVDialog(TemplateID, parent), m_model(std::move(conn))
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedOk(); }, 1);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); }, 2);
}

bool DflTplDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_model.Open();
    for (size_t i = 0; i < 3; ++i) {
        const DflTplDlgModel::Choice& choice = m_model.Choices()[i];
        std::vector<std::string> names;
        for (const auto& entry : choice.entries)
            names.push_back(entry.second);
        Fill(this, kCombos[i], names, choice.selection);
    }
    return true;
}

void DflTplDlg::OnBnClickedOk()
{
    for (size_t i = 0; i < 3; ++i)
        m_model.Choices()[i].selection = Selection(this, kCombos[i]);
    // When the model refuses, the dialog stays open with the selections as they are.
    if (m_model.Ok())
        EndModal(1);
}

} // namespace Quorvant
