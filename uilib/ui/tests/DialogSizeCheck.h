#pragma once
// Window tests: whether a dialog opened at the size of what it shows.
#include <gtest/gtest.h>
#include <wx/window.h>

namespace Quorvant::Testing {

// Whether a dialog that frames a page opened at the size of its content: the page no higher
// and no wider than it needs (its best size, a few pixels spare), and no band wider than a
// margin between the controls and the dialog's right and bottom edges.
inline testing::AssertionResult OpensAtItsContentSize(const wxWindow& dialog, const wxWindow& page)
{
    const int spare = dialog.ConvertDialogToPixels(wxSize(8, 8)).y;
    const wxSize best = page.GetBestSize(), shown = page.GetSize();
    if (shown.x < best.x || shown.y < best.y || shown.x > best.x + spare || shown.y > best.y + spare)
        return testing::AssertionFailure() << "the page is " << shown.x << " x " << shown.y << " where it needs " << best.x
                                           << " x " << best.y;
    wxRect used;
    for (const wxWindow* child : dialog.GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            used.Union(child->GetRect());
    const wxSize client = dialog.GetClientSize();
    if (client.x - used.GetRight() > spare || client.y - used.GetBottom() > spare)
        return testing::AssertionFailure() << "the dialog is " << client.x << " x " << client.y
                                           << " where its controls end at " << used.GetRight() << ", " << used.GetBottom();
    return testing::AssertionSuccess() << "the dialog is " << client.x << " x " << client.y;
}

} // namespace Quorvant::Testing
