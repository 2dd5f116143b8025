#pragma once
// The dialog that makes a new machine (template 30127): a name (1054, "New Machine" at first, in
// the current language) and a comment (1057). OK clones the library's reserved machine (new ids throughout), gives
// it the name and comment, the current time as create and then modify time, and makes it
// visible and not reserved. It saves nothing: the program saves the machine it gives.
// Without a reserved machine in the library OK reports the state and the dialog stays open.
#include "machinelib/MachineItem.h"
#include "uilib/ui/QVDialog.h"
#include "utility/MultiLanguageMgr.h"

namespace Quorvant {

class MacInfoDlg : public QVDialog {
public:
    // The code shown when the library has no reserved machine to clone.
    static constexpr int NoReservedMachineCode = 38152;

    explicit MacInfoDlg(wxWindow* parent);

    bool OnInitDialog() override;
    // The machine made by OK; empty before.
    MachineItemPtr GetMacItem() const { return m_machine; }

private:
    void OnBnClickedOk(wxCommandEvent& event);

    std::string m_name = MultiLanguageMgr::GetInstance()->TranslateKnownText("New Machine");
    std::string m_comment;
    MachineItemPtr m_machine;
};

} // namespace Quorvant
