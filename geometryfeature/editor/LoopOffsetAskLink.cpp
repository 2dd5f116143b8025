/*
 * Holds the one process-wide asker and falls back to one that cancels while the slot is empty.
 */
#include "geometryfeature/editor/ILoopOffsetAsker.h"

namespace Quorvant {
namespace {

class CancellingAsker : public ILoopOffsetAsker {
public:
    bool AskOffsetParams(LoopOffsetParams&) override { return false; }
};

std::shared_ptr<ILoopOffsetAsker>& Slot()
{
    // A function-local static is built on first use, so Install also works during another
    // library's static initialisation.
    static std::shared_ptr<ILoopOffsetAsker> asker;
    return asker;
}

} // namespace

std::shared_ptr<ILoopOffsetAsker> LoopOffsetAskLink::Current()
{
    static const std::shared_ptr<ILoopOffsetAsker> cancelling = std::make_shared<CancellingAsker>();
    const std::shared_ptr<ILoopOffsetAsker>& asker = Slot();
    return asker ? asker : cancelling;
}

std::shared_ptr<ILoopOffsetAsker> LoopOffsetAskLink::Install(std::shared_ptr<ILoopOffsetAsker> asker)
{
    std::shared_ptr<ILoopOffsetAsker> previous = std::move(Slot());
    Slot() = std::move(asker);
    // Null when nothing was installed; passing that back to Install restores the cancelling asker.
    return previous;
}

} // namespace Quorvant
