#pragma once
// The base of the system's fixed-size dialogs: a wxDialog made from a dialog template of the
// resource module by the dialog builder (uilib/ui/DialogBuilder.h). The controls carry the
// template's numbers as window ids; buttons 1 and 2 act as OK and Cancel. Whatever ends the
// modal run with the template's ids 1 or 2 (the buttons, Escape, the close box, a derived
// dialog's EndModal(1)), ShowModal returns wxID_OK or wxID_CANCEL: callers compare with those
// only, never with the template's numbers. Other results (a dialog's own buttons) pass
// unchanged. When the dialog opens (wxEVT_INIT_DIALOG, sent by Show and ShowModal) the virtual
// OnInitDialog translates the caption and every child except text controls and sets the
// background RGB(239, 247, 253); derived dialogs call QVDialog::OnInitDialog first in their
// own, so that the texts they set afterwards stay as they set them.
#include "uilib/ui/IQvDialog.h"

#include "foundation/utility/QvResourceApi.h"
#include "uilib/ui/DialogBuilder.h"

#include <wx/dialog.h>

namespace Quorvant {

class QVDialog : public wxDialog, public IQvDialog {
public:
    // The window ids of the template's OK and Cancel buttons.
    static constexpr int TemplateOkId = 1;
    static constexpr int TemplateCancelId = 2;

    // Not created: call Create (two-step creation).
    QVDialog();
    // Builds the template of the resource module. An id that the module lacks gives an empty
    // dialog without caption (IsBuiltFromTemplate() false).
    QVDialog(int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});
    // Builds a template in hand that stands for the id (tests, and dialogs whose template is
    // assembled in code).
    QVDialog(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});
    ~QVDialog() override;

    bool Create(int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});
    bool Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});

    int GetTemplateID() const override { return m_templateId; }
    wxString GetDialogCaption() const override { return GetTitle(); }
    bool IsBuiltFromTemplate() const { return m_built; }

    // The direct child with the template id, or null.
    wxWindow* GetDlgItem(int id) const;

    // Translates and colours the dialog; true. Runs when the dialog opens.
    virtual bool OnInitDialog();

    // Ends the modal run; the template's OK (1) and Cancel (2) become wxID_OK and wxID_CANCEL.
    void EndModal(int retCode) override;
    // The result a modal run ends with for an end code of a template button.
    static int ModalResultOf(int retCode);

private:
    void FinishCreate();
    void HandleInitDialog(wxInitDialogEvent& event);
    void HandleCancel(wxCommandEvent& event);

    int m_templateId = 0;
    bool m_built = false;
};

} // namespace Quorvant
