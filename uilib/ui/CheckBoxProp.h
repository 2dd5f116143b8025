#pragma once
// A yes/no item of the property panels' grid drawn as a check box. Its value is an integer,
// 0 for a clear box and 1 for a ticked one (so a recorded change carries "0" or "1" as an
// integer); its value column stays empty and it has no in-place editor. The box is drawn at
// the left of the name cell. The grid (QvMFCPropertyGridCtrl) hands it the user's input:
//   - a click in the box of an enabled item toggles it; every click on the name, in the box
//     or not, enabled or not, then sends message 33782 to the grid's parent;
//   - a double click in the box toggles nothing more (its first click did); a double click
//     elsewhere on the name toggles;
//   - the space bar toggles as such a double click does.
// Toggling changes the value as the program's SetValue does: no change event.
#include "uilib/ui/XGridProperty.h"

namespace Quorvant {

class CheckBoxProp : public XGridProperty {
public:
    CheckBoxProp(const wxString& name, int check);
    ~CheckBoxProp() override;

    bool IsChecked() const;
    void SetChecked(bool checked);

    // The box as last drawn, in the grid's virtual coordinates; empty before the first
    // drawing.
    wxRect GetCheckBoxRect() const { return m_box; }
    // The box of a name cell rectangle: shrunk by one pixel on each side, square, at the left.
    static wxRect BoxOfNameCell(const wxRect& nameCell);

    // The input, at a point in the grid's virtual coordinates.
    void OnClickName(const wxPoint& point);
    bool OnDblClk(const wxPoint& point);
    bool PushChar(int ch);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    const wxPGEditor* DoGetEditorClass() const override;
    wxPGCellRenderer* GetCellRenderer(int column) const override;

    // Remembers where the box was drawn (the renderer).
    void SetCheckBoxRect(const wxRect& box) const { m_box = box; }

protected:
    unsigned int HighlightColumn() const override { return 0; }

private:
    void Toggle();
    bool InBox(const wxPoint& point) const { return m_box.Contains(point); }

    mutable wxRect m_box;
};

} // namespace Quorvant
