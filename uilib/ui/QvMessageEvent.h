#pragma once
// A window message of ours as a wxWidgets event: the id is the message number (the numbers
// are in "uilib/UiMessages.h") and two integers carry what wParam and lParam carried.
// Delivered synchronously with ProcessEvent (as SendMessage did) or queued with
// wxQueueEvent (as PostMessage did). It does not travel to parent windows.
#include <wx/event.h>

#include <cstdint>
#include <utility>
#include <vector>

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
    // Ids that travel with the message by value (the sheet editor's 14998); each copy of the
    // event has its own, so nothing is allocated or freed by hand.
    const std::vector<std::int64_t>& GetIds() const { return m_ids; }
    void SetIds(std::vector<std::int64_t> ids) { m_ids = std::move(ids); }

    wxEvent* Clone() const override;

private:
    Param m_wParam;
    Param m_lParam;
    std::vector<std::int64_t> m_ids;
};

} // namespace Quorvant
