#include "uilib/ui/UiServices.h"

#include "uilib/PromptTarget.h"
#include "uilib/ValInputMgr.h"
#include "uilib/ui/WxPromptTarget.h"
#include "utility/ui/WxMessageSink.h"

#include <wx/utils.h>

namespace Quorvant {

void UiServices::Install()
{
    WxMessageSink::Install();
    WxPromptTarget::Install();
    ValInputMgr::GetInstance()->SetKeyStateProvider([] { return wxGetKeyState(WXK_CONTROL); });
}

void UiServices::Uninstall()
{
    MessageSink::Install(nullptr);
    PromptTarget::Install(nullptr);
    ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr);
}

} // namespace Quorvant
