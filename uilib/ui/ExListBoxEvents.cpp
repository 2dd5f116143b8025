/*
 * Defines the storage behind the header's three declarations, once for the whole program.
 */
#include "uilib/ui/ExListBoxEvents.h"

namespace Quorvant {

wxDEFINE_EVENT(wxEVT_EXLISTBOX_DBLCLICK, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_EXLISTBOX_DELETE, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_EXLISTBOX_SELCHANGE, wxCommandEvent);

} // namespace Quorvant
