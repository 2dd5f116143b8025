#include "reportprinter/ui/PreviewFactory.h"

#include "reportprinter/ui/PrintPreviewFrame.h"
#include "reportprinter/ui/WorkingView.h"

#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <wx/print.h>

namespace Quorvant {

namespace {

// The print preview command's prompt: its status text, a line break, its short name.
constexpr int PrintPreviewPrompt = 57609;

} // namespace

wxString PreviewFactory::Title()
{
    std::string prompt = TextById::Get(PrintPreviewPrompt);
    if (prompt.empty())
        ResourceModule::LoadString(PrintPreviewPrompt, prompt);
    const std::string::size_type lineBreak = prompt.find('\n');
    if (lineBreak == std::string::npos || lineBreak + 1 == prompt.size())
        return "Print Preview";
    return wxString::FromUTF8(prompt.substr(lineBreak + 1));
}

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
    PrintPreviewFrame* frame = new PrintPreviewFrame(preview, &wnd, Title());
    // The real main window is hidden meanwhile; the preview disables nothing else.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    ++m_frames;
    return frame;
}

} // namespace Quorvant
