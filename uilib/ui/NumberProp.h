#pragma once
// A numeric item of the property panels' grid: its value is an integer ("%d") or a real
// ("%.<n>f") and what the user types may be an arithmetic expression, evaluated on the end
// of the edit ("2*3+1" gives 7). A refused input keeps the old value. Numbers are shown and
// read in the "C" locale. With a button, pressing it sends message 33784 to the grid's
// parent with the item's name.
#include "uilib/ui/XGridProperty.h"

namespace Quorvant {

class NumberProp : public XGridProperty {
public:
    // `value` is a long or a double; `format` "%d" or "%.<decimals>f".
    NumberProp(const wxString& name, const wxVariant& value, const wxString& format, bool hasButton = false,
        bool allowNegative = true);
    NumberProp(const wxString& name, const wxVariant& value, int decimals, bool hasButton = false,
        bool allowNegative = true);
    ~NumberProp() override;

    bool HasButton() const { return m_hasButton; }
    const wxString& GetFormat() const { return m_format; }
    bool GetAllowNegative() const { return m_allowNegative; }

    // The current value formatted with the item's format.
    wxString FormatProperty() const;
    // A value formatted with a format: an integer format truncates a real; a real format
    // shows an integer with its decimals.
    static wxString FormatValue(const wxVariant& value, const wxString& format);

    // The four steps of the end of an edit: "%d" refuses an input with a point; the input is
    // evaluated (ExpressionCalc); an error, or a negative result where negatives are not
    // allowed, is refused; otherwise `output` is the result formatted ("%d" dropping the
    // fraction).
    static bool ValidateInput(const wxString& input, const wxString& format, bool allowNegative, wxString& output);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // The end of an edit: an accepted input puts its formatted result in the editor and
    // becomes the value; a refused one puts the formatted current value back and changes
    // nothing.
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

private:
    void ShowInEditor(const wxString& text) const;

    bool m_hasButton;
    wxString m_format;
    bool m_allowNegative;
};

} // namespace Quorvant
