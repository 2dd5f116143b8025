#pragma once
// The texts of sending an NC file to the CNC controller, by string-table id: the translation of
// the language in force, or the English text when no translation is known.
#include <string>

namespace Quorvant {

class NcSendText {
public:
    static constexpr int Title = 16640;
    static constexpr int InitFailed = 16641;
    static constexpr int ConnectFailed = 16642;
    static constexpr int StateUnreadable = 16643;
    static constexpr int NotIdle = 16644;
    static constexpr int ModeNotSet = 16645;
    static constexpr int LoadFailed = 16646;
    static constexpr int Sent = 16647;
    static constexpr int Canceled = 16648;
    // "Controller: %s", "Step: %s", "Reason: %s", "File: %s"
    static constexpr int ControllerLine = 16649;
    static constexpr int StepLine = 16650;
    static constexpr int ReasonLine = 16651;
    static constexpr int FileLine = 16652;
    static constexpr int StepInit = 16653;
    static constexpr int StepConnect = 16654;
    static constexpr int StepReadState = 16655;
    static constexpr int StepSetMode = 16656;
    static constexpr int StepLoad = 16657;
    // "The machine state \"%s\" is not idle (idle is 1)."
    static constexpr int StateNotIdle = 16658;
    static constexpr int PathNotUtf8 = 16659;

    // The outcomes' headlines follow NcSendResult's order, the steps' names NcSendStep's.
    NcSendText() = delete;
    static std::string TranslateString(int id);
    static std::string English(int id);
    // The text of the id with its one %s replaced by the value.
    static std::string Format(int id, const std::string& value);
};

} // namespace Quorvant
