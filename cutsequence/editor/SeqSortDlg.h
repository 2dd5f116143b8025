#pragma once
// The state of the modal "Sort Sequence" dialog (template 30152, check box 1224 "Sort from
// beginning"): 0 after construction; the window shows the stored value when it opens, OK
// stores the box's state and Cancel leaves the stored value as it was.
namespace Quorvant {

class SeqSortDlg {
public:
    static constexpr int TemplateID = 30152;
    static constexpr int SortFromStartID = 1224;

    int IsSortFromStart() const { return m_bSortFromStart; }
    // The dialog closed: with OK the box's state is stored, with Cancel nothing changes.
    void Close(bool ok, int boxState)
    {
        if (ok)
            m_bSortFromStart = boxState ? 1 : 0;
    }

private:
    int m_bSortFromStart = 0;
};

} // namespace Quorvant
