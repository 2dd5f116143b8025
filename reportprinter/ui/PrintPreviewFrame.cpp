#include "reportprinter/ui/PrintPreviewFrame.h"

#include "reportprinter/ui/PreviewViewEx.h"
#include "reportprinter/ui/WorkingView.h"

namespace Quorvant {

PrintPreviewFrame::PrintPreviewFrame(wxPrintPreviewBase* preview, IPrintWnd* wnd, const wxString& title)
    : wxPreviewFrame(preview, nullptr, title), m_wnd(wnd)
{
    // Runs before the frame's own close handler, which deletes the preview and the frame.
    Bind(wxEVT_CLOSE_WINDOW, &PrintPreviewFrame::OnClose, this);
}

void PrintPreviewFrame::CreateControlBar()
{
    m_controlBar = new PreviewViewEx(m_printPreview, this, m_wnd);
    m_controlBar->CreateButtons();
}

WorkingView* PrintPreviewFrame::GetWorkingView() const
{
    return m_printPreview ? dynamic_cast<WorkingView*>(m_printPreview->GetPrintout()) : nullptr;
}

void PrintPreviewFrame::OnClose(wxCloseEvent& event)
{
    if (!m_ended) {
        m_ended = true;
        if (WorkingView* view = GetWorkingView()) {
            // The frame is closing itself: the end of the preview must not destroy it too.
            view->SetCloseFrame(0);
            view->OnEndPrintPreview(this);
        }
    }
    event.Skip();
}

} // namespace Quorvant
