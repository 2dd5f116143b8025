/*
 * Turns a template into a live wxDialog. Create builds the window and its controls through
 * DialogBuilder, then FinishCreate wires the ids and handlers. When the dialog opens,
 * wxEVT_INIT_DIALOG leads to the virtual OnInitDialog, which styles the dialog and then
 * initialises the pages nested in it. On the way out, end codes pass through EndModal, where
 * template ids become wx ids.
 */
#include "uilib/ui/QVDialog.h"

#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QVDialogPage.h"
#include "utility/MessageSink.h"

namespace Quorvant {

QVDialog::QVDialog() = default;

QVDialog::QVDialog(int templateId, wxWindow* parent, long style, const DialogBuildOptions& options)
{
    Create(templateId, parent, style, options);
}

QVDialog::QVDialog(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style,
    const DialogBuildOptions& options)
{
    Create(tmpl, templateId, parent, style, options);
}

QVDialog::~QVDialog() = default;

bool QVDialog::Create(int templateId, wxWindow* parent, long style, const DialogBuildOptions& options)
{
    m_templateId = templateId;
    m_built = DialogBuilder::BuildDialog(*this, parent, templateId, style, options);
    // The object still gets a real window, so a caller that ignores the result can show it; the
    // false return tells the others that it is empty.
    if (!m_built) {
        MessageSink::WriteEventLog("dialog template " + std::to_string(templateId) + " is missing");
        wxDialog::Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
    }
    FinishCreate();
    return m_built;
}

bool QVDialog::Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style,
    const DialogBuildOptions& options)
{
    m_templateId = templateId;
    DialogBuilder::BuildDialog(*this, parent, tmpl, style, options);
    m_built = true;
    FinishCreate();
    return true;
}

void QVDialog::FinishCreate()
{
    // The template's buttons 1 and 2 are the classic OK and Cancel; EndModal maps their ids.
    SetAffirmativeId(TemplateOkId);
    // Makes Escape and the close box act as a click of button 2, if the template has one, which
    // the binding below takes to HandleCancel.
    SetEscapeId(TemplateCancelId);
    Bind(wxEVT_INIT_DIALOG, &QVDialog::HandleInitDialog, this);
    Bind(wxEVT_BUTTON, &QVDialog::HandleCancel, this, TemplateCancelId);
}

void QVDialog::HandleCancel(wxCommandEvent&)
{
    // Cancel, Escape and the window's close box.
    EndDialog(wxID_CANCEL);
}

int QVDialog::ModalResultOf(int retCode)
{
    // Other codes come back unchanged, so a second conversion does no harm: 1 gives wxID_OK, which
    // stays wxID_OK.
    switch (retCode) {
    case TemplateOkId: return wxID_OK;
    case TemplateCancelId: return wxID_CANCEL;
    default: return retCode;
    }
}

void QVDialog::EndModal(int retCode)
{
    wxDialog::EndModal(ModalResultOf(retCode));
}

wxWindow* QVDialog::GetDlgItem(int id) const
{
    return DialogBuilder::FindControl(this, id);
}

namespace {

// The pages built inside the window, at any depth, that have not been initialised yet.
void InitialisePages(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        // A top-level child gets its own init event when it opens; descending into it would
        // initialise its pages too early.
        if (child->IsTopLevel())
            continue;
        // An outer page is initialised before the pages nested in it. Pages done earlier, as when
        // the dialog is shown again, are passed over.
        if (auto* page = dynamic_cast<QVDialogPage*>(child); page && !page->IsInitialised())
            page->InitDialog();
        InitialisePages(child);
    }
}

} // namespace

bool QVDialog::OnInitDialog()
{
    DialogLook::Apply(this);
    InitialisePages(this);
    return true;
}

void QVDialog::HandleInitDialog(wxInitDialogEvent& event)
{
    OnInitDialog();
    event.Skip(); // the base's handler transfers the validators' data
}

} // namespace Quorvant
