/*
 * Builds the control that edits one option value and brings the value back. The type of the field
 * picks the Make overload; for int and unsigned the attribute name then decides between list,
 * check box, colour picker and number box. Several editors remember what they were given and
 * compare at Apply, so that a value left alone comes back exactly even where the control cannot
 * show all of it. The windows are children of the page, which destroys them, so an editor holds
 * plain pointers and must not be applied after the page is gone.
 */
#include "options/ui/OptionFieldEditor.h"

#include "uilib/ui/QvNumberEditBox.h"
#include "options/OptionDefaults.h"
#include "utility/ColorRef.h"
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/NumberText.h"
#include "utility/TextById.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/fontenum.h>
#include <wx/fontpicker.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first: with a shorter text the unsigned subtraction would wrap to a huge
    // position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// An on/off value: "Show...", "Enable...", "...Switch" and their like hold 0 or not 0.
bool IsSwitch(const std::string& value)
{
    // The name alone decides, so a new int attribute that begins with one of these words gets a
    // check box even if it holds a count.
    for (const char* start : {"Show", "Enable", "Check", "Detect", "Flag"})
        if (StartsWith(value, start))
            return true;
    // MoreArc fits none of the patterns and is therefore named.
    return EndsWith(value, "Switch") || value == "MoreArc";
}

// An on/off value in a check box; the label stands beside it on the page. Left alone, the
// value comes back as it was (any number that is not 0 shows as on).
class SwitchEditor : public OptionFieldEditor {
public:
    SwitchEditor(wxWindow* page, const std::string& name, int value) : m_value(value)
    {
        m_box = new wxCheckBox(page, wxID_ANY, wxString());
        m_box->SetName(wxString::FromUTF8(name));
        m_box->SetValue(value != 0);
    }
    wxWindow* Window() const override { return m_box; }
    bool Apply(int& field) override
    {
        // Stored 5 and still ticked gives 5; unticked gives 0; stored 0 and ticked gives 1.
        // Ticking 5 off and on again also gives 5, because only the final state is compared.
        field = m_box->GetValue() == (m_value != 0) ? m_value : (m_box->GetValue() ? 1 : 0);
        return true;
    }

private:
    int m_value;
    wxCheckBox* m_box = nullptr;
};

// A number in a QvNumberEditBox.
template <class T>
class NumberEditor : public OptionFieldEditor {
public:
    NumberEditor(wxWindow* page, const std::string& name, T value) : m_value(value)
    {
        m_box = new QvNumberEditBox(page, wxID_ANY);
        m_box->SetName(wxString::FromUTF8(name));
        m_box->Set_Data(static_cast<double>(value), std::is_floating_point_v<T> ? 6 : 0, !std::is_unsigned_v<T>);
        m_box->Set_Number(static_cast<double>(value));
        // Taken once the number is in the box, so it is the box's own text for the untouched
        // value.
        m_shown = m_box->GetValue();
    }
    wxWindow* Window() const override { return m_box; }
    bool Apply(T& field) override
    {
        // Texts are compared, not numbers, because the box works in double: an id of
        // 9007199254740993 reaches it as 9007199254740992, yet comes back whole from m_value if
        // the text has not changed.
        if (m_box->GetValue() == m_shown) {
            field = m_value;
            return true;
        }
        m_box->UpdateNumEdit_fromUI();
        const double number = m_box->Get_Number();
        // A false answer leaves field as it was.
        if (!std::isfinite(number) || number == QvNumberEditBox::NoValue)
            return false;
        if constexpr (std::is_floating_point_v<T>) {
            field = number;
        } else {
            // For unsigned, 1.5 fails the whole-number test, and -1 and 4294967296 fail the range.
            if (number != std::trunc(number) || number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number > static_cast<double>(std::numeric_limits<T>::max()))
                return false;
            field = static_cast<T>(number);
        }
        return true;
    }

private:
    T m_value;
    QvNumberEditBox* m_box = nullptr;
    wxString m_shown;
};

// A COLORREF has red in its lowest byte, then green, then blue: 197121 is 0x030201, so red 1,
// green 2, blue 3. The top byte is not carried over.
wxColour ToColour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

