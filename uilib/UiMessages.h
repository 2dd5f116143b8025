#pragma once
// The numbers of the messages that the UI library sends to windows. On the wx side each is
// the id of a QvMessageEvent ("uilib/ui/QvMessageEvent.h"); a window binds a handler to one
// number with Bind(wxEVT_QV_MESSAGE, handler, number).
namespace Quorvant::UiMessage {

// An editor's prompt to its view: wParam the string-table id of the prompt, lParam 0.
constexpr int EditorPrompt = 0xA1B; // 2587

} // namespace Quorvant::UiMessage
