/*
 * Turns anchor pairs into proportions and flags on the sizer items a window already has, and keeps
 * the window's placement through wxPersistenceManager. AddAnchor finds the sizer that holds the
 * control, marks its item and then the enclosing items up to the window's top sizer. Saving is a
 * sequence: EnableSaveRestore registers a PersistentPlacement, OnSized keeps its normal rectangle
 * current, and SavePlacement writes it. SavePlacement must run while the window still exists,
 * since the placement is read from it and the destructor saves nothing.
 */
#include "uilib/ui/ResizableLayout.h"

#include "uilib/ui/DialogBuilder.h"

#include <wx/persist.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace Quorvant {

namespace {

// The sizer that holds `target` (a window or a sizer) directly, searched from `sizer` down.
wxSizer* ContainerOf(wxSizer* sizer, wxWindow* window, wxSizer* inner)
{
    // The null tests on the arguments matter: a spacer answers null for both its window and its
    // sizer and would otherwise match the argument not given.
    for (wxSizerItem* item : sizer->GetChildren()) {
        if ((window && item->GetWindow() == window) || (inner && item->GetSizer() == inner))
            return sizer;
        if (wxSizer* sub = item->GetSizer())
            if (wxSizer* found = ContainerOf(sub, window, inner))
                return found;
    }
    return nullptr;
}

wxSizerItem* ItemIn(wxSizer* sizer, wxWindow* window, wxSizer* inner)
{
    for (wxSizerItem* item : sizer->GetChildren())
        if ((window && item->GetWindow() == window) || (inner && item->GetSizer() == inner))
            return item;
    return nullptr;
}

// Lets the item grow along the axes asked for: along its sizer's direction by proportion,
// across it by wxEXPAND.
void Grow(wxSizer* container, wxSizerItem* item, bool growX, bool growY)
{
    // A container that is no box sizer counts as horizontal. In a vertical box, growX alone sets
    // wxEXPAND and leaves the proportion as it was.
    const auto* box = dynamic_cast<wxBoxSizer*>(container);
    const bool vertical = box && box->GetOrientation() == wxVERTICAL;
    const bool alongGrows = vertical ? growY : growX;
    const bool acrossGrows = vertical ? growX : growY;
    if (alongGrows)
        item->SetProportion(1);
    if (acrossGrows)
        item->SetFlag(item->GetFlag() | wxEXPAND);
}

// In a column, TOP_RIGHT has x share 100 and gives wxALIGN_RIGHT; TOP_CENTER has 50 and gives the
// horizontal centre, as does any share from 1 to 99. 0 stands for no alignment flag.
int AlignmentAcross(bool vertical, Anchor anchor)
{
    const int share = vertical ? anchor.x : anchor.y;
    if (share >= 100)
        return vertical ? wxALIGN_RIGHT : wxALIGN_BOTTOM;
    if (share > 0)
        return vertical ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_CENTER_VERTICAL;
    return 0;
}

class PersistentPlacement : public wxPersistentObject {
public:
    PersistentPlacement(wxWindow* window, const wxString& section, bool rectOnly)
        : wxPersistentObject(window), m_section(section), m_rectOnly(rectOnly)
    {
    }

    wxString GetKind() const override { return "Dialog"; }
    wxString GetName() const override { return m_section; }

    void Save() const override
    {
        auto* window = static_cast<wxWindow*>(GetObject());
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        const bool maximized = top && top->IsMaximized();
        // A maximized window keeps the rectangle it had before.
        const wxRect rect = maximized ? m_normal : window->GetRect();
        SaveValue("x", rect.x);
        SaveValue("y", rect.y);
        SaveValue("w", rect.width);
        SaveValue("h", rect.height);
        if (!m_rectOnly)
            SaveValue("Maximized", maximized ? 1 : 0);
    }

    bool Restore() override
    {
        auto* window = static_cast<wxWindow*>(GetObject());
        int x = 0, y = 0, w = 0, h = 0;
        // With one of the four values missing the window is left as it is, and the caller is told
        // so.
        if (!RestoreValue("x", &x) || !RestoreValue("y", &y) || !RestoreValue("w", &w) || !RestoreValue("h", &h))
            return false;
        // A saved width of 200 under a minimum of 320 becomes 320; an unset minimum is -1 and
        // changes nothing.
        const wxSize least = window->GetMinSize();
        w = std::max(w, least.x);
        h = std::max(h, least.y);
        if (w > 0 && h > 0)
            window->SetSize(x, y, w, h);
        // Taken before Maximize, or a later Save would write the maximized rectangle as the normal
        // one.
        m_normal = window->GetRect();
        int maximized = 0;
        if (!m_rectOnly && RestoreValue("Maximized", &maximized) && maximized)
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
                top->Maximize();
        return true;
    }