// Remembers no original, since a 24-bit colour passes through the two conversions unchanged.
class ColourEditor : public OptionFieldEditor {
public:
    ColourEditor(wxWindow* page, const std::string& name, COLORREF value)
    {
        m_picker = new wxColourPickerCtrl(page, wxID_ANY, ToColour(value));
        m_picker->SetName(wxString::FromUTF8(name));
    }
    wxWindow* Window() const override { return m_picker; }
    bool Apply(unsigned& field) override
    {
        field = ToColorRef(m_picker->GetColour());
        return true;
    }

private:
    wxColourPickerCtrl* m_picker = nullptr;
};

// A value of a few named choices in a drop-down list; a stored value that is none of them
// stays listed by its number, so that a value left alone comes back as it was.
class ChoiceEditor : public OptionFieldEditor {
public:
    ChoiceEditor(wxWindow* page, const std::string& name, int value, const std::vector<std::pair<int, std::string>>& choices)
        : m_value(value)
    {
        m_choice = new wxChoice(page, wxID_ANY);
        m_choice->SetName(wxString::FromUTF8(name));
        for (const auto& [choice, text] : choices)
            Append(choice, text);
        // Append selects the entry that equals m_value, so no selection after the loop means the
        // stored value is not on offer. An ImportUnit of 7, say, is added as "7" and selected.
        if (m_choice->GetSelection() == wxNOT_FOUND)
            Append(value, std::to_string(value));
    }
    wxWindow* Window() const override { return m_choice; }
    bool Apply(int& field) override
    {
        const int at = m_choice->GetSelection();
        field = at == wxNOT_FOUND ? m_value : m_values[static_cast<size_t>(at)];
        return true;
    }

private:
    // Keeps m_values in step with the list, so that position n in one is position n in the other.
    // A sorted wxChoice would break this, since it inserts entries elsewhere.
    void Append(int choice, const std::string& text)
    {
        m_choice->Append(wxString::FromUTF8(text));
        m_values.push_back(choice);
        if (choice == m_value)
            m_choice->SetSelection(static_cast<int>(m_values.size() - 1));
    }

    int m_value;
    wxChoice* m_choice = nullptr;
    std::vector<int> m_values;
};

// The languages by their names in the string table (a language without one by its number).
std::vector<std::pair<int, std::string>> LanguageChoices()
{
    std::vector<std::pair<int, std::string>> choices;
    for (const auto& [lang, textId] : MultiLanguageMgr::GetAllSupportedLangs()) {
        std::string text = TextById::Get(textId);
        choices.emplace_back(static_cast<int>(lang), text.empty() ? std::to_string(static_cast<int>(lang)) : text);
    }
    return choices;
}

// The length units by their symbols, as the status bar shows lengths.
std::vector<std::pair<int, std::string>> UnitChoices()
{
    return {{OptionDefaults::kUnitInch, "in"}, {OptionDefaults::kUnitMillimetre, "mm"}};
}

class TextEditor : public OptionFieldEditor {
public:
    TextEditor(wxWindow* page, const std::string& name, const std::string& value)
    {
        m_text = new wxTextCtrl(page, wxID_ANY, wxString::FromUTF8(value));
        m_text->SetName(wxString::FromUTF8(name));
    }
    wxWindow* Window() const override { return m_text; }
    bool Apply(std::string& field) override
    {
        field = m_text->GetValue().utf8_string();
        return true;
    }

private:
    wxTextCtrl* m_text = nullptr;
};

