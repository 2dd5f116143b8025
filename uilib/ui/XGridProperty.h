#pragma once
// An item of the property panels' grid. A text item holds its text; an option item (yes/no,
// enable/disable, a combo of choices) holds the text of its chosen option as its value and
// offers exactly its options, without free typing. A highlighted item draws its value (a
// check-box item its name) in red RGB(255, 0, 0); the grid's own text colour is left as it
// was.
#include <wx/propgrid/props.h>

namespace Quorvant {

class XGridProperty : public wxStringProperty {
public:
    XGridProperty(const wxString& name, const wxString& value = wxString());
    // An option item; duplicate options are dropped.
    XGridProperty(const wxString& name, const wxString& value, const wxArrayString& options);
    ~XGridProperty() override;

    void HighlightText(bool on);
    bool IsHighlighted() const { return m_highlight; }
    static wxColour HighlightColour() { return wxColour(255, 0, 0); }

    // Appends an option unless the item has it already.
    void AddOption(const wxString& option);
    bool HasOptions() const { return GetChoices().GetCount() > 0; }
    // Option items allow no free typing: choosing one gives its text.
    void AllowEdit(bool allow) { m_allowEdit = allow; }

    const wxPGEditor* DoGetEditorClass() const override;
    bool IntToValue(wxVariant& variant, int number, int argFlags = 0) const override;

protected:
    // The column that turns red: the value; the check-box item shows its name in red.
    virtual unsigned int HighlightColumn() const { return 1; }

private:
    bool m_highlight = false;
    bool m_allowEdit = false;
};

} // namespace Quorvant
