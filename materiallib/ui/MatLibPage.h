#pragma once
// What the material library's pages share: a resizable child page built from its template
// and hidden until the host shows it, Enter and Escape kept from closing it (except inside
// its grid, whose cell editor ends with them), the texts of its edits, and number boxes in
// the place of the template's edits. The pages never write to the database.
#include "uilib/ui/QVResizablePage.h"

#include <string>

namespace Quorvant {

class QvNumberEditBox;

class MatLibPage : public QVResizablePage {
protected:
    MatLibPage() = default;

    // Builds the page from the template as a hidden child of the parent.
    bool CreatePage(int templateId, wxWindow* parent);
    // A number box in the place of the edit, with the decimals, no negatives.
    QvNumberEditBox* NumberBox(int id, int digits);
    // The window whose keys are its own (Enter and Escape end its cell editor).
    void SetKeyOwner(wxWindow* window) { m_keyOwner = window; }
    // Calls the handler when the control loses the focus (after the control's own handling).
    template <class Handler>
    void OnFocusLoss(int id, Handler handler)
    {
        if (wxWindow* control = GetDlgItem(id)) {
            control->Bind(wxEVT_KILL_FOCUS, [handler](wxFocusEvent& event) {
                event.Skip();
                handler();
            });
        }
    }

    void SetText(int id, const std::string& text);
    std::string GetText(int id) const;
    // The number of the box read back from what it shows.
    static double NumberOf(QvNumberEditBox* box);
    static void ShowNumber(QvNumberEditBox* box, double value);
    // Whether two lengths differ by more than the tolerance; a typed 0.0001 that the binary
    // reals make a hair larger still counts as 0.0001.
    static bool DiffersBeyond(double a, double b, double tolerance);

private:
    void OnCharHook(wxKeyEvent& event);

    wxWindow* m_keyOwner = nullptr;
};

} // namespace Quorvant
