/*
 * Implements a dockable panel around one property grid. Create must run first, as groups and items
 * need the grid. Visibility and caption are read from the pane record of the frame's wxAuiManager,
 * with the window's own state as the fallback. The item methods build a property of the fitting
 * kind and hand it to Append, which puts it into its group and then sets its enabled state and
 * highlight.
 */
#include "uilib/ui/XBarBase.h"

#include "uilib/ui/CheckBoxProp.h"
#include "uilib/ui/NumberProp.h"
#include "uilib/ui/XGridProperty.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/aui/framemanager.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/mdi.h>
#include <wx/sizer.h>

namespace Quorvant {

namespace {

wxString Translated(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

wxArrayString Options(const wxString& first, const wxString& second)
{
    wxArrayString options;
    options.Add(first);
    options.Add(second);
    return options;
}

} // namespace

XBarBase::XBarBase() = default;

XBarBase::~XBarBase() = default;

bool XBarBase::Create(wxWindow* parent, wxWindowID id, wxWindowID gridId, long gridStyle)
{
    if (!wxPanel::Create(parent, id))
        return false;
    // The grid is a child window of the panel and is destroyed with it, so m_pGrid owns nothing.
    m_pGrid = new QvMFCPropertyGridCtrl(this, gridId, wxDefaultPosition, wxDefaultSize, gridStyle);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid, 1, wxEXPAND);
    SetSizer(sizer);
    return true;
}

wxView* XBarBase::GetRelativeView() const
{
    // A dynamic_cast of a null pointer gives null, so an unset frame window and one of another
    // kind both end in the same early return.
    auto* frame = dynamic_cast<wxMDIParentFrame*>(m_pFrameWnd);
    if (!frame)
        return nullptr;
    auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(frame->GetActiveChild());
    return child ? child->GetView() : nullptr;
}

void XBarBase::ShowBar(bool show, bool)
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!manager)
        return;
    // For a window it does not manage, the manager returns an invalid pane record, which IsOk
    // tells apart.
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk() || pane.IsShown() == show)
        return;
    // Show only changes the pane's record; Update lays the frame out again and makes the change
    // visible.
    pane.Show(show);
    manager->Update();
}

bool XBarBase::IsBarShown() const
{
    auto* self = const_cast<XBarBase*>(this);
    if (wxAuiManager* manager = wxAuiManager::GetManager(self)) {
        wxAuiPaneInfo const& pane = manager->GetPane(self);
        if (pane.IsOk())
            return pane.IsShown();
    }
    return IsShown();
}

void XBarBase::AddRightPane(wxWindow* frame, const wxString& name, const wxString& caption, wxSize bestSize,
                            bool shown)
{
    // The manager takes a copy of the pane description, and the panel appears in the layout only
    // with the Update below.
    if (wxAuiManager* manager = wxAuiManager::GetManager(frame)) {
        manager->AddPane(this, wxAuiPaneInfo()
                                   .Name(name)
                                   .Caption(caption)
                                   .BestSize(bestSize)
                                   .Right()
                                   .Gripper()
                                   .Floatable()
                                   .Dockable()
                                   .CloseButton()
                                   .Resizable()
                                   .Show(shown));
        manager->Update();
    } else if (!shown) {
        Hide();
    }
}

wxString XBarBase::GetPanelCaption() const
{
    if (wxAuiManager* manager = wxAuiManager::GetManager(const_cast<XBarBase*>(this))) {
        const wxAuiPaneInfo& pane = manager->GetPane(const_cast<XBarBase*>(this));
        if (pane.IsOk())
            return pane.caption;
    }
    return GetLabel();
}

wxPGProperty* XBarBase::AddGroup(const wxString& name)
{
    if (!m_pGrid)
        return nullptr;
    // Names must be unique in the grid; two groups may still show the same caption.
    static unsigned next = 0;
    // The counter is shared by the groups of all panels and is not reset: two groups captioned
    // "Size" could get the names "Size#1" and "Size#2". Look a group up by the returned pointer,
    // not by its caption.
    return m_pGrid->Append(new wxPropertyCategory(name, wxString::Format("%s#%u", name, ++next)));
}

