#pragma once
// "Select CAM Param" (template 30198): the chooser of a parameter configuration, which the
// part and sheet subsystems open with the current configuration (InitParamConfigID) and read
// after OK (GetParamConfigID; -1 until set). On opening it loads the expert library tree from
// the expert library database: every item when the product switch "show every library item"
// is on, else without the reserved machine's item and the items of hidden machines; the tree
// (1166) shows it with the given configuration selected.
//
// OK accepts only a configuration: on an item, or with nothing selected, it says "Please
// select the CAM Param sub node." (warning icon, the product title as caption) and stays open;
// on any other entry it reports the internal error 18776 and stays open, so that no caller
// goes on with configuration -1.
#include "uilib/ui/QVDialog.h"

#include <cstdint>

namespace Quorvant {

class ExpertLibTree;

class CamConfigSelectDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30198;
    static constexpr int TreeID = 1166;
    static constexpr int NotAConfigurationCode = 18776;

    explicit CamConfigSelectDlg(wxWindow* parent = nullptr);

    void InitParamConfigID(int64_t configID) { m_configID = configID; }
    int64_t GetParamConfigID() const { return m_configID; }

    bool OnInitDialog() override;
    ExpertLibTree* GetTree() const { return m_tree; }

private:
    void OnBnClickedOk(wxCommandEvent& event);

    ExpertLibTree* m_tree = nullptr;
    int64_t m_configID = -1;
};

} // namespace Quorvant
