/*
 * Connects template controls to control objects, gives them their start contents and reads them
 * back. A failed lookup comes back as null, which Applier's methods skip.
 */
#include "expertlib/ui/CutParamDlgControls.h"

#include "expertlib/ExpLibText.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <cmath>

namespace Quorvant::CutParamDlgControls {

QvCheckBox* Check(wxWindow* dialog, int id)
{
    return SubclassDlgItem<QvCheckBox>(dialog, id);
}

QvChoice* Choice(wxWindow* dialog, int id, std::initializer_list<int> textIds)
{
    QvChoice* choice = SubclassDlgItem<QvChoice>(dialog, id);
    if (choice) {
        // Clearing first makes the list index equal the position in textIds.
        choice->Clear();
        for (int textId : textIds)
            choice->Append(wxString::FromUTF8(ExpLibText::TranslateString(textId)));
    }
    return choice;
}

QvNumberEditBox* Number(wxWindow* dialog, int id, double value, bool allowNegative, int digits)
{
    QvNumberEditBox* box = SubclassDlgItem<QvNumberEditBox>(dialog, id);
    if (box) {
        box->Set_Data(value, digits, allowNegative);
        box->Set_Number(value);
    }
    return box;
}

double NumberOf(QvNumberEditBox* box)
{
    // The box must not be null here; Applier::Number tests it before calling.
    box->UpdateNumEdit_fromUI();
    return box->Get_Number();
}

bool Applier::Differs(double value, double current) const
{
    // A tolerance of 0 compares exactly. With 0.001, 5.0005 against 5.0 counts as equal and 5.002
    // as different.
    return m_tolerance > 0.0 ? std::fabs(value - current) > m_tolerance : value != current;
}

} // namespace Quorvant::CutParamDlgControls
