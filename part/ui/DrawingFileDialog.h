#pragma once
// The base of the file-open dialogs that pick a drawing: "DXF/DWG Files (*.dxf;*.dwg)", the
// file must exist, one file, no default extension. Beside the list the drawing of the
// selected file (control 1053); under both the controls of the dialog's own template (the
// options panel), whose placeholders of the file list (1119) and the preview are dropped.
//
// Selecting a file whose extension is ".dxf" or ".dwg" (strings 21010 and 21011, case
// ignored) reads it; its lines and arcs, when there are any, become the preview's solid
// curves, fitted to their box. Any other file, a drawing without lines or arcs and one the
// reader refuses (every DWG here) leave the picture as it was. The preview's viewport is
// made on (0, 0)-(10, 10) when the dialog opens and released when it closes. The labels and
// buttons are fitted to their translated texts when it opens, and again whenever one no
// longer fits (the toolkit's buttons grow once the dialog is active).
//
// A derived dialog lays out the options panel in its constructor and then calls FinishLayout.
#include "dxfdwg/DxfReadError.h"
#include "uilib/ui/QvPreviewFileDialog.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

class wxIdleEvent;
class wxInitDialogEvent;
class wxPanel;

namespace Quorvant {

class DrawingFileDialog : public QvPreviewFileDialog {
public:
    static constexpr int PreviewID = 1053;
    static constexpr unsigned long Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

    DrawingFileDialog(wxWindow* parent, int childTemplateId);
    ~DrawingFileDialog() override;

    // Runs when the dialog opens: translates the panel and the buttons and fits the dialog to
    // the translated texts, makes the viewport.
    virtual void OnInitDialog();
    void EndModal(int result) override;

    // The chosen file, as the classic dialog's GetPathName gives it.
    std::string GetPathName() const { return GetPath().utf8_string(); }
    // The controls of the dialog's template.
    wxPanel* GetOptionsPanel() const { return m_panel; }

    // What a change of the selected file does: the preview, as above.
    virtual void OnFileNameChange(const std::string& path);

protected:
    // Puts the options panel (with `above` over it, when given) under the list and sizes the
    // dialog.
    void FinishLayout(wxWindow* above = nullptr);
    // Shows the drawing in the preview; true when it is shown. A refusal of the reader is
    // left in error (text id 0 otherwise).
    bool ShowDrawing(const std::string& path, DxfReadError& error);

private:
    void HandleInitDialog(wxInitDialogEvent& event);
    void HandleIdle(wxIdleEvent& event);

    wxPanel* m_panel = nullptr;
    std::map<wxWindow*, int> m_fittedWidths; // the widths the texts needed at the last fit
    std::optional<std::chrono::steady_clock::time_point> m_firstIdle;
};

} // namespace Quorvant
