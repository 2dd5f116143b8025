#pragma once
// The apply-part bar's state (template 30166, check box 1366 "Apply to the whole part."), as
// the sequence actions read it: non-zero when a pick takes the whole part. This is the least
// form the actions need; the bar's window (cutsequence/ui) writes the box's state here.
namespace Quorvant {

class ApplyPartDlg {
public:
    static constexpr int TemplateID = 30166;
    static constexpr int ApplyPartID = 1366;

    ApplyPartDlg() = default;
    virtual ~ApplyPartDlg() = default;

    virtual int IsApplyPart() const { return m_bApplyPart; }
    void SetApplyPart(int applyPart) { m_bApplyPart = applyPart ? 1 : 0; }

private:
    int m_bApplyPart = 0;
};

} // namespace Quorvant
