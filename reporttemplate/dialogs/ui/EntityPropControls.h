#pragma once
// The exchange between the controls of an entity property dialog and its presenter's form:
// the template's controls put in place by the system's recording controls, and the values
// shown and read back explicitly.
#include "reporttemplate/dialogs/ComboChoice.h"
#include "utility/ColorRef.h"

#include <wx/string.h>

#include <initializer_list>
#include <string>
#include <vector>

class wxChoice;
class wxWindow;

namespace Quorvant {
class ColorStatic;
class QvCheckBox;
class QvChoice;
class QvEditBox;
class QvNumberEditBox;
class QvRadioButton;

namespace EntityPropControls {
inline wxString ToWx(const std::string& text) { return wxString::FromUTF8(text); }
inline std::string FromWx(const wxString& text) { return text.utf8_string(); }

QvEditBox* Edit(wxWindow* dialog, int id);
QvCheckBox* Check(wxWindow* dialog, int id);
QvChoice* Choice(wxWindow* dialog, int id);
// A number box without decimals and without a minus sign.
QvNumberEditBox* WholeNumberBox(wxWindow* dialog, int id);
// A colour swatch in the place of the template's frame `id`.
ColorStatic* Swatch(wxWindow* dialog, int id);

void ShowText(QvEditBox* edit, const std::string& text);
void ReadText(const QvEditBox* edit, std::string& text);
void ShowCheck(QvCheckBox* check, int value);
void ReadCheck(const QvCheckBox* check, int& value);
// Every entry of the list, and its selection (none for -1).
void ShowChoice(wxChoice* choice, const ComboChoice& list);
void ReadChoice(const wxChoice* choice, ComboChoice& list);
void ShowNumber(QvNumberEditBox* box, double value);
// The box's value; an empty box leaves `value` as it was.
void ReadNumber(QvNumberEditBox* box, double& value);
void ShowColor(ColorStatic* swatch, COLORREF color);

// A run of radio buttons read as the index of the set one. A group shown with none set (-1)
// reads -1 until the user clicks one of its buttons, whatever the toolkit shows (GTK keeps
// one button of a group set).
class RadioGroup {
public:
    void Create(wxWindow* dialog, std::initializer_list<int> ids);
    void Show(int index);
    int Read() const;

private:
    std::vector<QvRadioButton*> m_radios;
    bool m_none = false;
};

} // namespace EntityPropControls

} // namespace Quorvant
