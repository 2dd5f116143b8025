#pragma once
// A dialog template built as the programs build it, for the contact sheet and the layout
// test: a popup as a QVDialog, a page as a QVDialogPage filling a dialog of its own; a rule
// page may be put over a placeholder of it as the dialogs with rule pages do. The windows go
// with the object. UI thread only.
#include <wx/dialog.h> // before the dialog bases, which cast windows

#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QVDialogPage.h"
#include "utility/ResourceModule.h"

#include <wx/app.h>
#include <wx/sizer.h>

namespace Quorvant {

class TemplateWindow {
public:
    // Template `id`, which the resource module must hold.
    explicit TemplateWindow(int id, wxPoint at = wxDefaultPosition) : m_t(*ResourceModule::FindDialogTemplate(id))
    {
        if (m_t.kind == QV_DIALOG_POPUP) {
            auto* dialog = new QVDialog(id, nullptr);
            dialog->Move(at);
            m_top = m_window = dialog;
            return;
        }
        m_top = new wxDialog(nullptr, wxID_ANY, "page", at);
        auto* page = new QVDialogPage(id, m_top);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        m_top->SetSizerAndFit(sizer);
        page->InitDialog();
        m_window = page;
    }
    ~TemplateWindow()
    {
        m_top->Hide();
        m_top->Destroy();
        wxYield();
    }
    TemplateWindow(const TemplateWindow&) = delete;
    TemplateWindow& operator=(const TemplateWindow&) = delete;

    // The page of template `pageId` over the control `placeholderId`, translated; null when
    // the window has no such control.
    QVDialogPage* Embed(int pageId, int placeholderId)
    {
        wxWindow* placeholder = DialogBuilder::FindControl(m_window, placeholderId);
        if (!placeholder)
            return nullptr;
        auto* page = new QVDialogPage(pageId, m_window);
        page->InitDialog();
        DialogBuilder::PlaceOver(page, placeholder);
        return page;
    }

    // Opens the window: a dialog translates its texts and is fitted again.
    void Show() { m_top->Show(); }

    wxWindow& Window() { return *m_window; } // the dialog or the page
    wxWindow& Top() { return *m_top; }
    const QvResDialog& Template() const { return m_t; }

private:
    const QvResDialog& m_t;
    wxWindow* m_top = nullptr;
    wxWindow* m_window = nullptr;
};

} // namespace Quorvant
