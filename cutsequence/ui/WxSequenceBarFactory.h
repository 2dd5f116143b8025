#pragma once
// Makes the sequence editor's bar windows from their templates: the apply-part bar as
// ApplyPartBar, the insert-position bar as CheckBoxActionBar, the remnant-cut-line bar as
// GenerateRemCutLineBar. Install once per program (the sheet view's host does).
#include "cutsequence/editor/ISequenceBarFactory.h"

namespace Quorvant {

class WxSequenceBarFactory : public ISequenceBarFactory {
public:
    std::unique_ptr<IActionBar> CreateApplyPartBar(ApplyPartDlg& state) override;
    std::unique_ptr<IActionBar> CreateInsertPosBar(InsertPosDlg& state) override;
    std::unique_ptr<IActionBar> CreateRemCutLineBar(GenerateRemCutLineDlg& state) override;

    // Makes a new one the bar factory of the process and returns it.
    static std::shared_ptr<WxSequenceBarFactory> Install();
};

} // namespace Quorvant
