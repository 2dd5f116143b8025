#pragma once
// The border controls of the box, ellipse, picture, table and label dialogs: check 1014 "Show
// border", style list 1018 and colour swatch 1020 (in the place of the template's frame). The
// thickness field 1017 is the dialog's own: a number box or a whole number field.
#include "reporttemplate/dialogs/BorderChoice.h"
#include "reporttemplate/dialogs/ui/EntityPropControls.h"

namespace Quorvant {
class BorderControls {
public:
    static constexpr int IdShowBorder = 1014;
    static constexpr int IdThickness = 1017;
    static constexpr int IdStyle = 1018;
    static constexpr int IdSwatch = 1020;
    static constexpr int IdColorButton = 2021;

    void Create(wxWindow* dialog) { Create(dialog, IdShowBorder, IdStyle, IdSwatch); }
    // The same trio under other ids (the divider lines of a table).
    void Create(wxWindow* dialog, int showId, int styleId, int swatchId);
    void Show(const BorderChoice& border);
    void Read(BorderChoice& border) const;
    // The swatch only, after a colour button.
    void ShowColor(const BorderChoice& border);

private:
    QvCheckBox* m_show = nullptr;
    QvChoice* m_style = nullptr;
    ColorStatic* m_swatch = nullptr;
};

} // namespace Quorvant
