#pragma once
// A window message of ours as a wxWidgets event: the id is the message number (the numbers
// are in "uilib/UiMessages.h") and two integers carry what wParam and lParam carried.
// Delivered synchronously with ProcessEvent (as SendMessage did) or queued with
// wxQueueEvent (as PostMessage did). It does not travel to parent windows.
#include <wx/event.h>

#include <cstdint>

namespace Quorvant {

class QvMessageEvent;
wxDECLARE_EVENT(wxEVT_QV_MESSAGE, QvMessageEvent);

class QvMessageEvent : public wxEvent {
public:
    using Param = std::intptr_t;

    explicit QvMessageEvent(int message = 0, Param wParam = 0, Param lParam = 0);

    int GetMessageNumber() const { return GetId(); }
    Param GetWParam() const { return m_wParam; }
    Param GetLParam() const { return m_lParam; }

    wxEvent* Clone() const override;

private:
    Param m_wParam;
    Param m_lParam;
};

} // namespace Quorvant
