#pragma once
// "Default Material" (template 30110): shows the default sheet size of the material library
// (its material 1138, thickness 1139 with four decimals and size name 1140, read-only) and
// lets the user choose another through "Select Material" ("...", 1141). The caller hands the
// stored id in, runs the dialog and stores GetDflMatSize after OK. An id that names no stored
// size shows three empty texts.
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <functional>

namespace Quorvant {

class DflMatSelectDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30110;
    static constexpr int MaterialID = 1138;
    static constexpr int ThicknessID = 1139;
    static constexpr int SizeID = 1140;
    static constexpr int SelectID = 1141;

    explicit DflMatSelectDlg(wxWindow* parent = nullptr);

    void SetDflMatSize(int64_t id) { m_sizeId = id; }
    int64_t GetDflMatSize() const { return m_sizeId; }

    bool OnInitDialog() override;

private:
    void ShowSize();
    void OnSelect(wxCommandEvent& event);

    int64_t m_sizeId = -1;
};

} // namespace Quorvant
