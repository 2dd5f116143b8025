#pragma once
// The page of a machine's parameters (template 225): ten number boxes of 4 decimals (table,
// over-travel, clamp), the have-clamp check box (1125), the driver package's name (read-only
// 1101) with its chooser button (1116), the NC postfix (1102) and the NC encoding (drop-down
// 1103: NCEncoding's choices, and a stored code page outside them). A box commits when it loses
// the focus: the table and over-travel on any change, the clamp only beyond 0.0001; an emptied
// box shows its field's value again and stores nothing. A commit sets the flag of the
// MachineParam only; so does a new encoding. A chosen package is taken only when its version reads exactly "3.5".
#include "machinelib/MachineParam.h"
#include "uilib/ui/QVResizablePage.h"

#include <functional>
#include <vector>

namespace Quorvant {

class QvNumberEditBox;
class QvMessageEvent;

class MacParamPage : public QVResizablePage {
public:
    MacParamPage() = default;

    // Builds the page as a hidden child of the parent.
    bool Create(wxWindow* parent);

    void DisplayMacParam(const MachineParamPtr& param);
    MachineParamPtr GetMacParam() const { return m_param; }
    // Reads every box and the postfix into the parameters (what leaving them does).
    void CommitEdits();

    // The number box of a control id; null for another id.
    QvNumberEditBox* GetNumberBox(int id) const;
    // Runs the choice of a driver package (button 1116).
    void OnSelectDriver();

private:
    struct Field {
        int id;
        bool allowNegative;
        bool isClamp;
        std::function<double(MachineParam&)> get;
        std::function<void(MachineParam&, double)> set;
        QvNumberEditBox* box = nullptr;
    };

    void OnNumberEditFinished(QvMessageEvent& event);
    void CommitField(Field& field);
    void OnCheckHaveClamp(wxCommandEvent& event);
    void OnKillNCPostfix(wxFocusEvent& event);
    void CommitPostfix();
    void ShowEncoding();
    void OnChooseEncoding(wxCommandEvent& event);
    void ShowDriverName();

    std::vector<Field> m_fields;
    // The code page of each entry of the encoding drop-down.
    std::vector<int> m_codePages;
    MachineParamPtr m_param;
};

} // namespace Quorvant
