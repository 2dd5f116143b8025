#pragma once
// A child page whose controls follow its size: a QVDialogPage with anchors (uilib/ui/
// ResizableLayout.h). A page is sized by the window it sits in, so it has no minimum size of
// its own and keeps no placement.
#include "uilib/ui/QVDialogPage.h"
#include "uilib/ui/ResizableLayout.h"

namespace Quorvant {

class QVResizablePage : public QVDialogPage {
public:
    QVResizablePage();
    QVResizablePage(int templateId, wxWindow* parent, const DialogBuildOptions& options = {});
    QVResizablePage(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options = {});
    ~QVResizablePage() override;

    bool Create(int templateId, wxWindow* parent, const DialogBuildOptions& options = {});
    bool Create(const QvResDialog& tmpl, int templateId, wxWindow* parent, const DialogBuildOptions& options = {});

    ResizableLayout& GetLayout() { return m_layout; }

protected:
    bool AddAnchor(int id, Anchor topLeft, Anchor bottomRight) { return m_layout.AddAnchor(id, topLeft, bottomRight); }
    bool AddAnchor(int id, Anchor topLeft) { return m_layout.AddAnchor(id, topLeft); }
    void RemoveAllAnchors() { m_layout.RemoveAllAnchors(); }
    void OnSize(wxSizeEvent& event);
    void OnDestroy() { m_layout.RemoveAllAnchors(); }

private:
    void FinishResizable();

    ResizableLayout m_layout;
};

} // namespace Quorvant
