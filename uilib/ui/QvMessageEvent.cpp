/*
 * Defines the event type and a Clone that copies number, parameters and ids, as wxPostEvent needs.
 */
#include "uilib/ui/QvMessageEvent.h"

namespace Quorvant {

wxDEFINE_EVENT(wxEVT_QV_MESSAGE, QvMessageEvent);

QvMessageEvent::QvMessageEvent(int message, Param wParam, Param lParam)
    : wxEvent(message, wxEVT_QV_MESSAGE)
    , m_wParam(wParam)
    , m_lParam(lParam)
{
}

wxEvent* QvMessageEvent::Clone() const
{
    return new QvMessageEvent(*this);
}

} // namespace Quorvant
