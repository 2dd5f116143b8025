/*
 * Holds the one property pane in use and hands out a pane that does nothing while none is
 * installed, so callers of Current need no null check.
 */
#include "geometryfeature/editor/IPatternPropertyPane.h"

namespace Quorvant {
namespace {

class SilentPane : public IPatternPropertyPane {
public:
    bool IsPaneVisible() const override { return false; }
    void ShowPane(bool, bool, bool) override {}
    void DisplayPatProp(PatternLoopListPtr, PatternListPtr) override {}
};

std::shared_ptr<IPatternPropertyPane>& PaneSlot()
{
    static std::shared_ptr<IPatternPropertyPane> pane;
    return pane;
}

} // namespace

std::shared_ptr<IPatternPropertyPane> PatternPaneLink::Current()
{
    static const std::shared_ptr<IPatternPropertyPane> silent = std::make_shared<SilentPane>();
    const std::shared_ptr<IPatternPropertyPane>& pane = PaneSlot();
    return pane ? pane : silent;
}

// Installing null brings the silent pane back. The result is the raw former slot, null if it was
// empty, and can be passed to Install again later.
std::shared_ptr<IPatternPropertyPane> PatternPaneLink::Install(std::shared_ptr<IPatternPropertyPane> pane)
{
    std::shared_ptr<IPatternPropertyPane> previous = std::move(PaneSlot());
    PaneSlot() = std::move(pane);
    return previous;
}

} // namespace Quorvant
