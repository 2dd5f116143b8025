#pragma once
// What the rule pages and their small dialogs share: the page colour (RGB(239, 247, 253), the
// pages colour themselves and their statics with DialogLook::Colour), the anchoring that keeps every control at
// its place relative to the page's top-left corner, and whether a recorded test case is being
// replayed (some pages then read their edits again when their rule is taken).
#include "uilib/ui/QVResizablePage.h"

#include <wx/colour.h>

namespace Quorvant {

class RulePageSupport {
public:
    static wxColour Background();
    // Every control of the page keeps its place relative to the top-left corner.
    static void AnchorTopLeft(QVResizablePage& page);
    // Puts the control (made as a sibling of the placeholder, with its id) in the
    // placeholder's sizer item and tab position, with its least size; the placeholder is
    // destroyed.
    static void TakePlaceOf(wxWindow* control, wxWindow* placeholder);
    // Puts the page over the frame (a sibling) and shows it above it; the frame grows to hold
    // the page and the page follows the frame's size (DialogBuilder::PlaceOver).
    static void PlaceOver(wxWindow* page, wxWindow* frame);
    // Run mode 2 of the application (replaying a recorded test case).
    static bool IsReplaying();
    // Run mode 1 (recording one).
    static bool IsRecording();
};

} // namespace Quorvant
