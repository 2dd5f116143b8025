#pragma once
// "Select Machine" (template 30095): chooses the machine of a new expert library item from the
// visible machines that are not reserved, in stored order (drop-down 1071, one column of 200
// pixels); a machine that has an item already is listed in red and cannot be confirmed
// (15312), and OK without a machine says 15311. GetSelectedMac is the confirmed machine's id,
// -1 until OK confirmed one.
#include "uilib/ui/QVDialog.h"

#include <cstdint>

namespace Quorvant {

class MulColComboBox;

class MacSelectDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30095;
    static constexpr int MachineListID = 1071;
    static constexpr int NoteID = 1089;

    explicit MacSelectDlg(wxWindow* parent = nullptr);

    bool OnInitDialog() override;

    int64_t GetSelectedMac() const { return m_selected; }
    MulColComboBox* GetMachineList() const { return m_machines; }

private:
    void FillMachines();
    bool HasItem(int64_t macID) const;
    void OnOK(wxCommandEvent& event);

    MulColComboBox* m_machines = nullptr;
    int64_t m_selected = -1;
};

} // namespace Quorvant
