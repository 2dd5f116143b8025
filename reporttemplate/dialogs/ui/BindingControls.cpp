/*
 * Connects the two radios and two lists to a BindingChoice. Create must run first, as it finds the
 * controls the other methods use.
 */
#include "reporttemplate/dialogs/ui/BindingControls.h"

#include "uilib/ui/QvComboBox.h"

namespace Quorvant {

using namespace EntityPropControls;

void BindingControls::Create(wxWindow* dialog)
{
    m_mode.Create(dialog, {IdDataProperty, IdExtendProperty});
    m_items = Choice(dialog, IdItems);
    m_extProps = Choice(dialog, IdExtProps);
}

void BindingControls::Show(const BindingChoice& binding)
{
    m_mode.Show(binding.GetMode());
    ShowChoice(m_items, binding.Items());
    ShowChoice(m_extProps, binding.ExtProps());
}

void BindingControls::Read(BindingChoice& binding) const
{
    const int mode = m_mode.Read();
    // A negative mode means that no radio is set, and the binding then keeps the mode it had.
    if (mode >= 0)
        binding.SetMode(mode);
    ReadChoice(m_items, binding.Items());
    ReadChoice(m_extProps, binding.ExtProps());
}

} // namespace Quorvant
