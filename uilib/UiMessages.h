#pragma once
// The numbers of the messages that the UI library sends to windows. On the wx side each is
// the id of a QvMessageEvent ("uilib/ui/QvMessageEvent.h"); a window binds a handler to one
// number with Bind(wxEVT_QV_MESSAGE, handler, number).
namespace Quorvant::UiMessage {

// An editor's prompt to its view: wParam the string-table id of the prompt, lParam 0.
constexpr int EditorPrompt = 0xA1B; // 2587

// From a number edit box to its parent, wParam and lParam 0: the text changed (after every
// accepted character and when the Delete key is released).
constexpr int NumberEditChanged = 10150;
// From a number edit box to its parent, wParam and lParam 0: editing ended (the box lost the
// focus and has reformatted its text).
constexpr int NumberEditFinished = 10151;
// From a check-box item of a property grid to the grid's parent: wParam the CheckBoxProp,
// lParam 0. Sent on every click on the item's name.
constexpr int CheckBoxPropClicked = 0x83F6; // 33782
// From the button of a number item of a property grid to the grid's parent: wParam a pointer
// to a wxString holding the item's name (valid during the call), lParam 0.
constexpr int NumberPropButtonClicked = 0x83F8; // 33784

} // namespace Quorvant::UiMessage