// Sizes of the options' fonts are tenths of a point; the picker shows points.
class FontEditor : public OptionFieldEditor {
public:
    // A null font is edited as a default FontParam.
    FontEditor(wxWindow* page, const std::string& name, const FontParamPtr& value)
        : m_value(value ? *value : FontParam())
    {
        // The stored size may be negative: -120 and 120 both show as 12 points, 100 as 10.
        wxFontInfo info(std::abs(m_value.GetFontSize()) / 10.0);
        // A face this machine does not have is shown as the plain sans face that stands in
        // for it when the text is drawn; the option keeps its own name unless the user picks.
        const wxString face = wxString::FromUTF8(m_value.GetFontName());
        if (wxFontEnumerator::IsValidFacename(face))
            info.FaceName(face);
        else
            info.Family(wxFONTFAMILY_SWISS);
        info.Bold(m_value.IsFontBold() != 0)
            .Italic(m_value.IsFontItalic() != 0)
            .Underlined(m_value.IsFontUnderline() != 0)
            .Strikethrough(m_value.IsFontStrikeout() != 0);
        m_picker = new wxFontPickerCtrl(page, wxID_ANY, wxFont(info));
        m_picker->SetName(wxString::FromUTF8(name));
        m_picker->SetSelectedColour(ToColour(m_value.GetFontColor()));
        // Read back from the picker and not taken from info, so that Apply compares two answers of
        // the same control and does not mistake an adjustment by the picker for a choice of the
        // user.
        m_font = m_picker->GetSelectedFont();
        m_colour = m_picker->GetSelectedColour();
    }
    wxWindow* Window() const override { return m_picker; }
    bool Apply(FontParamPtr& field) override
    {
        // Starts from the stored font, so that what the picker does not offer, such as the
        // charset, is kept.
        FontParam result = m_value;
        const wxFont font = m_picker->GetSelectedFont();
        if (font != m_font) {
            result.SetFontName(font.GetFaceName().utf8_string());
            // Back to tenths, rounded: 10.5 points gives 105.
            result.SetFontSize(static_cast<int>(std::lround(font.GetFractionalPointSize() * 10)));
            // Weights between normal and bold, such as semi-bold, are stored as not bold.
            result.IsFontBold(font.GetWeight() >= wxFONTWEIGHT_BOLD ? 1 : 0);
            result.IsFontItalic(font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0);
            result.IsFontUnderline(font.GetUnderlined() ? 1 : 0);
            result.IsFontStrikeout(font.GetStrikethrough() ? 1 : 0);
        }
        // Compared apart from the font, so a new colour alone leaves name, size and style as
        // stored.
        if (m_picker->GetSelectedColour() != m_colour)
            result.SetFontColor(ToColorRef(m_picker->GetSelectedColour()));
        // An existing FontParam is written in place, so others that hold the same pointer see the
        // change; a new one is made only for a null field.
        if (!field)
            field.reset(new FontParam);
        *field = result;
        return true;
    }

private:
    FontParam m_value;
    wxFontPickerCtrl* m_picker = nullptr;
    wxFont m_font;
    wxColour m_colour;
};

} // namespace

std::unique_ptr<OptionFieldEditor> OptionFieldEditor::Make(wxWindow* page, const std::string& name, const char* value,
                                                           int field)
{
    // Made into a string, since == on two char pointers would compare addresses. An int that
    // matches none of the tests here, such as BackupInterval, ends up in a number box.
    if (std::string(value) == "Language")
        return std::make_unique<ChoiceEditor>(page, name, field, LanguageChoices());
    if (std::string(value) == "LengthUnit" || std::string(value) == "ImportUnit")
        return std::make_unique<ChoiceEditor>(page, name, field, UnitChoices());
    if (IsSwitch(value))
        return std::make_unique<SwitchEditor>(page, name, field);
    return std::make_unique<NumberEditor<int>>(page, name, field);
}

std::unique_ptr<OptionFieldEditor> OptionFieldEditor::Make(wxWindow* page, const std::string& name, const char* value,
                                                           unsigned field)
{
    // Colours and counts are both unsigned; only the ending tells PatColor from MergeLimit.
    if (EndsWith(value, "Color"))
        return std::make_unique<ColourEditor>(page, name, field);
    return std::make_unique<NumberEditor<unsigned>>(page, name, field);
}

std::unique_ptr<OptionFieldEditor> OptionFieldEditor::Make(wxWindow* page, const std::string& name, const char*,
                                                           int64_t field)
{
    // For this type and those below the attribute name plays no part, which is why the parameter
    // is unnamed.
    return std::make_unique<NumberEditor<int64_t>>(page, name, field);
}

std::unique_ptr<OptionFieldEditor> OptionFieldEditor::Make(wxWindow* page, const std::string& name, const char*,
                                                           double field)
{
    return std::make_unique<NumberEditor<double>>(page, name, field);
}

std::unique_ptr<OptionFieldEditor> OptionFieldEditor::Make(wxWindow* page, const std::string& name, const char*,
                                                           const std::string& field)
{
    return std::make_unique<TextEditor>(page, name, field);
}

std::unique_ptr<OptionFieldEditor> OptionFieldEditor::Make(wxWindow* page, const std::string& name, const char*,
                                                           const FontParamPtr& field)
{
    return std::make_unique<FontEditor>(page, name, field);
}

} // namespace Quorvant
