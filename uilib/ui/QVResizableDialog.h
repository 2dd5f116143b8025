#pragma once
// The base of the system's dialogs whose controls follow the window's size: a QVDialog with
// a resizing border whose creation size is its minimum size (GTK draws no size grip). The
// derived dialog says in OnInitDialog which controls grow (AddAnchor, uilib/ui/
// ResizableLayout.h) and may keep the placement between runs (EnableSaveRestore).
//
// OnSize and OnDestroy stay callable from derived dialogs that handle those themselves:
// OnSize is bound to wxEVT_SIZE (call it from your own size handler if you bind one that does
// not skip); OnDestroy saves the placement and forgets the anchors, and runs from the
// destructor (wxEVT_DESTROY arrives once the derived parts are gone).
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/ResizableLayout.h"

namespace Quorvant {

class QVResizableDialog : public QVDialog {
public:
    QVResizableDialog();
    QVResizableDialog(int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});
    QVResizableDialog(const QvResDialog& tmpl, int templateId, wxWindow* parent,
        long style = wxDEFAULT_DIALOG_STYLE, const DialogBuildOptions& options = {});
    ~QVResizableDialog() override;

    // As QVDialog::Create, with wxRESIZE_BORDER added and the created size as the minimum.
    bool Create(int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});
    bool Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, long style = wxDEFAULT_DIALOG_STYLE,
        const DialogBuildOptions& options = {});

    // The window that the layout arranges: the dialog itself.
    virtual wxWindow* GetResizableWnd() const { return const_cast<QVResizableDialog*>(this); }

    ResizableLayout& GetLayout() { return m_layout; }

protected:
    bool AddAnchor(int id, Anchor topLeft, Anchor bottomRight) { return m_layout.AddAnchor(id, topLeft, bottomRight); }
    bool AddAnchor(int id, Anchor topLeft) { return m_layout.AddAnchor(id, topLeft); }
    bool AddAnchor(wxWindow* control, Anchor topLeft, Anchor bottomRight) { return m_layout.AddAnchor(control, topLeft, bottomRight); }
    void RemoveAllAnchors() { m_layout.RemoveAllAnchors(); }
    void ArrangeLayout() const { m_layout.ArrangeLayout(); }

    // Remembers the section and the flag and restores the placement saved under the section.
    void EnableSaveRestore(const wxString& section = "ResizableState", bool rectOnly = false)
    {
        m_layout.EnableSaveRestore(section, rectOnly);
    }

    void OnSize(wxSizeEvent& event);
    void OnDestroy();

private:
    void FinishResizable();

    ResizableLayout m_layout;
};

} // namespace Quorvant
