#pragma once
// Makes the preview frames of one printable window and keeps the printer settings that its
// previews and print runs share. A window makes its factory at its first preview and reuses
// it for every later one.
#include "reportprinter/print/IPrintWnd.h"

#include <wx/cmndata.h>
#include <wx/string.h>

class wxPrintPreviewBase;
class wxWindow;

namespace Quorvant {

class PrintPreviewFrame;
class WorkingView;

class PreviewFactory {
public:
    PreviewFactory() = default;
    virtual ~PreviewFactory() = default;
    PreviewFactory(const PreviewFactory&) = delete;
    PreviewFactory& operator=(const PreviewFactory&) = delete;

    // A new preview frame of the window, initialised and not shown; null when the preview
    // cannot start.
    PrintPreviewFrame* CreateFrame(IPrintWnd& wnd, wxWindow* mainWindow, const wxString& jobTitle);

    // The preview frame's title: the print preview command's name in the language in force.
    static wxString Title();

    wxPrintData& GetPrintData() { return m_printData; }
    int GetFrameCount() const { return m_frames; }

protected:
    // The preview of the view (which it takes over); null or not ok when it cannot start.
    virtual wxPrintPreviewBase* CreatePreview(WorkingView* view);

private:
    wxPrintData m_printData;
    int m_frames = 0;
};

} // namespace Quorvant
