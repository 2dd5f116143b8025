#pragma once
// The file-open dialog of a new part from a drawing (DrawingFileDialog): under the list and
// the preview the controls of template 30207, "CAM Param:" with the configuration text 1101
// and "..." 1085, the library's default configuration at first. The dialog returns the path
// of any file chosen; the caller that builds the part reports the reader's error.
#include "part/ui/CamParamChoice.h"
#include "part/ui/DrawingFileDialog.h"

#include <cstdint>

namespace Quorvant {

class NewPartFromDxfDwgDlg : public DrawingFileDialog {
public:
    static constexpr int ChildTemplateID = 30207;
    static constexpr int ConfigTextID = CamParamChoice::TextID;
    static constexpr int SelectID = CamParamChoice::ChooseID;

    explicit NewPartFromDxfDwgDlg(wxWindow* parent = nullptr);
    ~NewPartFromDxfDwgDlg() override;

    // Also takes the library's default configuration.
    void OnInitDialog() override;

    int64_t GetParamConfigID() const { return m_config.GetParamConfigID(); }
    int64_t GetExpLibItemID() const { return m_config.GetExpLibItemID(); }
    // The controls of template 30207.
    wxPanel* GetParamPanel() const { return GetOptionsPanel(); }
    void SetChooser(CamParamChoice::Chooser chooser) { m_config.SetChooser(std::move(chooser)); }

private:
    void OnSelectCamParam(wxCommandEvent& event);

    CamParamChoice m_config;
};

} // namespace Quorvant
