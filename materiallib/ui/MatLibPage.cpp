/*
 * Gives the library's pages their common creation, key handling and field access. CreatePage must
 * come first, as the other calls look up controls of the built page.
 */
#include "materiallib/ui/MatLibPage.h"

#include "materiallib/ui/DialogFields.h"

#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/textctrl.h>

#include <cmath>

namespace Quorvant {

namespace {

// Climbs the parent chain, so a cell editor inside the grid counts as well as the grid itself. A
// null outer window contains nothing.
bool Contains(const wxWindow* outer, const wxWindow* window)
{
    for (; outer && window; window = window->GetParent()) {
        if (window == outer)
            return true;
    }
    return false;
}

} // namespace

bool MatLibPage::CreatePage(int templateId, wxWindow* parent)
{
    if (!QVResizablePage::Create(templateId, parent))
        return false;
    Hide();
    Bind(wxEVT_CHAR_HOOK, &MatLibPage::OnCharHook, this);
    return true;
}

QvNumberEditBox* MatLibPage::NumberBox(int id, int digits)
{
    QvNumberEditBox* box = SubclassDlgItem<QvNumberEditBox>(this, id);
    if (box)
        box->Set_Data(0.0, digits, false);
    return box;
}

void MatLibPage::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool closing = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE;
    // Returning without Skip swallows the key. While no key owner is set, Contains is false and
    // the closing keys are always swallowed.
    if (closing && !Contains(m_keyOwner, wxWindow::FindFocus()))
        return;
    event.Skip();
}

void MatLibPage::SetText(int id, const std::string& text)
{
    DialogFields::SetText(this, id, text);
}

std::string MatLibPage::GetText(int id) const
{
    return DialogFields::GetText(this, id);
}

double MatLibPage::NumberOf(QvNumberEditBox* box)
{
    return DialogFields::ValueOf(box);
}

bool MatLibPage::DiffersBeyond(double a, double b, double tolerance)
{
    // With a tolerance of 0.0001, a difference must exceed 0.000100001 to count, which absorbs the
    // rounding of the subtraction.
    return std::fabs(a - b) > tolerance + 1e-9;
}

void MatLibPage::ShowNumber(QvNumberEditBox* box, double value)
{
    if (box)
        box->Set_Number(value);
}

} // namespace Quorvant
