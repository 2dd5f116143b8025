#pragma once
// Window tests: whether a dialog opened at the size of what it shows.
#include <gtest/gtest.h>
#include <wx/window.h>

namespace Quorvant::Testing {

// Whether a dialog that frames a page opened at the size of its content: neither the dialog
// nor the page has a band wider than a margin between its controls and its right and bottom
// edges.
inline testing::AssertionResult OpensAtItsContentSize(const wxWindow& dialog, const wxWindow& page)
{
    const int spare = dialog.ConvertDialogToPixels(wxSize(8, 8)).y;
    for (const wxWindow* window : {&page, &dialog}) {
        wxRect used;
        for (const wxWindow* child : window->GetChildren())
            if (child->IsShown() && !child->IsTopLevel())
                used.Union(child->GetRect());
        const wxSize client = window->GetClientSize();
        if (client.x - used.GetRight() > spare || client.y - used.GetBottom() > spare)
            return testing::AssertionFailure() << (window == &page ? "the page" : "the dialog") << " is " << client.x
                                               << " x " << client.y << " where its controls end at " << used.GetRight()
                                               << ", " << used.GetBottom();
    }
    return testing::AssertionSuccess() << "the dialog is " << dialog.GetClientSize().x << " x "
                                       << dialog.GetClientSize().y;
}

} // namespace Quorvant::Testing
