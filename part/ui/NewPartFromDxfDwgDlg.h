#pragma once
// The file-open dialog of a new part from a drawing: "DXF/DWG Files (*.dxf;*.dwg)", the file
// must exist, one file, no default extension or name. Beside the list the drawing of the
// selected file (control 1053); under it the controls of template 30207: "CAM Param:" with
// the configuration text 1101 and "..." 1085, the library's default configuration at first.
//
// Selecting a file whose extension is ".dxf" or ".dwg" (case ignored) reads it; its lines and
// arcs, when there are any, become the preview's solid curves, fitted to their box. Any other
// file, a drawing without lines or arcs and one the reader refuses (every DWG here) leave the
// picture as it was; the dialog still returns the path, and the caller that builds the part
// reports the reader's error. The preview's viewport is released when the dialog closes.
#include "part/ui/CamParamChoice.h"
#include "uilib/ui/QvPreviewFileDialog.h"

#include <cstdint>
#include <string>

class wxInitDialogEvent;
class wxPanel;

namespace Quorvant {

class NewPartFromDxfDwgDlg : public QvPreviewFileDialog {
public:
    static constexpr int ChildTemplateID = 30207;
    static constexpr int PreviewID = 1053;
    static constexpr int ConfigTextID = CamParamChoice::TextID;
    static constexpr int SelectID = CamParamChoice::ChooseID;
    static constexpr unsigned long Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

    explicit NewPartFromDxfDwgDlg(wxWindow* parent = nullptr);
    ~NewPartFromDxfDwgDlg() override;

    // Runs when the dialog opens.
    virtual void OnInitDialog();
    void EndModal(int result) override;

    int64_t GetParamConfigID() const { return m_config.GetParamConfigID(); }
    int64_t GetExpLibItemID() const { return m_config.GetExpLibItemID(); }
    // The chosen file, as the classic dialog's GetPathName gives it.
    std::string GetPathName() const { return GetPath().utf8_string(); }
    // The controls of template 30207.
    wxPanel* GetParamPanel() const { return m_panel; }
    void SetChooser(CamParamChoice::Chooser chooser) { m_config.SetChooser(std::move(chooser)); }

    // What a change of the selected file does.
    void OnFileNameChange(const std::string& path);

private:
    void HandleInitDialog(wxInitDialogEvent& event);
    void OnSelectCamParam(wxCommandEvent& event);

    wxPanel* m_panel = nullptr;
    CamParamChoice m_config;
};

} // namespace Quorvant
