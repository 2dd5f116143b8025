/*
 * Ties the enabled state of sibling controls to a static box and the check box in its title.
 * SetCheck, SetStyle, Enable and a click all end in Apply, which works out one state from both and
 * lets GroupboxControls set it.
 */
#include "uilib/ui/CGroupCheckBox.h"

namespace Quorvant {

CGroupCheckBox::CGroupCheckBox(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
    const wxSize& size, long style)
{
    // The classic id of the check box lies above the ids wx hands out to windows.
    m_check = new wxCheckBox(parent, wxID_ANY, title);
    m_check->SetId(CheckBoxId);
    // m_check must exist by now, because the box takes it as its label window.
    Create(parent, id, m_check, pos, size, style);
    m_check->Bind(wxEVT_CHECKBOX, &CGroupCheckBox::OnCheck, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_check->SetFocus(); });
}

void CGroupCheckBox::SetCheck(int check)
{
    m_check->SetValue(check != 0);
    Apply();
}

void CGroupCheckBox::SetStyle(TouchStyle style)
{
    m_style = style;
    Apply();
}

bool CGroupCheckBox::Enable(bool enable)
{
    // Kept apart from IsEnabled, which also turns false when a parent window is disabled.
    m_boxEnabled = enable;
    const bool changed = wxWindow::Enable(enable);
    m_check->Enable(enable);
    Apply();
    return changed;
}

void CGroupCheckBox::GroupboxControls(bool enable)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const wxRect box = GetRect();
    for (wxWindow* sibling : parent->GetChildren()) {
        if (sibling == this || sibling == m_check)
            continue;
        if (m_style == TOUCH_WITH_ID && sibling->GetId() < 0)
            continue;
        // Both rectangles are in the parent's coordinates, and a partial overlap is enough.
        if (sibling->GetRect().Intersects(box))
            sibling->Enable(enable);
    }
}

void CGroupCheckBox::OnCheck(wxCommandEvent& event)
{
    // The siblings are set before the parent is told, so its handler can still adjust single
    // controls.
    Apply();
    // The parent hears of the box, not of its label window.
    wxCommandEvent click(wxEVT_CHECKBOX, GetId());
    click.SetEventObject(this);
    click.SetInt(event.GetInt());
    ProcessWindowEvent(click);
}

} // namespace Quorvant
