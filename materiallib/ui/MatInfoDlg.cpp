/*
 * Collects a name, a gravity and a comment and builds a new material from them on OK. The material
 * exists only in memory, and the caller fetches it with GetMat after the dialog ends.
 */
#include "materiallib/ui/MatInfoDlg.h"

#include "materiallib/MatLibText.h"
#include "materiallib/ui/DialogFields.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>
#include <wx/textctrl.h>

namespace Quorvant {

MatInfoDlg::MatInfoDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_gravity = DialogFields::Replace(this, GravityID, 1.0, 4);
    Bind(wxEVT_BUTTON, &MatInfoDlg::OnOK, this, 1);
}

bool MatInfoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    DialogFields::SetText(this, NameID, MatLibText::TranslateString(MatLibText::NewMaterial));
    // The proposed name is selected, so that what is typed first takes its place.
    if (auto* name = dynamic_cast<wxTextCtrl*>(FindWindow(NameID))) {
        name->SetFocus();
        name->SelectAll();
    }
    return true;
}

void MatInfoDlg::OnOK(wxCommandEvent&)
{
    auto material = boost::make_shared<Material>();
    material->SetName(DialogFields::GetText(this, NameID));
    material->SetGravity(DialogFields::ValueOf(m_gravity));
    material->SetComment(DialogFields::GetText(this, CommentID));
    // One reading serves both times, so a new material has equal creation and modification times,
    // as a clone has.
    const int64_t now = DateHelper::GetTickCount();
    material->SetCreateTime(now);
    material->SetModifyTime(now);
    // Published only when complete and before the dialog ends; leaving without OK keeps it null.
    m_mat = material;
    EndModal(1);
}

} // namespace Quorvant
