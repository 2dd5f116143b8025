/*
 * Delivers an editor's prompt to the window of its viewport as a synchronous event, and registers
 * the object that does so as the prompt target.
 */
#include "uilib/ui/WxPromptTarget.h"

#include "drawwrapper/GlViewPort.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"

#include <wx/window.h>

namespace Quorvant {

void WxPromptTarget::ShowPrompt(const boost::shared_ptr<GlViewPort>& drawer, int promptId)
{
    wxWindow* view = drawer ? drawer->GetWnd() : nullptr;
    if (!view)
        return;
    QvMessageEvent message(UiMessage::EditorPrompt, promptId, 0);
    message.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(message);
}

std::shared_ptr<WxPromptTarget> WxPromptTarget::Install()
{
    auto target = std::make_shared<WxPromptTarget>();
    // The same object is registered and returned, so the caller shares it.
    PromptTarget::Install(target);
    return target;
}

} // namespace Quorvant
