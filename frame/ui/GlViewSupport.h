#pragma once
// What the editor hosts do alike with their view window: the viewport set up on the window
// with a box of the world in view, the viewport following the window's size, and the prompt
// of message 2587 on the main frame's status bar.
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>
#include <wx/string.h>

class wxFrame;
class wxGLCanvas;

namespace Quorvant {

class GlViewPort;

class GlViewSupport {
public:
    GlViewSupport() = delete;

    // Binds the viewport to the window (shown on screen), black background, the box fitted
    // with a margin; false while the window cannot take it yet.
    static bool SetUp(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box);
    // The box fitted with a margin into the window's client.
    static void FitBox(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box);
    // The viewport takes the window's client size. Where the box stood wholly in view before
    // (nobody zoomed into it), it is fitted again, so that a pane opened beside the view
    // leaves the whole sheet in sight; a zoomed view keeps its scale and corner.
    static void FollowSize(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box);
    // The translation of the prompt (empty for -1), shown on the frame's status bar after the
    // addition, if any.
    static wxString ShowPrompt(wxFrame* frame, int promptId, const wxString& addition = wxString());
};

} // namespace Quorvant
