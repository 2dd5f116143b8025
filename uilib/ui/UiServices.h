#pragma once
// The services that the UI library's plain code reaches through interfaces, put in place
// for a program with a running wxWidgets UI: the message sink of DebugWarner and of every
// box that window-free code raises, the prompt target of the editors and the Ctrl-key state
// of value input. Application does this at start-up.
namespace Quorvant {

class UiServices {
public:
    // Installs WxMessageSink, presenting every box through QvMessageBox
    // (MessageBoxPresenter), WxPromptTarget and the keyboard's Ctrl state
    // (wxGetKeyState(WXK_CONTROL)) for ValInputMgr.
    static void Install();
    // Puts the headless defaults back (at exit, when the UI is gone).
    static void Uninstall();
};

} // namespace Quorvant
