/*
 * Passes a page's size changes to its layout, so that anchored controls follow the window the page
 * sits in. Both Create overloads build through the base and then bind the size handler.
 */
#include "uilib/ui/QVResizablePage.h"

namespace Quorvant {

QVResizablePage::QVResizablePage() : m_layout(this) {}

QVResizablePage::QVResizablePage(int templateId, wxWindow* parent, const DialogBuildOptions& options)
    : m_layout(this)
{
    // The base was default-constructed, so the window is created once, through the Create that
    // also binds the size handler.
    Create(templateId, parent, options);
}

QVResizablePage::QVResizablePage(const QvResDialog& tmpl, int templateId, wxWindow* parent,
    const DialogBuildOptions& options)
    : m_layout(this)
{
    Create(tmpl, templateId, parent, options);
}

QVResizablePage::~QVResizablePage() = default;

bool QVResizablePage::Create(int templateId, wxWindow* parent, const DialogBuildOptions& options)
{
    const bool built = QVDialogPage::Create(templateId, parent, options);
    FinishResizable();
    return built;
}

bool QVResizablePage::Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options)
{
    const bool built = QVDialogPage::Create(tmpl, templateId, parent, options);
    FinishResizable();
    return built;
}

void QVResizablePage::FinishResizable()
{
    Bind(wxEVT_SIZE, &QVResizablePage::OnSize, this);
}

void QVResizablePage::OnSize(wxSizeEvent& event)
{
    m_layout.OnSized();
    // Lets the other handlers of the size event, the base's among them, run after the layout.
    event.Skip();
}

} // namespace Quorvant
