#pragma once
// The page of a machine's basic data (template 30125): name (1097) and comment (1046), which
// are taken into the machine when their edit loses the focus and differs, setting the
// machine's modified flag, and the read-only create (1054) and modify (1053) dates.
#include "machinelib/MachineItem.h"
#include "uilib/ui/QVDialogPage.h"

namespace Quorvant {

class MacInfoPage : public QVDialogPage {
public:
    MacInfoPage() = default;

    // Builds the page as a hidden child of the parent.
    bool Create(wxWindow* parent);

    void DisplayMac(const MachineItemPtr& machine);
    MachineItemPtr GetMac() const { return m_machine; }
    // Shows the machine's modify time again (after the program saved a new one).
    void UpdateModifyDate();
    // Takes the texts of both edits into the machine (what leaving them does).
    void CommitEdits();

private:
    void OnKillMacName(wxFocusEvent& event);
    void OnKillMacComment(wxFocusEvent& event);
    void CommitName();
    void CommitComment();
    void SetText(int id, const std::string& text);
    std::string GetText(int id) const;

    MachineItemPtr m_machine;
};

} // namespace Quorvant
