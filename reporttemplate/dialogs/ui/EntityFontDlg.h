#pragma once
// The font dialog of the text entity dialogs, ours because the toolkit's font dialog offers no
// colour, underline or strike-out: the face (the installed faces, and the given one if it is
// not installed), the size in points, bold, italic, underline, strike-out and a colour button.
// It opens with a logical font whose height is the character height in pixels at
// UnitHelper's resolution, shown rounded to whole points; what it gives back keeps the
// character set and the height of the font it was given, with the size in tenths of a point.
#include "reporttemplate/dialogs/IFontChooser.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxColourPickerCtrl;
class wxListBox;
class wxSpinCtrlDouble;

namespace Quorvant {
class EntityFontDlg : public wxDialog {
public:
    static constexpr int IdFace = 101;
    static constexpr int IdSize = 102;
    static constexpr int IdBold = 103;
    static constexpr int IdItalic = 104;
    static constexpr int IdUnderline = 105;
    static constexpr int IdStrikeout = 106;
    static constexpr int IdColor = 107;

    EntityFontDlg(wxWindow* parent, const LogFont& initial, COLORREF color);

    // What the controls hold now.
    FontChoice GetChoice() const;

private:
    LogFont m_initial;
    wxListBox* m_face = nullptr;
    wxSpinCtrlDouble* m_size = nullptr;
    wxCheckBox* m_bold = nullptr;
    wxCheckBox* m_italic = nullptr;
    wxCheckBox* m_underline = nullptr;
    wxCheckBox* m_strikeout = nullptr;
    wxColourPickerCtrl* m_color = nullptr;
};

} // namespace Quorvant
