#include "reportprinter/ui/PreviewFactory.h"

#include "reportprinter/ui/PrintPreviewFrame.h"
#include "reportprinter/ui/WorkingView.h"

#include <wx/print.h>

namespace Quorvant {

wxPrintPreviewBase* PreviewFactory::CreatePreview(WorkingView* view)
{
    // The preview's own print button is ours (PreviewViewEx): no printout for printing.
    return new wxPrintPreview(view, nullptr, &m_printData);
}

PrintPreviewFrame* PreviewFactory::CreateFrame(IPrintWnd& wnd, wxWindow* mainWindow, const wxString& jobTitle)
{
    WorkingView* view = new WorkingView(&wnd, jobTitle);
    view->SetMainWindow(mainWindow);
    wxPrintPreviewBase* preview = CreatePreview(view);
    if (!preview) {
        delete view;
        return nullptr;
    }
    if (!preview->IsOk()) {
        delete preview;
        return nullptr;
    }
    PrintPreviewFrame* frame = new PrintPreviewFrame(preview, &wnd, "Print preview");
    // The real main window is hidden meanwhile; the preview disables nothing else.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    ++m_frames;
    return frame;
}

} // namespace Quorvant
