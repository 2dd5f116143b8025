/*
 * Replaces a window's sizer with a column of rows and fits the window to it.
 */
#include "part/ui/DialogRows.h"

#include <wx/button.h>
#include <wx/ctrlsub.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace Quorvant {

namespace {

bool Grows(wxWindow* control)
{
    // wxItemContainerImmutable is a base of wxChoice and wxListBox, so one cast covers the lists.
    return dynamic_cast<wxTextCtrl*>(control) || dynamic_cast<wxItemContainerImmutable*>(control);
}

} // namespace

void DialogRows::Arrange(wxWindow* window, const std::vector<Row>& rows)
{
    // Deletes the old sizer first, as a control may sit in only one; the controls belong to the
    // window and survive.
    window->SetSizer(nullptr, true);
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (const Row& row : rows) {
        Row controls;
        std::copy_if(row.begin(), row.end(), std::back_inserter(controls), [](wxWindow* w) { return w != nullptr; });
        if (controls.empty())
            continue;
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        const bool buttons = std::all_of(controls.begin(), controls.end(),
                                         [](wxWindow* w) { return dynamic_cast<wxButton*>(w) != nullptr; });
        if (buttons)
            line->AddStretchSpacer();
        for (size_t i = 0; i < controls.size(); ++i) {
            // Of three controls the first two get a right gap of 6, the last none, as the row has
            // its own border.
            const int gap = i + 1 < controls.size() ? wxRIGHT : 0;
            const bool grows = Grows(controls[i]);
            line->Add(controls[i], grows ? 1 : 0, wxALIGN_CENTER_VERTICAL | gap, 6);
        }
        top->Add(line, 0, wxEXPAND | wxALL, 6);
    }
    window->SetSizerAndFit(top);
}

} // namespace Quorvant
