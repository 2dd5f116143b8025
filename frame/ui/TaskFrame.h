#pragma once
// The child frame of a task in the main frame's notebook: the list of the task's sheets on
// the left, the area of the sheet view on the right.
#include "frame/ui/HostChildFrame.h"

class wxListBox;
class wxPanel;

namespace Quorvant {

class TaskFrame : public HostChildFrame {
public:
    TaskFrame(wxDocument* document, wxView* view);

    wxListBox* GetSheetChoice() const { return m_sheets; }
    // The parent of the sheet view; its sizer holds the view's container.
    wxPanel* GetSheetArea() const { return m_area; }

private:
    wxListBox* m_sheets = nullptr;
    wxPanel* m_area = nullptr;

    wxDECLARE_CLASS(TaskFrame);
};

} // namespace Quorvant
