/*
 * Registers the task view for dynamic creation and supplies its TaskFrame window.
 */
#include "frame/ui/TaskView.h"

#include "frame/ui/TaskFrame.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(TaskView, HostView);

wxFrame* TaskView::MakeFrame(wxDocument* document)
{
    return new TaskFrame(document, this);
}

} // namespace Quorvant
