/*
 * Puts typed controls in the place of a dialog template's items and moves values between them and
 * a form. The free Show and Read functions test their control for null, so one that the template
 * lacks is skipped and its form value stays as it was. RadioGroup is the part with state: Show and
 * a user's click set m_none, which decides whether Read looks at the buttons at all.
 */
#include "reporttemplate/dialogs/ui/EntityPropControls.h"

#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/QvRadioButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant::EntityPropControls {

QvEditBox* Edit(wxWindow* dialog, int id)
{
    return SubclassDlgItem<QvEditBox>(dialog, id);
}

QvCheckBox* Check(wxWindow* dialog, int id)
{
    return SubclassDlgItem<QvCheckBox>(dialog, id);
}

QvChoice* Choice(wxWindow* dialog, int id)
{
    return SubclassDlgItem<QvChoice>(dialog, id);
}

QvNumberEditBox* WholeNumberBox(wxWindow* dialog, int id)
{
    QvNumberEditBox* box = SubclassDlgItem<QvNumberEditBox>(dialog, id);
    if (box)
        box->Set_Data(0.0, 0, false);
    return box;
}

ColorStatic* Swatch(wxWindow* dialog, int id)
{
    if (!DialogBuilder::FindControl(dialog, id))
        return nullptr;
    auto* swatch = new ColorStatic(dialog, wxID_ANY);
    if (!DialogBuilder::ReplaceControl(dialog, id, swatch)) {
        // The swatch is already a child of the dialog, so without Destroy it would stay there as a
        // stray window.
        swatch->Destroy();
        return nullptr;
    }
    return swatch;
}

void ShowText(QvEditBox* edit, const std::string& text)
{
    // ChangeValue, unlike SetValue, sends no text event, so filling the dialog does not look like
    // typing.
    if (edit)
        edit->ChangeValue(ToWx(text));
}

void ReadText(const QvEditBox* edit, std::string& text)
{
    if (edit)
        text = FromWx(edit->GetValue());
}

void ShowCheck(QvCheckBox* check, int value)
{
    if (check)
        check->SetValue(value != 0);
}

void ReadCheck(const QvCheckBox* check, int& value)
{
    if (check)
        value = check->GetValue() ? 1 : 0;
}

void ShowChoice(wxChoice* choice, const ComboChoice& list)
{
    if (!choice)
        return;
    choice->Clear();
    for (const ComboChoice::Entry& entry : list.GetEntries())
        choice->Append(ToWx(entry.text));
    choice->SetSelection(list.GetSelection() >= 0 ? list.GetSelection() : wxNOT_FOUND);
}

void ReadChoice(const wxChoice* choice, ComboChoice& list)
{
    if (choice)
        list.SetSelection(choice->GetSelection());
}

void ShowNumber(QvNumberEditBox* box, double value)
{
    if (box)
        box->Set_Number(value);
}

void ReadNumber(QvNumberEditBox* box, double& value)
{
    if (!box)
        return;
    box->UpdateNumEdit_fromUI();
    if (box->Get_Number() != QvNumberEditBox::NoValue)
        value = box->Get_Number();
}

void ShowColor(ColorStatic* swatch, COLORREF color)
{
    if (swatch)
        swatch->SetColor(color);
}

// The handlers keep this group's address, so the group must stay where it is for as long as its
// buttons can send clicks. Skip passes the click on to other handlers.
void RadioGroup::Create(wxWindow* dialog, std::initializer_list<int> ids)
{
    m_radios = SubclassDlgItems<QvRadioButton>(dialog, ids);
    for (QvRadioButton* radio : m_radios) {
        if (radio)
            radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
                m_none = false;
                event.Skip();
            });
    }
}

void RadioGroup::Show(int index)
{
    // With three buttons, -1 and 3 both set m_none and leave the buttons clear, while 2 sets the
    // last one.
    m_none = index < 0 || index >= static_cast<int>(m_radios.size());
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i])
            m_radios[i]->SetValue(static_cast<int>(i) == index);
}

int RadioGroup::Read() const
{
    if (m_none)
        return -1;
    // A null entry is passed over but still counts: with the middle button missing, the third
    // still reads 2.
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i] && m_radios[i]->GetValue())
            return static_cast<int>(i);
    return -1;
}

} // namespace Quorvant::EntityPropControls
