/*
 * Implements a property grid row that holds a long or a double, shows it in a fixed format and
 * accepts expressions as input. Typed text passes from StringToValue to ValidateInput, which
 * calculates and formats the result; that text is parsed back, so the stored number is the one on
 * display. In the other direction FormatValue turns the value into text. Input that fails leaves
 * the value alone and puts the old text back into the editor.
 */
#include "uilib/ui/NumberProp.h"

#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/ExpressionCalc.h"
#include "utility/NumberText.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

// "%d" is an integer format; "%.<n>f" a real one with n decimals. Anything else shows three
// decimals: a format is never handed to printf as it is.
bool IsIntegerFormat(const wxString& format)
{
    return format == "%d";
}

int DecimalsOf(const wxString& format)
{
    long n = 0;
    // Mid cuts out what stands between "%." and "f": "%.2f" has length 4, so one character, "2",
    // is left. "%.f" leaves an empty text that ToLong refuses, and the result is 3.
    if (format.StartsWith("%.") && format.EndsWith("f") && format.Mid(2, format.length() - 3).ToLong(&n) && n >= 0 && n <= 20)
        return static_cast<int>(n);
    return 3;
}

long TruncatedToLong(double value)
{
    // The checks must precede the cast, since converting a double that does not fit is undefined.
    // Results stay in the range of int although the type is long: 3e9 gives 2147483647, NaN or
    // infinity gives 0, and -2.9 gives -2.
    if (!std::isfinite(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<long>(value);
}

wxString Formatted(double value, const wxString& format)
{
    if (IsIntegerFormat(format))
        return wxString::FromUTF8(NumberText::Format("%ld", TruncatedToLong(value)));
    return wxString::FromUTF8(NumberText::Fixed(value, DecimalsOf(format)));
}

double NumberOf(const wxVariant& value)
{
    if (value.GetType() == "long")
        return static_cast<double>(value.GetLong());
    if (value.GetType() == "double")
        return value.GetDouble();
    // A null value or one of another type counts as 0.
    return 0.0;
}

} // namespace

NumberProp::NumberProp(const wxString& name, const wxVariant& value, const wxString& format, bool hasButton,
    bool allowNegative)
    : XGridProperty(name), m_hasButton(hasButton), m_format(format), m_allowNegative(allowNegative)
{
    SetValue(value);
}

// Builds the format and delegates: 2 decimals give "%.2f", a negative count gives "%.0f". That is
// still a real format, so the value is not made an integer. More than 20 decimals are shown as 3.
NumberProp::NumberProp(const wxString& name, const wxVariant& value, int decimals, bool hasButton, bool allowNegative)
    : NumberProp(name, value, wxString::Format("%%.%df", decimals < 0 ? 0 : decimals), hasButton, allowNegative)
{
}

NumberProp::~NumberProp() = default;

wxString NumberProp::FormatValue(const wxVariant& value, const wxString& format)
{
    return Formatted(NumberOf(value), format);
}

wxString NumberProp::FormatProperty() const
{
    return FormatValue(GetValue(), m_format);
}

bool NumberProp::ValidateInput(const wxString& input, const wxString& format, bool allowNegative, wxString& output)
{
    // An integer format refuses a decimal point anywhere in the input, but an expression without
    // one may still yield a fraction: 3.5 becomes 3 when formatted.
    if (IsIntegerFormat(format) && input.Find('.') != wxNOT_FOUND)
        return false;
    double result = 0;
    EXPRESSIONCALC_ERR_FLAG flag = EXPCALC_OK;
    ExpressionCalc::GetInstance()->CalculateStr(input.utf8_string().c_str(), result, flag);
    // Only negative flags count as errors. On failure the output is left untouched.
    if (flag < 0 || (result < 0 && !allowNegative))
        return false;
    output = Formatted(result, format);
    return true;
}

wxString NumberProp::ValueToString(wxVariant& value, int) const
{
    return FormatValue(value, m_format);
}

void NumberProp::ShowInEditor(const wxString& text) const
{
    wxPropertyGrid* grid = GetGrid();
    // The grid's editor control belongs to the selected property, so writing to it at any other
    // time would change another row's text.
    if (!grid || grid->GetSelection() != this)
        return;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()))
        edit->ChangeValue(text);
}

bool NumberProp::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    const bool fromEditor = (argFlags & wxPG_EDITABLE_VALUE) != 0;
    wxString output;
    if (!ValidateInput(text, m_format, m_allowNegative, output)) {
        if (fromEditor)
            ShowInEditor(FormatProperty());
        return false;
    }
    if (fromEditor)
        ShowInEditor(output);
    // The value keeps its kind; a real takes the number as shown.
    wxVariant value;
    // Parsing the formatted text drops the hidden digits: a result of 3.3333 with "%.2f" is stored
    // as 3.33. A value that is still null takes its kind from the format.
    if (GetValue().GetType() == "long" || (GetValue().IsNull() && IsIntegerFormat(m_format)))
        value = wxVariant(TruncatedToLong(NumberText::Atof(std::string_view(output.utf8_string()))));
    else
        value = wxVariant(NumberText::Atof(std::string_view(output.utf8_string())));
    // False here means that nothing changed, not that the input was wrong; the editor already
    // shows the formatted text by now.
    if (!variant.IsNull() && variant.GetType() == value.GetType() && variant == value)
        return false;
    variant = value;
    return true;
}

const wxPGEditor* NumberProp::DoGetEditorClass() const
{
    return m_hasButton ? wxPGEditor_TextCtrlAndButton : wxPGEditor_TextCtrl;
}

bool NumberProp::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (m_hasButton && event.GetEventType() == wxEVT_BUTTON && grid && grid->GetParent()) {
        const wxString name = GetLabel();
        // The message carries the address of a local string. ProcessEvent runs the handler before
        // it returns, so the pointer holds during the call, and a handler that needs the label
        // later must copy it.
        QvMessageEvent message(UiMessage::NumberPropButtonClicked, reinterpret_cast<QvMessageEvent::Param>(&name), 0);
        message.SetEventObject(grid);
        grid->GetParent()->GetEventHandler()->ProcessEvent(message);
        // The click itself changes no value, so the grid is told that there is nothing to take
        // over.
        return false;
    }
    return XGridProperty::OnEvent(grid, primary, event);
}

} // namespace Quorvant
