/*
 * Collects a thickness and a comment in a modal dialog and, on button 1, builds a fresh
 * MaterialThickness from them. The result is set in OnOK alone, so the getter stays empty after
 * any other way of closing.
 */
#include "materiallib/ui/MatThickInfoDlg.h"

#include "materiallib/ui/DialogFields.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

MatThickInfoDlg::MatThickInfoDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_value = DialogFields::Replace(this, ThicknessID, 0.1, 4);
    Bind(wxEVT_BUTTON, &MatThickInfoDlg::OnOK, this, 1);
}

void MatThickInfoDlg::OnOK(wxCommandEvent&)
{
    const double value = DialogFields::ValueOf(m_value);
    auto thickness = boost::make_shared<MaterialThickness>();
    thickness->SetName(NumberText::Format("%.2f", value));
    thickness->SetThickness(value);
    thickness->SetComment(DialogFields::GetText(this, CommentID));
    m_thickness = thickness;
    EndModal(1);
}

} // namespace Quorvant
