/*
 * Builds a panel from a template inside a parent window and holds back its set-up until
 * wxEVT_INIT_DIALOG arrives. FinishCreate binds the handler for that event, which runs the virtual
 * OnInitDialog once.
 */
#include "uilib/ui/QVDialogPage.h"

#include "uilib/ui/DialogLook.h"
#include "utility/MessageSink.h"

namespace Quorvant {

QVDialogPage::QVDialogPage() = default;

QVDialogPage::QVDialogPage(int templateId, wxWindow* parent, const DialogBuildOptions& options)
{
    Create(templateId, parent, options);
}

QVDialogPage::QVDialogPage(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options)
{
    Create(tmpl, templateId, parent, options);
}

QVDialogPage::~QVDialogPage() = default;

bool QVDialogPage::Create(int templateId, wxWindow* parent, const DialogBuildOptions& options)
{
    m_templateId = templateId;
    m_built = DialogBuilder::BuildPage(*this, parent, templateId, options);
    // An empty panel takes the place of the missing template, so the parent still has a child
    // window; m_built stays false and is the result.
    if (!m_built) {
        MessageSink::WriteEventLog("dialog template " + std::to_string(templateId) + " is missing");
        wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    }
    FinishCreate();
    return m_built;
}

bool QVDialogPage::Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options)
{
    m_templateId = templateId;
    DialogBuilder::BuildPage(*this, parent, tmpl, options);
    m_built = true;
    FinishCreate();
    return true;
}

void QVDialogPage::FinishCreate()
{
    Bind(wxEVT_INIT_DIALOG, &QVDialogPage::HandleInitDialog, this);
}

wxWindow* QVDialogPage::GetDlgItem(int id) const
{
    return DialogBuilder::FindControl(this, id);
}

bool QVDialogPage::OnInitDialog()
{
    DialogLook::Apply(this);
    return true;
}

void QVDialogPage::HandleInitDialog(wxInitDialogEvent& event)
{
    if (!m_initialised) {
        // Set before the call, so an InitDialog sent from inside OnInitDialog does not run it
        // again.
        m_initialised = true;
        OnInitDialog();
    }
    // Skipped on repeated events too, so the base's handler still transfers the validators' data
    // each time.
    event.Skip();
}

} // namespace Quorvant
