/*
 * Opens a window's preview and runs its print jobs. PreviewData swaps the application's top window
 * for the preview frame and hands the old one to the factory, whose WorkingView brings it back at
 * the end. PrintData and PrintDataTo start from the factory's printer settings, if there is a
 * factory, and meet in RunPrinter, which differs for them only in the prompt.
 */
#include "reportprinter/ui/PrintWndBase.h"

#include "reportprinter/print/PrintProcedure.h"
#include "reportprinter/ui/PreviewFactory.h"
#include "reportprinter/ui/PrintPreviewFrame.h"
#include "reportprinter/ui/WorkingView.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/app.h>
#include <wx/print.h>

namespace Quorvant {

namespace {

void ShowBox(wxWindow* owner, const char* text)
{
    QvMessageBox(owner, wxString::FromUTF8(text), "Quorvant", MB_ICONEXCLAMATION | MB_OK);
}

} // namespace

void PrintWndBase::PreviewData()
{
    // Must be read before SetTopWindow below, after which the application would answer with the
    // preview frame.
    wxWindow* mainWindow = wxTheApp->GetTopWindow();
    if (mainWindow)
        mainWindow->Hide();
    // Copies of this window made from here on share the factory; one made before the first preview
    // creates its own.
    if (!m_previewFactory)
        m_previewFactory = std::make_shared<PreviewFactory>();
    const wxString title = wxString::FromUTF8(PrintProcedure::JobTitle(GetPrintTitle()));
    PrintPreviewFrame* frame = m_previewFactory->CreateFrame(*this, mainWindow, title);
    if (!frame) {
        // Nothing stands in for the main window: it comes back before the message.
        if (mainWindow) {
            mainWindow->Show();
            wxTheApp->SetTopWindow(mainWindow);
        }
        ShowBox(mainWindow, CommandFailure);
        return;
    }
    wxTheApp->SetTopWindow(frame);
    frame->Maximize();
    frame->Show();
}

void PrintWndBase::PrintData()
{
    wxPrintDialogData data(m_previewFactory ? m_previewFactory->GetPrintData() : wxPrintData());
    RunPrinter(data, true);
}

bool PrintWndBase::PrintDataTo(const std::string& printerName)
{
    // A copy, so the printer name set next does not reach the factory's settings.
    wxPrintData printData(m_previewFactory ? m_previewFactory->GetPrintData() : wxPrintData());
    printData.SetPrinterName(wxString::FromUTF8(printerName));
    wxPrintDialogData data(printData);
    return RunPrinter(data, false);
}

bool PrintWndBase::RunPrinter(wxPrintDialogData& data, bool prompt)
{
    // Can live on the stack: wxPrinter does not take over the printout, unlike wxPrintPreview.
    WorkingView view(this, wxString::FromUTF8(PrintProcedure::JobTitle(GetPrintTitle())));
    wxWindow* mainWindow = wxTheApp->GetTopWindow();
    view.SetMainWindow(mainWindow);
    wxPrinter printer(&data);
    // (the print dialog's chooser of the file to print into, within the screen)
    const ScopedToolkitChooserBound bound(FileDialogSeam::WorkAreaOf(mainWindow));
    if (printer.Print(mainWindow, &view, prompt))
        return true;
    // A cancelled dialog ends silently; a printer that cannot be reached does not.
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR || !prompt)
        ShowBox(nullptr, PrintProcedure::FailedToStart);
    // Also the answer to a cancelled dialog, so false alone does not mean that the printer failed.
    return false;
}

} // namespace Quorvant
