#pragma once
// Where an editor's prompt goes. The editor hands the prompt's string-table id and its
// viewport to the target of the process; the target shows it on the view window that the
// viewport draws in, before it returns. A program with a user interface installs the wx
// target ("uilib/ui/WxPromptTarget.h"), which delivers message 0xA1B to the view; without
// one, prompts go nowhere. Tests install a RecordingPromptTarget.
#include <boost/shared_ptr.hpp>

#include <memory>

namespace Quorvant {

class GlViewPort;

class PromptTarget {
public:
    virtual ~PromptTarget() = default;

    // Shows the prompt on the view of the viewport (which may be empty); returns once it is
    // shown. UI thread only.
    virtual void ShowPrompt(const boost::shared_ptr<GlViewPort>& drawer, int promptId) = 0;

    // The installed target (one that drops every prompt when none is installed).
    static std::shared_ptr<PromptTarget> Current();
    // Installs a target for the whole process and returns the one it replaces; null puts
    // the dropping default back.
    static std::shared_ptr<PromptTarget> Install(std::shared_ptr<PromptTarget> target);
};

// Installs a target for the life of the object (tests), putting the previous one back after.
class ScopedPromptTarget {
public:
    explicit ScopedPromptTarget(std::shared_ptr<PromptTarget> target)
        : m_previous(PromptTarget::Install(std::move(target)))
    {
    }
    ~ScopedPromptTarget() { PromptTarget::Install(m_previous); }
    ScopedPromptTarget(const ScopedPromptTarget&) = delete;
    ScopedPromptTarget& operator=(const ScopedPromptTarget&) = delete;

private:
    std::shared_ptr<PromptTarget> m_previous;
};

} // namespace Quorvant
