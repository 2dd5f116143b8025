/*
 * Delivers the sheet editor's messages to a wx view, either at once or through its event queue.
 * The Send methods return after the handlers have run; the Post methods return before. Without a
 * view or viewport window nothing is delivered, and PostPlacementIds alone reports that.
 */
#include "partlayout/ui/panes/WxSheetViewMessenger.h"

#include "drawwrapper/GlViewPort.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvWindowFinder.h"

#include <wx/docview.h>
#include <wx/window.h>

namespace Quorvant {

namespace {

void Send(wxView* view, int message)
{
    if (!view)
        return;
    // May live on the stack because ProcessEvent finishes with it before returning.
    QvMessageEvent event(message, 0, 0);
    event.SetEventObject(view);
    view->ProcessEvent(event);
}

} // namespace

void WxSheetViewMessenger::SendToCurrentView(int message)
{
    Send(QvWindowFinder::GetCurrentView_1(), message);
}

void WxSheetViewMessenger::SendToDocumentView(int message)
{
    Send(QvWindowFinder::GetCurrentView_2(), message);
}

void WxSheetViewMessenger::Post(int message, std::intptr_t wParam)
{
    if (wxView* view = QvWindowFinder::GetCurrentView_1())
        wxQueueEvent(view, new QvMessageEvent(message, wParam, 0));
}

bool WxSheetViewMessenger::PostPlacementIds(std::vector<std::int64_t> ids)
{
    wxView* view = QvWindowFinder::GetCurrentView_1();
    if (!view)
        return false;
    auto* event = new QvMessageEvent(UiMessage::SheetSelectPlacements, 0, 0);
    // The ids move into the event, which outlives this call until the view handles it.
    event->SetIds(std::move(ids));
    wxQueueEvent(view, event);
    return true;
}

void WxSheetViewMessenger::Invalidate(const boost::shared_ptr<GlViewPort>& viewPort)
{
    if (wxWindow* window = viewPort ? viewPort->GetWnd() : nullptr)
        window->Refresh(true);
}

void WxSheetViewMessenger::FocusView(const boost::shared_ptr<GlViewPort>& viewPort)
{
    if (wxWindow* window = viewPort ? viewPort->GetWnd() : nullptr)
        window->SetFocus();
}

void WxSheetViewMessenger::Install()
{
    SheetViewMessenger::Install(std::make_shared<WxSheetViewMessenger>());
}

} // namespace Quorvant
