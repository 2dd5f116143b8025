/*
 * Ties a template page to a framework document that has no file behind it. Creating and opening
 * run a modal dialog and pass the chosen page to SetReportTplPage, which hands it on to the view;
 * saving goes to the report library. The page keeps its own modified state, and UpdateModifyStatus
 * copies it to the document's flag, which decides whether OnSaveModified asks anything, so the
 * copy has to be renewed after loading, after saving and before closing.
 */
#include "templatedesign/designer/ui/CtplDesignDoc.h"

#include "templatedesign/designer/TplPageStore.h"
#include "templatedesign/designer/ui/CtplDesignView.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataText.h"
#include "reporttemplate/dialogs/ui/NewTpPageDlg.h"
#include "reporttemplate/dialogs/ui/TplPageDlg.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DebugWarner.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/aui/tabmdi.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(CtplDesignDoc, wxDocument);

namespace {

constexpr int kCaption = 11501;

wxWindow* FirstViewWindow(wxDocument& doc)
{
    auto* view = dynamic_cast<CtplDesignView*>(doc.GetFirstView());
    // Null when there is no view; the message boxes then have no parent window.
    return view ? view->GetWindow() : nullptr;
}

// The document's title on the tabs of its views: a title set while a dialog is open reaches
// the tab behind it, which otherwise keeps the toolkit's "unnamed" it was made with.
void ShowTitleOnTabs(wxDocument& doc)
{
    for (wxView* view : doc.GetViewsVector())
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
            child->SetTitle(doc.GetUserReadableName());
}

} // namespace

void CtplDesignDoc::SetReportTplPage(const ReportTplPagePtr& page)
{
    // Must be set before the view is told, because OnPageReady fetches the page back from this
    // document.
    m_page = page;
    SetTitle(wxString::FromUTF8(page ? page->GetName() : std::string()));
    if (auto* view = dynamic_cast<CtplDesignView*>(GetFirstView()))
        view->OnPageReady();
}

bool CtplDesignDoc::OnNewDocument()
{
    NewTpPageDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // The tab shows the name the dialog proposes while it is open, not the toolkit's "unnamed".
    SetTitle(wxString::FromUTF8(dialog.GetProposedName()));
    ShowTitleOnTabs(*this);
    // False makes CMainFrame::OpenPage remove the tab that was made before the dialog opened.
    if (dialog.ShowModal() != wxID_OK || !dialog.GetReportTplPage())
        return false;
    SetReportTplPage(dialog.GetReportTplPage());
    UpdateModifyStatus();
    return true;
}

bool CtplDesignDoc::OnOpenDocument(const wxString&)
{
    TplPageDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // While the dialog is open the new tab reads as the dialog's caption, not the toolkit's
    // "unnamed".
    std::string caption = dialog.GetTitle().utf8_string();
    // If no translation is found, the caption stays as the dialog gave it.
    if (std::string translated; MultiLanguageMgr::GetInstance()->FindTranslation(caption, translated))
        caption = translated;
    SetTitle(wxString::FromUTF8(caption));
    ShowTitleOnTabs(*this);
    if (dialog.ShowModal() != TplPageDlg::OpenID)
        return false;
    const ReportTplPagePtr page = TplPageLoader::LoadReportTplPage(dialog.GetCurReportTplPageID());
    if (!page)
        return false;
    SetReportTplPage(page);
    UpdateModifyStatus();
    return true;
}

bool CtplDesignDoc::Save()
{
    return SaveTplPage();
}

bool CtplDesignDoc::SaveTplPage()
{
    // Nothing to store counts as success, so that a close waiting on this result can go on.
    if (!m_page)
        return true;
    const TplPageStore::Result result =
        TplPageStore::SaveTplPage(DataBaseMgr::GetInstance()->GetRptLibDBConnect(), m_page);
    // Comes before the result is looked at, so the flag follows the page after a failure as well
    // as after a success.
    UpdateModifyStatus();
    if (result == TplPageStore::Result::Failed) {
        DebugWarner::Warn(kSaveFailedCode, FirstViewWindow(*this));
        return false;
    }
    std::string text = DataText::TranslateString(result == TplPageStore::Result::Saved ? kSaved : kUnchanged);
    const std::string marker = "WILLBEREPLACED1";
    // Puts the page's name in place of the marker's first occurrence; a text without the marker is
    // shown as it is.
    if (const auto at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), m_page->GetName());
    QvMessageBox(FirstViewWindow(*this), wxString::FromUTF8(text), wxString::FromUTF8(DataText::TranslateString(kCaption)),
                 MB_OK | MB_ICONINFORMATION);
    return true;
}

void CtplDesignDoc::UpdateModifyStatus()
{
    // Without a page the document always counts as unmodified.
    Modify(m_page && m_page->IsModified() != 0);
}

bool CtplDesignDoc::OnSaveModified()
{
    if (!IsModified())
        return true;
    const wxString text = wxString::FromUTF8(DataText::SaveQuestion(GetUserReadableName().utf8_string()));
    switch (QvMessageBox(FirstViewWindow(*this), text, wxString::FromUTF8(DataText::TranslateString(kCaption)),
                         MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // A failed save returns false, which stops the close and keeps the page open.
    case IDYES: return Save();
    case IDNO:
        // Keeps the question from coming up again if the framework checks once more while closing.
        // Only the document's flag is cleared: the page keeps its own state, and a later
        // UpdateModifyStatus would copy it back.
        Modify(false);
        return true;
    // Cancel, like any other answer, stops the close.
    default: return false;
    }
}

} // namespace Quorvant
