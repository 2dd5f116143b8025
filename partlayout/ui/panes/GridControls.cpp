/*
 * Swaps template edits for number boxes and reads them and the common-cut tick back. The functions
 * keep no state: each looks its control up by id under the parent it gets, so PutNumberBox has to
 * run before ReadNumber can find a box.
 */
#include "partlayout/ui/panes/GridControls.h"

#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"

#include <wx/checkbox.h>

namespace Quorvant {

QvNumberEditBox* GridControls::PutNumberBox(wxWindow& parent, int id, double value, int digits)
{
    wxWindow* old = DialogBuilder::FindControl(&parent, id);
    if (!old)
        return nullptr;
    QvNumberEditBox* box = QvNumberEditBox::CreateLike(&parent, *old);
    // The new box is already a child of parent, so a failed swap must destroy it.
    if (!DialogBuilder::ReplaceControl(&parent, id, box)) {
        box->Destroy();
        return nullptr;
    }
    box->Set_Data(value, digits, false);
    box->Set_Number(value);
    return box;
}

double GridControls::ReadNumber(wxWindow* parent, int id)
{
    auto* box = parent ? dynamic_cast<QvNumberEditBox*>(DialogBuilder::FindControl(parent, id)) : nullptr;
    if (!box)
        return 0.0;
    box->UpdateNumEdit_fromUI();
    return box->Get_Number();
}

bool GridControls::IsCommonCut(wxWindow* parent)
{
    auto* box = parent ? dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(parent, CommonCutID)) : nullptr;
    return box && box->GetValue();
}

void GridControls::EnableSpacing(wxWindow* parent)
{
    // A missing check box counts as not ticked, which leaves the spacing enabled.
    if (wxWindow* spacing = parent ? DialogBuilder::FindControl(parent, SpacingID) : nullptr)
        spacing->Enable(!IsCommonCut(parent));
}

} // namespace Quorvant