    void RememberNormal() { m_normal = static_cast<wxWindow*>(GetObject())->GetRect(); }

private:
    wxString m_section;
    bool m_rectOnly;
    wxRect m_normal;
};

} // namespace

ResizableLayout::ResizableLayout(wxWindow* window) : m_window(window) {}

ResizableLayout::~ResizableLayout() = default;

bool ResizableLayout::AddAnchor(int id, Anchor topLeft, Anchor bottomRight)
{
    return AddAnchor(DialogBuilder::FindControl(m_window, id), topLeft, bottomRight);
}

bool ResizableLayout::AddAnchor(wxWindow* control, Anchor topLeft, Anchor bottomRight)
{
    wxSizer* top = m_window ? m_window->GetSizer() : nullptr;
    if (!control || !top)
        return false;
    wxSizer* container = ContainerOf(top, control, nullptr);
    if (!container)
        return false;
    const bool growX = topLeft.x != bottomRight.x;
    const bool growY = topLeft.y != bottomRight.y;
    wxSizerItem* item = ItemIn(container, control, nullptr);
    const auto* box = dynamic_cast<wxBoxSizer*>(container);
    const bool vertical = box && box->GetOrientation() == wxVERTICAL;
    const bool acrossGrows = vertical ? growX : growY;
    // wxEXPAND has to go here because in a box sizer it overrides the alignment.
    if (!acrossGrows && AlignmentAcross(vertical, topLeft) != 0) {
        // Keeps its size across the column, aligned as its anchor says. An anchor at the top
        // left leaves the control as the template's layout placed it.
        item->SetFlag((item->GetFlag() & ~(wxEXPAND | wxALIGN_MASK)) | AlignmentAcross(vertical, topLeft));
    }
    Grow(container, item, growX, growY);
    // The columns and rows that hold the control grow with it.
    for (wxSizer* inner = container; inner != top;) {
        // Growth reaches the control only if each enclosing item passes it on; one level left
        // fixed would stop it for all below.
        wxSizer* outer = ContainerOf(top, nullptr, inner);
        if (!outer)
            break;
        Grow(outer, ItemIn(outer, nullptr, inner), growX, growY);
        inner = outer;
    }
    ++m_anchors;
    ArrangeLayout();
    return true;
}

void ResizableLayout::RemoveAllAnchors()
{
    m_anchors = 0;
}

void ResizableLayout::ArrangeLayout() const
{
    if (m_window)
        m_window->Layout();
}

void ResizableLayout::EnableSaveRestore(const wxString& section, bool rectOnly)
{
    wxPersistenceManager& manager = wxPersistenceManager::Get();
    // The manager holds one object per window: a second call drops the old one unsaved before the
    // new section is registered.
    if (manager.Find(m_window))
        manager.Unregister(m_window);
    auto* placement = new PersistentPlacement(m_window, section, rectOnly);
    manager.Register(m_window, placement);
    // The manager owns the placement from Register on. With nothing saved yet, the present
    // rectangle becomes the one to remember.
    if (!manager.Restore(m_window))
        placement->RememberNormal();
    m_saving = true;
}

void ResizableLayout::OnSized()
{
    ArrangeLayout();
    if (!m_saving)
        return;
    auto* top = dynamic_cast<wxTopLevelWindow*>(m_window);
    if (top && (top->IsMaximized() || top->IsIconized()))
        return;
    // The cast relies on EnableSaveRestore having registered this window; no other kind of
    // persistent object may be registered for it.
    if (auto* placement = static_cast<PersistentPlacement*>(wxPersistenceManager::Get().Find(m_window)))
        placement->RememberNormal();
}

void ResizableLayout::SavePlacement()
{
    if (!m_saving)
        return;
    // Cleared first, so a second call does nothing and a later OnSized no longer looks for the
    // object.
    m_saving = false;
    wxPersistenceManager::Get().SaveAndUnregister(m_window);
}

} // namespace Quorvant
