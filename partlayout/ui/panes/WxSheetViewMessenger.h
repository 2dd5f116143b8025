#pragma once
// The sheet editor's messages as wx events: QvMessageEvents processed at once by the view
// (sent) or queued to it (posted), the view found with QvWindowFinder (GetCurrentView_1 for
// the active view, GetCurrentView_2 for the document's first view; each warns when there is
// none). 14998 carries its ids by value in the event. Repaint and focus go to the window of
// the viewport.
#include "partlayout/editor/ISheetViewMessenger.h"

namespace Quorvant {

class WxSheetViewMessenger : public ISheetViewMessenger {
public:
    void SendToCurrentView(int message) override;
    void SendToDocumentView(int message) override;
    void Post(int message, std::intptr_t wParam) override;
    bool PostPlacementIds(std::vector<std::int64_t> ids) override;
    void Invalidate(const boost::shared_ptr<GlViewPort>& viewPort) override;
    void FocusView(const boost::shared_ptr<GlViewPort>& viewPort) override;

    // Makes a new one the messenger of the process.
    static void Install();
};

} // namespace Quorvant
