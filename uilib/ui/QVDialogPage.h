#pragma once
// A dialog template that the system shows inside another window (a page of a tab control, a
// pane, a panel): a wxPanel built by the dialog builder, since a wxDialog is always top-level.
// It has the dialog base's behaviour: the template id, translation and background when it is
// initialised, and it counts as a dialog of the system for recording. A page inside a
// QVDialog is initialised when the dialog opens, after the dialog itself; a page shown
// elsewhere (a pane of the main frame) is initialised by its owner's InitDialog() call.
#include "uilib/ui/IQvDialog.h"

#include "foundation/utility/QvResourceApi.h"
#include "uilib/ui/DialogBuilder.h"

#include <wx/panel.h>

namespace Quorvant {

class QVDialogPage : public wxPanel, public IQvDialog {
public:
    QVDialogPage();
    QVDialogPage(int templateId, wxWindow* parent, const DialogBuildOptions& options = {});
    QVDialogPage(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options = {});
    ~QVDialogPage() override;

    bool Create(int templateId, wxWindow* parent, const DialogBuildOptions& options = {});
    bool Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options = {});

    int GetTemplateID() const override { return m_templateId; }
    wxString GetDialogCaption() const override { return GetLabel(); }
    bool IsBuiltFromTemplate() const { return m_built; }
    wxWindow* GetDlgItem(int id) const;

    // Translates and colours the page; true.
    virtual bool OnInitDialog();
    // Whether the page has been initialised (it is initialised once).
    bool IsInitialised() const { return m_initialised; }

private:
    void FinishCreate();
    void HandleInitDialog(wxInitDialogEvent& event);

    int m_templateId = 0;
    bool m_built = false;
    bool m_initialised = false;
};

} // namespace Quorvant
