#pragma once
// Builds real windows from the dialog templates of the resource module
// (utility/ResourceModule.h): every control of a template becomes a direct child of the
// dialog or page, created in template order (which is the tab order), with the template's
// number as its window id (-1 becomes wxID_ANY). Positions are ours: the template is read as
// a designer would have laid it out (DialogReading.h, with the hints kept beside the
// templates) and laid out with sizers (TemplateLayout.h), each control in a sizer item of its
// own (GetSizer()->GetItem(control, true)), so that a resizable dialog can later say which grow.
//
// Two-step creation: the caller constructs the window with its default constructor and
// the builder creates it, so that dialog classes can derive wxDialog or wxPanel and still
// be built from a template. UI thread only.
#include "foundation/utility/QvResourceApi.h"

#include <wx/dialog.h>

#include <vector>

class wxPanel;
class wxWindow;

namespace Quorvant {

class DialogReading;

struct DialogBuildOptions {
    // Radio buttons that start a group of their own. The first radio button of every run of
    // consecutive radio buttons starts one anyway; a run that holds two groups names the
    // first button of the second here.
    std::vector<int> radioGroupStarts;
};

class DialogBuilder {
public:
    // Creates `dialog` (not yet created) with the template's caption (empty when it has none)
    // and `style`, then its controls. The first default button in tab order becomes the
    // dialog's default item. False when the module has no such template.
    static bool BuildDialog(wxDialog& dialog, wxWindow* parent, int templateId,
        long style = wxDEFAULT_DIALOG_STYLE, const DialogBuildOptions& options = {});
    // Creates `page` (not yet created) as a child window of `parent` with wxTAB_TRAVERSAL,
    // then its controls. False when the module has no such template.
    static bool BuildPage(wxPanel& page, wxWindow* parent, int templateId, const DialogBuildOptions& options = {});

    // The same from a template in hand.
    static void BuildDialog(wxDialog& dialog, wxWindow* parent, const QvResDialog& tmpl, long style,
        const DialogBuildOptions& options = {});
    static void BuildPage(wxPanel& page, wxWindow* parent, const QvResDialog& tmpl, const DialogBuildOptions& options = {});

    // Fits a built window again after its texts changed (the dialog bases call it when they
    // translate a dialog): every control at least its best size, the window grown to hold them.
    static void Refit(wxWindow* window);
    // The same for a page that floats over other windows, no sizer of theirs holding it: the
    // page is made as large as its controls now need, never smaller than `least`; the windows
    // around it are left as they are.
    static void RefitFloating(wxWindow* page, wxSize least);
    // The size a built page's controls need now (after their texts changed), each control
    // sized again from its best size; the page itself is left as it is.
    static wxSize NeededSize(wxWindow* page);
    // The same for a window laid out by hand, its own sizers and not a template's (a file
    // dialog with a panel of ours): every label, button, check box, radio button and group box
    // in it, its panels' included, at least as large as its text now needs, and the dialog
    // around grown to hold them, never made smaller.
    static void FitTranslatedTexts(wxWindow* window);
    // Holds a built window to the size its controls need, not to its template's
    // (TemplateLayout::FitToContent): a top-level window opens at that size. Gives the size,
    // or the window's client size for a window not built from a template. Columns too wide
    // for the room (by default the screen's work area) stand one below the other.
    static wxSize FitToContent(wxWindow* window, wxSize room = wxSize(0, 0));
    // The least size of a control of a built window is `least` from now on, in place of the
    // least of its kind, its template's size or its best size (a list or tree that scrolls and
    // needs room for so many rows, or one narrower than its template); nothing for a window
    // not built from a template.
    static void SetLeastSize(wxWindow* control, wxSize least);
    // How the window's template was read, or null for a window not built from a template.
    static const DialogReading* ReadingOf(const wxWindow* window);

    // Shows `page` (a sibling of `placeholder`) over the placeholder, a frame or label of the
    // template where the code puts a child page: the placeholder grows to hold the page's
    // best size (the window with it), and the page follows the placeholder's size.
    static void PlaceOver(wxWindow* page, wxWindow* placeholder);

    // The direct child of `window` with the id, or null. Unlike wxWindow::FindWindow it never
    // gives the window itself or a control of a page built inside it.
    static wxWindow* FindControl(const wxWindow* window, int id);

    // Puts `replacement` (a window of the caller's) in the place of the direct child `id` of
    // `window`: it takes the child's id, sizer item and tab position, becomes a direct child of
    // `window` if it was not, and the child is destroyed. False (nothing changed) when there is
    // no such child or no sizer item holds it.
    static bool ReplaceControl(wxWindow* window, int id, wxWindow* replacement);
};

} // namespace Quorvant
