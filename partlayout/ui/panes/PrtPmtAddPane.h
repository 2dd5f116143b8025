#pragma once
// "Load part into sheet" (14525), the pane from which parts of the data center are added to
// the sheet: it holds the PartAddDlg on a scrolled host, the page as wide and as high as the
// pane (the list taking the height), never lower than its controls need. A pane lower than
// that scrolls the page by the steps of DialogScroll, the range being the page's height; the
// preview is redrawn after each scroll. One per process.
#include "partlayout/panes/DialogScroll.h"
#include "partlayout/ui/panes/PartAddDlg.h"
#include "uilib/ui/XBarBase.h"

#include <wx/scrolwin.h>

namespace Quorvant {

class PrtPmtAddPane : public XBarBase {
public:
    static constexpr int PanelID = 14900;
    static constexpr int CaptionText = 14525;

    static PrtPmtAddPane* GetInstance(wxWindow* frame);

    PrtPmtAddPane();
    ~PrtPmtAddPane() override;
    bool CreatePane(wxWindow* frame);

    void DisplayPartList(boost::shared_ptr<PartLayoutEditor> editor, ParamConfigPtr config, FolderNodePtr folder);

    PartAddDlg* GetDialog() const { return m_pDlg; }
    wxScrolledWindow* GetHost() const { return m_pHost; }
    const DialogScroll& GetScroll() const { return m_scroll; }

private:
    void OnHostSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void ApplyScroll();

    static PrtPmtAddPane* s_pInstance;
    wxScrolledWindow* m_pHost = nullptr;
    PartAddDlg* m_pDlg = nullptr;
    DialogScroll m_scroll;
    int m_least = 0; // the height the page's controls need
};

} // namespace Quorvant
