/*
 * Creates action bars over state objects supplied by the caller. Each bar is returned as a
 * unique_ptr the caller owns, while the state is only passed by reference. Install registers a
 * shared factory with SequenceBarFactory and hands the same instance back.
 */
#include "cutsequence/ui/WxSequenceBarFactory.h"

#include "cutsequence/ui/ApplyPartBar.h"
#include "cutsequence/ui/CheckBoxActionBar.h"
#include "cutsequence/ui/GenerateRemCutLineBar.h"

namespace Quorvant {

std::unique_ptr<IActionBar> WxSequenceBarFactory::CreateApplyPartBar(ApplyPartDlg& state)
{
    return std::make_unique<ApplyPartBar>(state);
}

std::unique_ptr<IActionBar> WxSequenceBarFactory::CreateInsertPosBar(InsertPosDlg& state)
{
    return CheckBoxActionBar::ForInsertPos(state);
}

std::unique_ptr<IActionBar> WxSequenceBarFactory::CreateRemCutLineBar(GenerateRemCutLineDlg& state)
{
    return std::make_unique<GenerateRemCutLineBar>(state);
}

std::shared_ptr<WxSequenceBarFactory> WxSequenceBarFactory::Install()
{
    auto factory = std::make_shared<WxSequenceBarFactory>();
    SequenceBarFactory::Install(factory);
    return factory;
}

} // namespace Quorvant
