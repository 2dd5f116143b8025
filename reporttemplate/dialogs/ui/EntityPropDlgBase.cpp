/*
 * Fixes the order in which a property dialog's hooks run: OpenForm before ShowForm on opening,
 * ReadForm before ConfirmForm on OK. The toolkit's colour and font choosers are made on first
 * request and kept as long as the dialog.
 */
#include "reporttemplate/dialogs/ui/EntityPropDlgBase.h"

#include "reporttemplate/dialogs/ui/WxColorChooser.h"
#include "reporttemplate/dialogs/ui/WxFontChooser.h"

namespace Quorvant {

EntityPropDlgBase::EntityPropDlgBase(int templateId, wxWindow* parent, const DialogBuildOptions& options)
    : QVDialog(templateId, parent, wxDEFAULT_DIALOG_STYLE, options)
{
    Bind(wxEVT_BUTTON, &EntityPropDlgBase::OnOk, this, 1);
}

EntityPropDlgBase::~EntityPropDlgBase() = default;

bool EntityPropDlgBase::OnInitDialog()
{
    QVDialog::OnInitDialog();
    OpenForm();
    ShowForm();
    return true;
}

// The event is not skipped, so it does not go on to the toolkit's own OK handling after a refusal.
// The values read stay in the form.
void EntityPropDlgBase::OnOk(wxCommandEvent&)
{
    ReadForm();
    if (ConfirmForm())
        EndModal(1);
}

IColorChooser& EntityPropDlgBase::ColorChooser()
{
    if (m_colorChooser)
        return *m_colorChooser;
    if (!m_ownColorChooser)
        m_ownColorChooser = std::make_unique<WxColorChooser>(this);
    return *m_ownColorChooser;
}

IFontChooser& EntityPropDlgBase::FontChooser()
{
    if (m_fontChooser)
        return *m_fontChooser;
    if (!m_ownFontChooser)
        m_ownFontChooser = std::make_unique<WxFontChooser>(this);
    return *m_ownFontChooser;
}

IFileChooser& EntityPropDlgBase::FileChooser()
{
    return m_fileChooser;
}

} // namespace Quorvant
