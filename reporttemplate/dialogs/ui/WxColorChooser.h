#pragma once
// The colour chooser of the property dialogs in a program: the toolkit's colour dialog.
#include "reporttemplate/dialogs/IColorChooser.h"

class wxWindow;

namespace Quorvant {
class WxColorChooser : public IColorChooser {
public:
    // The owner must outlive the chooser.
    explicit WxColorChooser(wxWindow* owner) : m_owner(owner) {}
    bool ChooseColor(COLORREF initial, COLORREF& chosen) override;

private:
    wxWindow* m_owner;
};

} // namespace Quorvant
