#pragma once
// The preview's control bar, whose Print button prints the IPrintWnd's data through its own
// print run (with the print dialog) and then closes the preview.
#include "reportprinter/print/IPrintWnd.h"

#include <wx/prntbase.h>

namespace Quorvant {

class PreviewViewEx : public wxPreviewControlBar {
public:
    PreviewViewEx(wxPrintPreviewBase* preview, wxWindow* parent, IPrintWnd* wnd);

    void SetPrintWnd(IPrintWnd* wnd) { m_wnd = wnd; }
    IPrintWnd* GetPrintWnd() const { return m_wnd; }

private:
    void OnPrintButton(wxCommandEvent& event);

    IPrintWnd* m_wnd = nullptr;
};

} // namespace Quorvant
