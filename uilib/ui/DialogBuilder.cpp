/*
 * Turns a dialog template into live controls. A build looks up the template, creates the window,
 * makes one control per template entry in order, and passes the window, the template's reading and
 * the controls to TemplateLayout, which arranges them. The later operations, such as refitting,
 * replacing a control or placing a page over a frame, mostly fetch that layout again with
 * TemplateLayout::Of and fall back to plain sizer work or nothing when the window has none.
 * Windows laid out by hand go through FitTranslatedTexts instead.
 */
#include "uilib/ui/DialogBuilder.h"

#include "uilib/ui/TemplateLayout.h"

#include "utility/ResourceModule.h"
#include "utility/ui/ResourceUi.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <map>
#include <set>

namespace Quorvant {

namespace {

wxString Utf8(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

bool Has(const QvResControl& c, unsigned flag)
{
    return (c.flags & flag) != 0;
}

// Picks the 32x32 image, or the nearest larger one when that size is missing. An icon that can't
// be loaded gives an empty bundle, so the control is still created, just without a picture.
wxBitmapBundle IconImage(int id)
{
    const wxIconBundle icons = ResourceUi::LoadIcon(id);
    if (icons.IsEmpty())
        return wxBitmapBundle();
    const wxIcon icon = icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER);
    return icon.IsOk() ? wxBitmapBundle(icon) : wxBitmapBundle();
}

wxBitmapBundle PictureImage(int id)
{
    const wxBitmap bitmap = id > 0 ? ResourceUi::LoadBitmap(id) : wxNullBitmap;
    return bitmap.IsOk() ? wxBitmapBundle(bitmap) : wxBitmapBundle();
}

// A group box paints no background of its own. The controls it frames are its siblings and
// some come before it in the template; a box filled with a colour (the dialogs that colour
// their statics colour their boxes too) would be drawn over them and hide them.
class GroupBox : public wxStaticBox {
public:
    GroupBox(wxWindow* parent, wxWindowID id, const wxString& text) : wxStaticBox(parent, id, text) {}
    // Answers false, wx's sign that the colour did not change. DialogLook's colouring of static
    // boxes therefore has no effect on the boxes built here.
    bool SetBackgroundColour(const wxColour&) override { return false; }
};

// Makes the one window that stands for `c`, without position or size, since the layout sets both
// later. It never returns null: a kind not listed becomes an empty bordered panel, which keeps the
// caller's list in step with the template. `groupStart` matters for radio buttons only.
wxWindow* CreateControl(wxWindow* parent, const QvResControl& c, bool groupStart)
{
    const wxWindowID id = c.id == -1 ? wxID_ANY : c.id;
    const wxString text = Utf8(c.text);
    const wxPoint pos = wxDefaultPosition;
    const wxSize size = wxDefaultSize;
    wxWindow* w = nullptr;
    switch (c.kind) {
    case QV_CTL_BUTTON:
    case QV_CTL_DEFAULT_BUTTON:
    case QV_CTL_OWNER_DRAWN_BUTTON: w = new wxButton(parent, id, text); break;
    case QV_CTL_CHECK_BOX: w = new wxCheckBox(parent, id, text); break;
    case QV_CTL_RADIO_BUTTON: w = new wxRadioButton(parent, id, text, pos, size, groupStart ? wxRB_GROUP : 0); break;
    case QV_CTL_GROUP_BOX: w = new GroupBox(parent, id, text); break;
    case QV_CTL_LABEL: {
        const long align = Has(c, QV_CTL_ALIGN_RIGHT) ? wxALIGN_RIGHT
            : Has(c, QV_CTL_ALIGN_CENTRE)             ? wxALIGN_CENTRE_HORIZONTAL
                                                      : wxALIGN_LEFT;
        // Without wxST_NO_AUTORESIZE the label would resize itself on each new text, behind the
        // layout's back.
        w = new wxStaticText(parent, id, text, pos, size, align | wxST_NO_AUTORESIZE);
        break;
    }
    case QV_CTL_EDIT: {
        long style = 0;
        if (Has(c, QV_CTL_MULTILINE))
            style |= wxTE_MULTILINE;
        if (Has(c, QV_CTL_READONLY))
            style |= wxTE_READONLY;
        if (Has(c, QV_CTL_PASSWORD) && !Has(c, QV_CTL_MULTILINE))
            style |= wxTE_PASSWORD;
        auto* edit = new wxTextCtrl(parent, id, text, pos, size, style);
        // The validator filters what is typed from now on; the template's own text was set by the
        // constructor and is not checked.
        if (Has(c, QV_CTL_DIGITS))
            edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
        w = edit;
        break;
    }
    case QV_CTL_DROP_DOWN: w = new wxChoice(parent, id); break;
    case QV_CTL_COMBO_BOX: w = new wxComboBox(parent, id, text); break;
    case QV_CTL_LIST_BOX: w = new wxListBox(parent, id); break;
    case QV_CTL_LIST_VIEW:
        w = new wxListCtrl(parent, id, pos, size, (Has(c, QV_CTL_REPORT) ? wxLC_REPORT : wxLC_ICON) | wxBORDER_SUNKEN);
        break;
    case QV_CTL_TREE_VIEW: w = new wxTreeCtrl(parent, id, pos, size, wxTR_DEFAULT_STYLE | wxBORDER_SUNKEN); break;
    case QV_CTL_TAB:
        w = new wxNotebook(parent, id);
        w->SetLabel(text);
        break;
    case QV_CTL_SLIDER: w = new wxSlider(parent, id, 0, 0, 100); break;
    case QV_CTL_PROGRESS: w = new wxGauge(parent, id, 100); break;
    case QV_CTL_ICON: w = new wxStaticBitmap(parent, id, IconImage(c.imageId)); break;
    case QV_CTL_PICTURE: w = new wxStaticBitmap(parent, id, PictureImage(c.imageId)); break;
    case QV_CTL_FRAME:
    default: w = new wxPanel(parent, id, pos, size, wxBORDER_SIMPLE); break; // an empty placeholder
    }
    if (c.entryCount > 0) {
        // Choices, combo boxes and list boxes are item containers; entries given to another kind
        // of control are ignored.
        if (auto* items = dynamic_cast<wxItemContainer*>(w))
            for (unsigned i = 0; i < c.entryCount; ++i)
                items->Append(Utf8(c.entries[i]));
    }
    if (Has(c, QV_CTL_HIDDEN))
        w->Hide();
    if (Has(c, QV_CTL_DISABLED))
        w->Disable();
    return w;
}

// Creates the controls of a template in `window`, in order, and lays them out as the template
// reads, with the hints the module keeps for `templateId` (0: none). A page's default button
// would take over its top-level window's default item: `setDefault` is false for pages.
void BuildControls(wxWindow& window, const QvResDialog& tmpl, int templateId, const DialogBuildOptions& options, bool setDefault)
{
    // Set before the controls exist, so that they can inherit the font and are measured with it.
    window.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const std::set<int> groupStarts(options.radioGroupStarts.begin(), options.radioGroupStarts.end());
    std::vector<wxWindow*> controls;
    controls.reserve(tmpl.controlCount);
    bool inRun = false;
    // For a page the default counts as already set, so the loop below never calls SetDefault.
    bool defaultSet = !setDefault;
    for (unsigned i = 0; i < tmpl.controlCount; ++i) {
        const QvResControl& c = tmpl.controls[i];
        const bool radio = c.kind == QV_CTL_RADIO_BUTTON;
        // A radio button opens a group when the control before it was not one, or when the options
        // name its id. For radio 10, radio 11, label, radio 12, the groups start at 10 and 12;
        // naming 11 as well splits the first run.
        wxWindow* w = CreateControl(&window, c, radio && (!inRun || groupStarts.count(c.id)));
        inRun = radio;
        if (c.kind == QV_CTL_DEFAULT_BUTTON && !defaultSet) {
            // The cast holds because CreateControl makes a wxButton for this kind.
            static_cast<wxButton*>(w)->SetDefault();
            defaultSet = true;
        }
        controls.push_back(w);
    }
    // Hints belong to a template number, so a template passed in by hand (number 0) is read by the
    // rules alone.
    const QvResRecord* hints = ResourceModule::Find(QV_RES_DIALOG_HINTS, templateId);
    const std::string_view hintText = hints && hints->data && templateId > 0
        ? std::string_view(static_cast<const char*>(hints->data), hints->count)
        : std::string_view();
    // The reading names controls by their index in the template, so `controls` must hold one
    // window per entry in the same order.
    TemplateLayout::Apply(window, tmpl, DialogReading::Read(tmpl, hintText), controls);
}

} // namespace

bool DialogBuilder::BuildDialog(wxDialog& dialog, wxWindow* parent, int templateId, long style, const DialogBuildOptions& options)
{
    // Looked up before Create, so that on false the dialog is still uncreated.
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(templateId);
    if (!tmpl)
        return false;
    dialog.Create(parent, wxID_ANY, Utf8(tmpl->caption), wxDefaultPosition, wxDefaultSize, style);
    BuildControls(dialog, *tmpl, templateId, options, true);
    return true;
}

bool DialogBuilder::BuildPage(wxPanel& page, wxWindow* parent, int templateId, const DialogBuildOptions& options)
{
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(templateId);
    if (!tmpl)
        return false;
    page.Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    BuildControls(page, *tmpl, templateId, options, false);
    return true;
}

void DialogBuilder::BuildDialog(wxDialog& dialog, wxWindow* parent, const QvResDialog& tmpl, long style,
    const DialogBuildOptions& options)
{
    dialog.Create(parent, wxID_ANY, Utf8(tmpl.caption), wxDefaultPosition, wxDefaultSize, style);
    BuildControls(dialog, tmpl, 0, options, true);
}

void DialogBuilder::BuildPage(wxPanel& page, wxWindow* parent, const QvResDialog& tmpl, const DialogBuildOptions& options)
{
    page.Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    BuildControls(page, tmpl, 0, options, false);
}

// With duplicate ids the earliest child wins. Controls whose template number is -1 can't be found
// by it, because wx gives them generated ids.
wxWindow* DialogBuilder::FindControl(const wxWindow* window, int id)
{
    if (!window)
        return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (child->GetId() == id)
            return child;
    return nullptr;
}

bool DialogBuilder::ReplaceControl(wxWindow* window, int id, wxWindow* replacement)
{
    wxWindow* old = FindControl(window, id);
    wxSizer* sizer = window ? window->GetSizer() : nullptr;
    // All checks come before the first change, which is what leaves the window untouched on false.
    // The search is recursive because a control may sit in a nested sizer.
    if (!old || !replacement || replacement == old || !sizer || !sizer->GetItem(old, true))
        return false;
    if (replacement->GetParent() != window)
        replacement->Reparent(window);
    // A window may belong to one sizer at a time, so it leaves its former one first.
    if (wxSizer* former = replacement->GetContainingSizer())
        former->Detach(replacement);
    sizer->Replace(old, replacement, true);
    if (TemplateLayout* layout = TemplateLayout::Of(window))
        layout->Replaced(old, replacement);
    // A window detaches itself from its containing sizer when destroyed; the old control no longer
    // has a place there.
    old->SetContainingSizer(nullptr);
    replacement->SetId(old->GetId());
    // Neither size is lost: an old minimum of 120x25 and a replacement that wants 90x40 give
    // 120x40.
    const wxSize held = old->GetMinSize(), wanted = replacement->GetEffectiveMinSize();
    replacement->SetMinSize(wxSize(std::max(held.x, wanted.x), std::max(held.y, wanted.y)));
    // Needs both windows to be siblings and the old one still alive, so it stands after Reparent
    // and before Destroy.
    replacement->MoveAfterInTabOrder(old);
    old->Destroy();
    window->Layout();
    return true;
}

} // namespace Quorvant

