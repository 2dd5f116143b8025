#pragma once
#include "uilib/PromptTarget.h"

namespace Quorvant {

// Shows an editor's prompt by sending message 0xA1B (wParam the prompt's string-table id,
// lParam 0) to the window that the viewport draws in: a QvMessageEvent processed by the
// window's event handler before ShowPrompt returns. A viewport without a window gets
// nothing.
class WxPromptTarget : public PromptTarget {
public:
    void ShowPrompt(const boost::shared_ptr<GlViewPort>& drawer, int promptId) override;

    // Makes a new WxPromptTarget the prompt target of the process.
    static std::shared_ptr<WxPromptTarget> Install();
};

} // namespace Quorvant
