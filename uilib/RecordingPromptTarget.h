#pragma once
// A prompt target that records what it is given, for tests of editors without a display.
#include "uilib/PromptTarget.h"

#include <vector>

namespace Quorvant {

class RecordingPromptTarget : public PromptTarget {
public:
    struct Prompt {
        const GlViewPort* drawer = nullptr;
        int id = 0;
    };

    void ShowPrompt(const boost::shared_ptr<GlViewPort>& drawer, int promptId) override;

    const std::vector<Prompt>& Prompts() const { return m_prompts; }
    // The ids in the order they were sent.
    std::vector<int> Ids() const;
    void Clear() { m_prompts.clear(); }

private:
    std::vector<Prompt> m_prompts;
};

} // namespace Quorvant