namespace Quorvant {

void DialogBuilder::Refit(wxWindow* window)
{
    if (TemplateLayout* layout = TemplateLayout::Of(window))
        layout->Refit();
}

namespace {

bool ShowsItsText(const wxWindow* control)
{
    return dynamic_cast<const wxStaticText*>(control) || dynamic_cast<const wxAnyButton*>(control) ||
           dynamic_cast<const wxCheckBox*>(control) || dynamic_cast<const wxRadioButton*>(control) ||
           dynamic_cast<const wxStaticBox*>(control);
}

void GrowToTexts(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        // Dialogs owned by this window are among its children too, but they have a size of their
        // own.
        if (child->IsTopLevel())
            continue;
        if (ShowsItsText(child)) {
            child->InvalidateBestSize();
            const wxSize least = child->GetMinSize(), best = child->GetBestSize();
            // Minimum sizes only grow here: after a long text and then a shorter one, the control
            // keeps the larger minimum.
            child->SetMinSize(wxSize(std::max(least.x, best.x), std::max(least.y, best.y)));
        }
        GrowToTexts(child);
        // Done after the recursion, so that a panel's best size is measured again from its
        // children's new minimums.
        child->InvalidateBestSize();
    }
}

} // namespace

void DialogBuilder::FitTranslatedTexts(wxWindow* window)
{
    if (!window)
        return;
    GrowToTexts(window);
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top || !top->GetSizer()) {
        window->Layout();
        return;
    }
    top->InvalidateBestSize();
    const wxSize need = top->GetSizer()->ComputeFittingClientSize(top), client = top->GetClientSize();
    // A minimum set in both directions is raised too, or the user could shrink the window below
    // its texts.
    if (top->GetMinSize().IsFullySpecified()) {
        const wxSize least = top->GetMinClientSize();
        top->SetMinClientSize(wxSize(std::max(least.x, need.x), std::max(least.y, need.y)));
    }
    // Each direction grows by itself: a client area of 400x300 that needs 460x280 becomes 460x300.
    if (need.x > client.x || need.y > client.y)
        top->SetClientSize(wxSize(std::max(client.x, need.x), std::max(client.y, need.y)));
    top->Layout();
}

