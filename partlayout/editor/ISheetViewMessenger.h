#pragma once
// How the sheet editor reaches the sheet views: the messages it sends (handled before the
// call returns) and posts (handled after the current event), the repaint of a view, and the
// keyboard focus. The wx layer's implementation finds the views with QvWindowFinder; tests
// record. Install one with SheetViewMessenger::Install.
#include "partlayout/editor/InstalledSeam.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class GlViewPort;

class ISheetViewMessenger {
public:
    virtual ~ISheetViewMessenger() = default;

    // Sends the message (wParam and lParam 0) to the active view of the main window's active
    // frame (14990).
    virtual void SendToCurrentView(int message) = 0;
    // Sends the message (wParam and lParam 0) to the first view of the active document
    // (14991, 14993, 14980).
    virtual void SendToDocumentView(int message) = 0;
    // Posts the message with wParam (lParam 0) to the active view (14996, 14997).
    virtual void Post(int message, std::intptr_t wParam) = 0;
    // Posts 14998 with the ids, by value, to the active view; false when there is none.
    virtual bool PostPlacementIds(std::vector<std::int64_t> ids) = 0;
    // Repaints the window of the viewport, background included.
    virtual void Invalidate(const boost::shared_ptr<GlViewPort>& viewPort) = 0;
    // Gives the keyboard focus to the window of the viewport.
    virtual void FocusView(const boost::shared_ptr<GlViewPort>& viewPort) = 0;
};

using SheetViewMessenger = InstalledSeam<ISheetViewMessenger>;

} // namespace Quorvant