XGridProperty* XBarBase::Append(wxPGProperty* group, XGridProperty* item, bool enable, bool highlight)
{
    // Append takes ownership of the item. Without a group nobody would hold it, so it is deleted
    // here and the caller gets null.
    if (!group) {
        delete item;
        return nullptr;
    }
    // A group already in a grid must take the item through that grid, which keeps its own state in
    // step; a detached group takes it directly.
    if (group->GetGrid())
        group->GetGrid()->AppendIn(group, item);
    else
        group->AppendChild(item);
    // These follow the insertion because HighlightText takes the normal text colour from the
    // item's grid and repaints the item there.
    item->Enable(enable);
    item->HighlightText(highlight);
    return item;
}

XGridProperty* XBarBase::AddPropItem(wxPGProperty* group, tagBasicDataType type, int decimals, const wxString& name,
    const Variant& value, bool enable, bool highlight)
{
    XGridProperty* item = nullptr;
    switch (type) {
    case BDT_STRING: item = new XGridProperty(name, wxString::FromUTF8(value.ToText())); break;
    case BDT_INT: item = new NumberProp(name, wxVariant(static_cast<long>(value.ToInt32())), "%d", false, true); break;
    case BDT_DOUBLE: item = new NumberProp(name, wxVariant(value.ToDouble()), decimals, false, true); break;
    case BDT_BOOL: {
        // The value is the translated text itself, not a flag, so it has to come from the same two
        // strings as the options. Code that reads the item back compares texts.
        const wxString yes = Translated(10550), no = Translated(10551);
        item = new XGridProperty(name, value.ToBool() ? yes : no, Options(yes, no));
        break;
    }
    // Returning before Append is harmless to ownership, as no item has been made yet.
    default: return nullptr;
    }
    return Append(group, item, enable, highlight);
}

XGridProperty* XBarBase::AddDoublePropItem(wxPGProperty* group, const wxString& name, double value, int decimals,
    bool enable, bool highlight)
{
    return Append(group, new NumberProp(name, wxVariant(value), decimals, false, true), enable, highlight);
}

XGridProperty* XBarBase::AddStringPropItem(wxPGProperty* group, const wxString& name, const wxString& value,
    bool enable, bool highlight)
{
    return Append(group, new XGridProperty(name, value), enable, highlight);
}

XGridProperty* XBarBase::AddComboPropItem(wxPGProperty* group, const wxString& name, const wxString& value,
    const boost::shared_ptr<std::vector<wxString>>& options, bool highlight)
{
    // The value is set without being checked against the options. With a null or empty list the
    // item has no options and is edited as plain text.
    auto* item = new XGridProperty(name, value);
    if (options)
        for (const wxString& option : *options)
            item->AddOption(option);
    return Append(group, item, true, highlight);
}

XGridProperty* XBarBase::AddComboPropItemA(wxPGProperty* group, const wxString& name, bool enableValue, bool highlight)
{
    const wxString enabled = Translated(10552), disabled = Translated(10553);
    auto* item = new XGridProperty(name, enableValue ? enabled : disabled,
        Options(enabled, disabled));
    return Append(group, item, true, highlight);
}

XGridProperty* XBarBase::AddCheckPropItem(wxPGProperty* group, const wxString& name, bool check, std::uintptr_t data,
    bool highlight)
{
    auto* item = new CheckBoxProp(name, check ? 1 : 0);
    // The number is stored in the pointer itself and is not an address to follow. Untyped client
    // data is not deleted with the item; reading it needs the reverse cast.
    item->SetClientData(reinterpret_cast<void*>(data));
    return Append(group, item, true, highlight);
}

} // namespace Quorvant
