#pragma once
// The modal "Sort Sequence" dialog (template 30152) over its state (SeqSortDlg): the box 1224
// "Sort from beginning" shows the stored value when the dialog opens; OK (1) stores the box's
// state and closes with 1, Cancel (2) closes with 2 and leaves the stored value.
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class SeqSortDlg;

class SeqSortDlgView : public QVDialog {
public:
    SeqSortDlgView(wxWindow* parent, SeqSortDlg& state);

    bool OnInitDialog() override;

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    int BoxState() const;

    SeqSortDlg& m_state;
};

} // namespace Quorvant
