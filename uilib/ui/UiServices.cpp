#include "uilib/ui/UiServices.h"

#include "uilib/PromptTarget.h"
#include "uilib/ValInputMgr.h"
#include "uilib/ui/MessageBoxPresenter.h"
#include "uilib/ui/WxPromptTarget.h"
#include "utility/ui/WxMessageSink.h"

#include <wx/utils.h>

#include <memory>

namespace Quorvant {

void UiServices::Install()
{
    // The presenter is in place before the sink is: no box of a worker slips past it.
    auto sink = std::make_shared<WxMessageSink>();
    sink->SetPresenter(&MessageBoxPresenter::Show);
    MessageSink::Install(sink);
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
