/*
 * Finds the sheet shown by the active task document, converts two opposite corners of its outer
 * rectangle to view coordinates and adds the resulting screen rectangle to the caller's list,
 * which stays as it was when a step from the document to the visible view is missing.
 */
#include "main/ShownSheetMap.h"

#include "drawwrapper/GlViewPort.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"

#include <wx/glcanvas.h>

#include <algorithm>
#include <cmath>

namespace Quorvant {

void MapShownSheet(std::vector<Programs::UiMapSeam::Item>& items)
{
    auto* task = dynamic_cast<TaskDocument*>(DocManager::GetActiveDocument());
    auto* view = task ? dynamic_cast<TaskView*>(task->GetFirstView()) : nullptr;
    const SheetEditorHost* host = view ? view->GetSheetHost() : nullptr;
    if (!host || !host->IsViewReady() || !host->GetMatSize() || !host->GetView() || !host->GetView()->IsShownOnScreen())
        return;
    const Rect2D box = host->GetMatSize()->GetOuterRect();
    double left = box.GetXMin(), bottom = box.GetYMin(), right = box.GetXMax(), top = box.GetYMax();
    // WToD changes its arguments in place, so after these two calls the four values are pixels in
    // the view.
    host->GetViewPort()->WToD(left, bottom);
    host->GetViewPort()->WToD(right, top);
    // Taking the smaller of each pair gives the upper left corner whichever way the world's y axis
    // runs. Adding 0.5 before the cast rounds: a width of 199.6 becomes 200.
    const wxPoint corner = host->GetView()->ClientToScreen(wxPoint(static_cast<int>(std::min(left, right) + 0.5),
                                                                   static_cast<int>(std::min(bottom, top) + 0.5)));
    items.push_back({"sheet", wxString::FromUTF8(view->GetCurrentSheet()->GetName()),
                     wxRect(corner, wxSize(static_cast<int>(std::abs(right - left) + 0.5),
                                           static_cast<int>(std::abs(top - bottom) + 0.5)))});
}

} // namespace Quorvant
