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

// The sheet layout editor's messages to the sheet views (wParam and lParam as given).
// Sent: the layout was changed by an edit (0, 0); 14990 to the active view, 14991 and 14993
// to the first view of the active document.
constexpr int SheetLayoutChanged = 14990;
constexpr int SheetLayoutChanged2 = 14991;
constexpr int SheetLayoutChanged3 = 14993;
// Sent to the first view of the active document: parts were added to the sheet (0, 0).
constexpr int SheetPartsAdded = 14980;
// Posted: wParam 1 shows the sheet's cut sequences, 0 hides them.
constexpr int SheetShowSequences = 14996;
// Posted: return to a selection action; wParam 1 loop instances, 2 placements, 3 either.
constexpr int SheetEnterSelectAction = 14997;
// Posted: return to the placement selection with the placements whose ids the event carries
// (QvMessageEvent::GetIds, held by value).
constexpr int SheetSelectPlacements = 14998;

} // namespace Quorvant::UiMessage
