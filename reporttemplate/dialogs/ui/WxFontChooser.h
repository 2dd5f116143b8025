#pragma once
// The font chooser of the text entity dialogs in a program: our font dialog (EntityFontDlg),
// opened modally.
#include "reporttemplate/dialogs/IFontChooser.h"

class wxWindow;

namespace Quorvant {
class WxFontChooser : public IFontChooser {
public:
    // The owner must outlive the chooser.
    explicit WxFontChooser(wxWindow* owner) : m_owner(owner) {}
    bool ChooseFont(const LogFont& initial, COLORREF initialColor, FontChoice& chosen) override;

private:
    wxWindow* m_owner;
};

} // namespace Quorvant
