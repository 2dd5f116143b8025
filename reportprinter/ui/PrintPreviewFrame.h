#pragma once
// The frame of a print preview. It stands in for the program's main window while it is
// shown; closing it ends the preview (the hidden main window comes back) and the frame
// closes itself.
#include "reportprinter/print/IPrintWnd.h"

#include <wx/prntbase.h>

namespace Quorvant {

class WorkingView;

class PrintPreviewFrame : public wxPreviewFrame {
public:
    PrintPreviewFrame(wxPrintPreviewBase* preview, IPrintWnd* wnd, const wxString& title);

    void CreateControlBar() override;
    WorkingView* GetWorkingView() const;

private:
    void OnClose(wxCloseEvent& event);

    IPrintWnd* m_wnd;
    bool m_ended = false;
};

} // namespace Quorvant
