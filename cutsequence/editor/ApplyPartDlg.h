#pragma once
// The apply-part bar's state (template 30166, check box 1366 "Apply to the whole part."), as
// the sequence actions read it (IApplyPartOption). The bar's window (cutsequence/ui) ticks the
// box when it is made and writes every click here at once; without a window it stays as set
// (0 at first).
#include "cutsequence/editor/IApplyPartOption.h"

namespace Quorvant {

class ApplyPartDlg : public IApplyPartOption {
public:
    static constexpr int TemplateID = 30166;
    static constexpr int ApplyPartID = 1366;
    static constexpr int OptionGroupID = 1455;
    static constexpr int QuitID = 1085;
    // The quit button's tooltip, "Quit currrent action and enter default action which select
    // part.".
    static constexpr int QuitTipText = 14771;

    int IsApplyPart() const override { return m_bApplyPart; }
    void SetApplyPart(int applyPart) { m_bApplyPart = applyPart ? 1 : 0; }

private:
    int m_bApplyPart = 0;
};

} // namespace Quorvant
