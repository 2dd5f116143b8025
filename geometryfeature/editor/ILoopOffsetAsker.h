#pragma once
// How the loop offset action asks the user for the direction and the distance. The window
// side (the "Offset Param" dialog) installs itself with LoopOffsetAskLink::Install when its
// library loads; without it, as in headless programs, every question is answered with Cancel.
// Tests install scripted answers with ScopedLoopOffsetAsker.
#include <memory>

namespace Quorvant {

struct LoopOffsetParams {
    // 0 "Inside", 1 "Outside".
    int direction = 0;
    double distance = 0.1;
};

class ILoopOffsetAsker {
public:
    virtual ~ILoopOffsetAsker() = default;
    // Shows the question preset with params; true (OK) with the answer in params, false
    // (Cancel) with params as they were.
    virtual bool AskOffsetParams(LoopOffsetParams& params) = 0;
};

class LoopOffsetAskLink {
public:
    // The installed asker (the one that cancels when none is installed). UI thread only.
    static std::shared_ptr<ILoopOffsetAsker> Current();
    // Installs the asker for the process and returns the one it replaces; null puts the
    // cancelling one back.
    static std::shared_ptr<ILoopOffsetAsker> Install(std::shared_ptr<ILoopOffsetAsker> asker);
};

// Installs an asker for the life of the object, putting the previous one back after.
class ScopedLoopOffsetAsker {
public:
    explicit ScopedLoopOffsetAsker(std::shared_ptr<ILoopOffsetAsker> asker)
        : m_previous(LoopOffsetAskLink::Install(std::move(asker)))
    {
    }
    ~ScopedLoopOffsetAsker() { LoopOffsetAskLink::Install(m_previous); }
    ScopedLoopOffsetAsker(const ScopedLoopOffsetAsker&) = delete;
    ScopedLoopOffsetAsker& operator=(const ScopedLoopOffsetAsker&) = delete;

private:
    std::shared_ptr<ILoopOffsetAsker> m_previous;
};

} // namespace Quorvant
