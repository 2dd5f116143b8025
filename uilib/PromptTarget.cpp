/*
 * Keeps the one prompt target of the process behind a mutex and hands out shared ownership of it,
 * so a target replaced while a caller still holds it lives until that caller lets go.
 */
#include "uilib/PromptTarget.h"

#include <mutex>

namespace Quorvant {

namespace {

class DroppingPromptTarget : public PromptTarget {
public:
    void ShowPrompt(const boost::shared_ptr<GlViewPort>&, int) override {}
};

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<PromptTarget>& Installed()
{
    static std::shared_ptr<PromptTarget> target = std::make_shared<DroppingPromptTarget>();
    return target;
}

} // namespace

std::shared_ptr<PromptTarget> PromptTarget::Current()
{
    std::lock_guard<std::mutex> guard(Lock());
    return Installed();
}

std::shared_ptr<PromptTarget> PromptTarget::Install(std::shared_ptr<PromptTarget> target)
{
    if (!target)
        target = std::make_shared<DroppingPromptTarget>();
    std::lock_guard<std::mutex> guard(Lock());
    // After the swap the parameter holds the replaced target, which the return hands back.
    std::swap(Installed(), target);
    return target;
}

} // namespace Quorvant
