/*
 * Couples a template dialog to a layout object that is told of each size change. Both Create
 * overloads add the resizing border, build through the base, then fix the minimum size and bind
 * the size handler.
 */
#include "uilib/ui/QVResizableDialog.h"

namespace Quorvant {

QVResizableDialog::QVResizableDialog() : m_layout(this) {}

QVResizableDialog::QVResizableDialog(int templateId, wxWindow* parent, long style, const DialogBuildOptions& options)
    : m_layout(this)
{
    // The base was default-constructed, so the window is created once, by this class's Create with
    // its border.
    Create(templateId, parent, style, options);
}

QVResizableDialog::QVResizableDialog(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style,
    const DialogBuildOptions& options)
    : m_layout(this)
{
    Create(tmpl, templateId, parent, style, options);
}

QVResizableDialog::~QVResizableDialog()
{
    // Runs here because m_layout and the window still exist; both are torn down after this body.
    OnDestroy();
}

bool QVResizableDialog::Create(int templateId, wxWindow* parent, long style, const DialogBuildOptions& options)
{
    const bool built = QVDialog::Create(templateId, parent, style | wxRESIZE_BORDER, options);
    FinishResizable();
    return built;
}

bool QVResizableDialog::Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style,
    const DialogBuildOptions& options)
{
    const bool built = QVDialog::Create(tmpl, templateId, parent, style | wxRESIZE_BORDER, options);
    FinishResizable();
    return built;
}

void QVResizableDialog::FinishResizable()
{
    // A top-level dialog cannot be made smaller than it was created.
    SetMinSize(GetSize());
    // Bound after the build, so size events handled while the controls are being made do not reach
    // the layout.
    Bind(wxEVT_SIZE, &QVResizableDialog::OnSize, this);
}

void QVResizableDialog::OnSize(wxSizeEvent& event)
{
    m_layout.OnSized();
    event.Skip();
}

void QVResizableDialog::OnDestroy()
{
    // The placement is saved before the anchors are dropped.
    m_layout.SavePlacement();
    m_layout.RemoveAllAnchors();
}

} // namespace Quorvant
