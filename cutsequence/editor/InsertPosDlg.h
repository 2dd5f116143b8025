#pragma once
// The insert-position bar's state (template 30168, check box 1230 "Insert behind the selected
// node."): ticked when the bar's window is first made, then whatever the user left it at,
// since the editor makes the bar once. The window writes a click here at once, so
// IsInsertBehind reflects it immediately.
namespace Quorvant {

class InsertPosDlg {
public:
    static constexpr int TemplateID = 30168;
    static constexpr int BehindID = 1230;

    // Non-zero: behind the selected node.
    int IsInsertBehind() const { return m_bBehind; }
    void SetInsertBehind(int behind) { m_bBehind = behind ? 1 : 0; }

private:
    int m_bBehind = 1;
};

} // namespace Quorvant
