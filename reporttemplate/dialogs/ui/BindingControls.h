#pragma once
// The data binding controls of the field and bar-code dialogs: radios 1030 "Data Property" and
// 1031 "Extend Property", the data item list 2055 and the extended property list 2056.
#include "reporttemplate/dialogs/BindingChoice.h"
#include "reporttemplate/dialogs/ui/EntityPropControls.h"

namespace Quorvant {
class BindingControls {
public:
    static constexpr int IdDataProperty = 1030;
    static constexpr int IdExtendProperty = 1031;
    static constexpr int IdItems = 2055;
    static constexpr int IdExtProps = 2056;

    void Create(wxWindow* dialog);
    void Show(const BindingChoice& binding);
    void Read(BindingChoice& binding) const;

private:
    EntityPropControls::RadioGroup m_mode;
    QvChoice* m_items = nullptr;
    QvChoice* m_extProps = nullptr;
};

} // namespace Quorvant
