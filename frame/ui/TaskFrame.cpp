/*
 * Lays out a narrow sheet list beside an area that takes the remaining width. The area starts
 * empty but with its own sizer, so a sheet view can be added to it later.
 */
#include "frame/ui/TaskFrame.h"

#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace Quorvant {

wxIMPLEMENT_CLASS(TaskFrame, HostChildFrame);

TaskFrame::TaskFrame(wxDocument* document, wxView* view) : HostChildFrame(document, view)
{
    auto* content = new wxPanel(this);
    m_sheets = new wxListBox(content, wxID_ANY, wxDefaultPosition, wxSize(180, -1));
    m_area = new wxPanel(content);
    m_area->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_sheets, 0, wxEXPAND);
    sizer->Add(m_area, 1, wxEXPAND);
    content->SetSizer(sizer);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxEXPAND);
    SetSizer(outer);
}

} // namespace Quorvant
