#pragma once
// The notifications of the reordering list box (ListBoxEx) to its parent, as command events
// whose id is the list box's id; they travel up to the parent like any command event. The
// classic program registered them as window messages under GUID names, kept here for
// reference:
//   wxEVT_EXLISTBOX_DBLCLICK   rwm_EXLISTBOX_DBLCLICK   "{CF94DC6E-CE14-4d93-A06C-C67C7A5CBE0B}"
//   wxEVT_EXLISTBOX_DELETE     rwm_EXLISTBOX_DELETE     "{C6B4CD5B-0DB9-4133-BD67-4AA3440C9011}"
//   wxEVT_EXLISTBOX_SELCHANGE  rwm_EXLISTBOX_SELCHANGE  "{CF94DC6E-CE14-4d93-A06C-C67C7A5CBE0C}"
#include <wx/event.h>

namespace Quorvant {

// An item was double-clicked.
wxDECLARE_EVENT(wxEVT_EXLISTBOX_DBLCLICK, wxCommandEvent);
// The Delete key was pressed on the list.
wxDECLARE_EVENT(wxEVT_EXLISTBOX_DELETE, wxCommandEvent);
// A drag that reorders the items has ended (sent after every release of the button).
wxDECLARE_EVENT(wxEVT_EXLISTBOX_SELCHANGE, wxCommandEvent);

} // namespace Quorvant
