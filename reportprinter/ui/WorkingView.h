#pragma once
// The printout through which the toolkit's print run and preview reach an IPrintWnd: every
// hook is forwarded to it (and does nothing without one). It also remembers the main window
// (the one a preview hid, or the one a print run disables while its pages are sent) and
// whether the end of a preview still has to close the frame.
#include "reportprinter/print/IPrintWnd.h"
#include "reportprinter/ui/PrintoutDevice.h"

#include <wx/prntbase.h>

namespace Quorvant {

class WorkingView : public wxPrintout {
public:
    // The title is the job's.
    explicit WorkingView(IPrintWnd* wnd = nullptr, const wxString& title = wxString());

    void SetPrintWnd(IPrintWnd* wnd) { m_wnd = wnd; }
    IPrintWnd* GetPrintWnd() const { return m_wnd; }
    void SetMainWindow(wxWindow* window) { m_mainWindow = window; }
    wxWindow* GetMainWindow() const { return m_mainWindow; }
    void SetCloseFrame(int closeFrame) { m_closeFrame = closeFrame; }
    int GetCloseFrame() const { return m_closeFrame; }

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool HasPage(int page) override;
    void OnBeginPrinting() override;
    bool OnPrintPage(int page) override;
    void OnEndPrinting() override;

    // The end of a preview: the hidden main window shown and made the main window again,
    // EndPreview of the IPrintWnd, and the frame destroyed unless it is closing already.
    void OnEndPrintPreview(wxWindow* frame);

private:
    IPrintWnd* m_wnd = nullptr;
    wxWindow* m_mainWindow = nullptr;
    int m_closeFrame = 1;
    PrintInfo m_info;
    PrintoutDevice m_device{*this};
};

} // namespace Quorvant
