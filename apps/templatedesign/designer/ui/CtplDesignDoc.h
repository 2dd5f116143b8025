#pragma once
// One template page open in the designer. The page comes from "New Template Page" or from
// the page chooser, never from a file; it is stored in the report library by SaveTplPage.
// The document's modified flag follows the page's when UpdateModifyStatus is called (before
// every close).
#include "reporttemplate/model/ReportTplPage.h"

#include <wx/docview.h>

namespace Quorvant {

class CtplDesignDoc : public wxDocument {
public:
    static constexpr int kSaved = 17314;
    static constexpr int kUnchanged = 17315;
    // A save that the database refused (the transaction was rolled back).
    static constexpr int kSaveFailedCode = 2511501;

    CtplDesignDoc() = default;

    // NewTpPageDlg; OK gives the page, titled with its name.
    bool OnNewDocument() override;
    // The path is ignored: TplPageDlg, and its Open (1146) loads the chosen page.
    bool OnOpenDocument(const wxString& path) override;
    // The framework's Save (Ctrl+S, the close prompt's Yes).
    bool Save() override;
    // The close prompt, as the system's message box.
    bool OnSaveModified() override;

    // Stores a modified page in one transaction and tells the outcome; false when the
    // database refused it (the page stays modified then).
    bool SaveTplPage();
    void UpdateModifyStatus();
    ReportTplPagePtr GetReportTplPage() const { return m_page; }
    // Makes the page the document's (the dialogs' result) and hands it to the view.
    void SetReportTplPage(const ReportTplPagePtr& page);

private:
    ReportTplPagePtr m_page;

    wxDECLARE_DYNAMIC_CLASS(CtplDesignDoc);
};

} // namespace Quorvant
