#pragma once
// The texts of the sheet's background tasks and dialogs, by string-table id: the translation
// of the language in force, or the English text when no translation is known.
#include <string>

namespace Quorvant {

class SheetTaskText {
public:
    static constexpr int NewSheet = 16511;
    static constexpr int AutoSeqTitle = 16600;
    static constexpr int LoadExpertData = 16601;
    static constexpr int CalcTopology = 16602;
    static constexpr int AssignSequence = 16603;
    static constexpr int AllAssigned = 16604;
    static constexpr int AutoSeqDone = 16605;
    static constexpr int TaskCanceled = 16606;
    static constexpr int PreprocessSheet = 16607;
    static constexpr int GenNcTitle = 16610;
    static constexpr int GenCutPath = 16611;
    static constexpr int GenNcDone = 16614;
    static constexpr int ProductTitle = 11501;
    static constexpr int MaterialUsedUp = 17615;

    // Sending an NC file to the controller: the outcomes' headlines follow NcSendResult's
    // order, the steps' names NcSendStep's; the lines ("Controller: %s"...) take one value.
    static constexpr int SendTitle = 16640;
    static constexpr int SendInitFailed = 16641;
    static constexpr int SendConnectFailed = 16642;
    static constexpr int SendStateUnreadable = 16643;
    static constexpr int SendNotIdle = 16644;
    static constexpr int SendModeNotSet = 16645;
    static constexpr int SendLoadFailed = 16646;
    static constexpr int SendSent = 16647;
    static constexpr int SendCanceled = 16648;
    static constexpr int SendControllerLine = 16649;
    static constexpr int SendStepLine = 16650;
    static constexpr int SendReasonLine = 16651;
    static constexpr int SendFileLine = 16652;
    static constexpr int SendStepInit = 16653;
    static constexpr int SendStepConnect = 16654;
    static constexpr int SendStepReadState = 16655;
    static constexpr int SendStepSetMode = 16656;
    static constexpr int SendStepLoad = 16657;
    static constexpr int SendStateNotIdle = 16658;
    static constexpr int SendPathNotUtf8 = 16659;
    // Why a call to the controller failed, in the order of CncFailure::Reason from NotConnected;
    // the status's "%s" is the status code's name.
    static constexpr int SendReasonNotConnected = 16660;
    static constexpr int SendReasonTimeout = 16661;
    static constexpr int SendReasonDropped = 16662;
    static constexpr int SendReasonNetwork = 16663;
    static constexpr int SendReasonStatus = 16664;
    static constexpr int SendReasonProtocol = 16665;
    static constexpr int SendReasonNotTextOrNumber = 16666;
    static constexpr int SendReasonRefused = 16667;

    SheetTaskText() = delete;
    static std::string TranslateString(int id);
    static std::string English(int id);
    // The text of the id with its one %s replaced by the value.
    static std::string Format(int id, const std::string& value);
};

} // namespace Quorvant
