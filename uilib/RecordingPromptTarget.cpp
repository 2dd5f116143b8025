/*
 * Appends prompts to a list in the order they arrive, keeping the viewport only as a bare pointer
 * that does not prolong its life.
 */
#include "uilib/RecordingPromptTarget.h"

namespace Quorvant {

void RecordingPromptTarget::ShowPrompt(const boost::shared_ptr<GlViewPort>& drawer, int promptId)
{
    m_prompts.push_back({drawer.get(), promptId});
}

std::vector<int> RecordingPromptTarget::Ids() const
{
    std::vector<int> ids;
    ids.reserve(m_prompts.size());
    for (const Prompt& prompt : m_prompts)
        ids.push_back(prompt.id);
    return ids;
}

} // namespace Quorvant
