/*
 * Collects the name, type and six lengths of a new page and hands them to the model in one step at
 * OK. Until then the model's fields keep their proposed values, and Cancel leaves without reading
 * the controls.
 */
#include "reporttemplate/dialogs/ui/NewTpPageDlg.h"

#include "reporttemplate/dialogs/ui/TplDlgControls.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

using namespace TplDlgControls;

NewTpPageDlg::NewTpPageDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    MakeLengthEdits(this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        NewTpPageDlgModel::Fields& fields = m_model.GetFields();
        fields.name = GetText(this, NameID);
        fields.typeIndex = Selection(this, TypeID);
        fields.values = GetLengths(this);
        m_model.Ok();
        EndModal(1);
    }, 1);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); }, 2);
}

bool NewTpPageDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    SetText(this, NameID, m_model.GetFields().name);
    // The list opens on its first entry; the user's choice reaches the model as typeIndex at OK.
    Fill(this, TypeID, m_model.TypeNames(), 0);
    SetLengths(this, m_model.GetFields().values, m_model.Digits());
    return true;
}

} // namespace Quorvant