void DialogBuilder::PlaceOver(wxWindow* page, wxWindow* placeholder)
{
    if (!page || !placeholder)
        return;
    TemplateLayout* layout = TemplateLayout::Of(placeholder->GetParent());
    // Hold comes before the page is sized, since the placeholder may grow to take the page.
    // Without a layout the page is placed once and does not follow later changes.
    if (layout)
        layout->Hold(placeholder, page);
    page->SetSize(placeholder->GetRect());
    page->Show();
    page->Raise();
}

void DialogBuilder::RefitFloating(wxWindow* page, wxSize least)
{
    if (!page)
        return;
    if (TemplateLayout* layout = TemplateLayout::Of(page))
        least.IncTo(layout->FitControls());
    page->SetSize(least);
    page->Layout();
}

wxSize DialogBuilder::NeededSize(wxWindow* page)
{
    if (TemplateLayout* layout = TemplateLayout::Of(page))
        return layout->FitControls();
    return page && page->GetSizer() ? page->GetSizer()->GetMinSize() : wxDefaultSize;
}

wxSize DialogBuilder::FitToContent(wxWindow* window, wxSize room)
{
    if (!window)
        return wxDefaultSize;
    TemplateLayout* layout = TemplateLayout::Of(window);
    return layout ? layout->FitToContent(room) : window->GetClientSize();
}

void DialogBuilder::SetLeastSize(wxWindow* control, wxSize least)
{
    // The layout belongs to the parent, so `control` must be a direct child of the built window.
    if (TemplateLayout* layout = control ? TemplateLayout::Of(control->GetParent()) : nullptr)
        layout->SetLeastSize(control, least);
}

// The pointer leads into the window's layout: don't delete it or keep it longer than the window.
const DialogReading* DialogBuilder::ReadingOf(const wxWindow* window)
{
    const TemplateLayout* layout = TemplateLayout::Of(window);
    return layout ? &layout->Reading() : nullptr;
}

} // namespace Quorvant
