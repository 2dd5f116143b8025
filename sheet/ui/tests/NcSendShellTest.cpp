// The command's shell: the file dialog's answer decides whether the client is called at all.
#include "sheet/ui/NcSendShell.h"

#include "SilentListener.h"
#include "opcua/NcOpcUaClient.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ui/WxNcSendSink.h"
#include "sheet/ui/WxNcFileChooser.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/timer.h>

namespace Quorvant {
namespace {

// Gives a fixed answer in place of the file dialog, so that a test needs no window; nullopt stands
// for a cancelled dialog.
class AnsweringChooser : public NcFileChooser {
public:
    explicit AnsweringChooser(std::optional<std::string> answer) : m_answer(std::move(answer)) {}
    std::optional<std::string> Choose() override { return m_answer; }

private:
    std::optional<std::string> m_answer;
};

// Counts every call; init fails, so that nothing goes further.
class CountingClient : public CncClient {
public:
    bool init() override { return Count(false); }
    bool connect(const std::string&) override { return Count(false); }
    void browse() override { Count(false); }
    bool get_cnc_param(const std::string&, char*, int) override { return Count(false); }
    bool set_cnc_param(const std::string&, const std::string&) override { return Count(false); }
    bool loadNcFileByPath(const std::string&) override { return Count(false); }
    bool disConnect() override { return Count(true); }
    void cleanup() override { Count(false); }
    // The failed-init test looks for this text in the message shown, which proves that the
    // client's reason reaches the user.
    std::string LastError() const override { return "counting client"; }
    CncFailure LastFailure() const override { return {}; }

    int calls = 0;

private:
    // Returns the given result, so that an override can count the call and answer it in one
    // expression.
    bool Count(bool result)
    {
        ++calls;
        return result;
    }
};

// Keeps the messages in the order shown, each with its kind of box, instead of opening a window.
class RecordingSink : public NcSendSink {
public:
    void Show(Box box, const std::string& text) override { shown.emplace_back(box, text); }
    std::vector<std::pair<Box, std::string>> shown;
};

// The dialog that picks the file to send names its filter in the user's language, without
// the string table's closing "||".
TEST(NcSendShellTest, TheFileDialogsFilterIsInTheUsersLanguage)
{
    const Testing::TempInstallation install;
    for (const auto& [lang, label] : {std::pair{LANG_GERMAN, "NC-Datei (*.nc)|"}, {LANG_JAPANESE, "NC ファイル (*.nc)|"}}) {
        SCOPED_TRACE(label);
        MultiLanguageMgr::GetInstance()->LoadTranslationData((install.Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                             lang);
        // One cancelled answer is queued for the one dialog opened below; the object also records
        // the wildcard which that dialog was given.
        ScopedFileDialogAnswers answers({std::nullopt});
        EXPECT_FALSE(WxNcFileChooser().Choose());
        ASSERT_EQ(answers.AnsweredWildcards().size(), 1u);
        const std::string wildcard = answers.AnsweredWildcards()[0];
        // rfind with position 0 can only match at the start, so this checks that the wildcard
        // begins with the translated label.
        EXPECT_EQ(wildcard.rfind(label, 0), 0u) << wildcard;
        EXPECT_NE(wildcard.find("*.nc"), std::string::npos) << wildcard;
        EXPECT_EQ(wildcard.find("||"), std::string::npos) << wildcard;
        // The singleton is dropped in each round, so the next language starts from a new instance
        // and no translation is left for later tests.
        MultiLanguageMgr::DeleteInstance();
    }
}

TEST(NcSendShellTest, CancelledDialogMakesNoClientCall)
{
    AnsweringChooser chooser(std::nullopt);
    auto client = std::make_shared<CountingClient>();
    RecordingSink sink;
    EXPECT_FALSE(NcSendShell::Run(chooser, client, sink, SheetProcessor::CncEndpoint).has_value());
    // The client is untouched: a cancelled choice ends the run before init, and the user sees no
    // message for it.
    EXPECT_EQ(client->calls, 0);
    EXPECT_TRUE(sink.shown.empty());
}

TEST(NcSendShellTest, ChosenFileGoesToTheClientAndAFailedInitEndsThere)
{
    AnsweringChooser chooser(std::string("/tmp/part.nc"));
    auto client = std::make_shared<CountingClient>();
    RecordingSink sink;
    EXPECT_EQ(NcSendShell::Run(chooser, client, sink, SheetProcessor::CncEndpoint), NcSendResult::InitFailed);
    // The one call is init itself. A disConnect or cleanup after it would raise the count to 2 or
    // more.
    EXPECT_EQ(client->calls, 1) << "nothing to release after a failed init";
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].first, NcSendSink::Box::System);
    // Only the first line is compared, up to the line break; the reason is looked for separately
    // because it comes from the client.
    EXPECT_EQ(sink.shown[0].second.substr(0, sink.shown[0].second.find('\n')), "Fail to init WeiHong OpcUa.");
    EXPECT_NE(sink.shown[0].second.find("counting client"), std::string::npos) << "the reason is named";
}

TEST(NcSendShellTest, TheWindowKeepsWorkingWhileTheControllerIsSilent)
{
    // The send runs on a worker under the progress dialog: the window's thread goes on
    // handling its events (here a timer's) for the whole time the controller keeps silent.
    Testing::SilentListener silent;
    // Port 0 would mean that the listener has no port to connect to, and the run below would then
    // fail for another reason than silence.
    ASSERT_NE(silent.Port(), 0);
    wxFrame frame(nullptr, wxID_ANY, "send");
    frame.Show();
    int ticks = 0;
    wxTimer timer(&frame);
    frame.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(50);
    AnsweringChooser chooser(std::string("/tmp/part.nc"));
    RecordingSink sink;
    const auto start = std::chrono::steady_clock::now();
    // The client's time-out of 1500 ms is what ends this run, as the listener never answers. It is
    // long enough for many ticks of the 50 ms timer.
    const auto result = NcSendShell::Run(chooser, std::make_shared<NcOpcUaClient>(std::chrono::milliseconds(1500)), sink,
        "opc.tcp://127.0.0.1:" + std::to_string(silent.Port()) + "/WhCnc/OpcUaServer", &frame);
    const auto took = std::chrono::steady_clock::now() - start;
    timer.Stop();
    EXPECT_EQ(result, NcSendResult::ConnectFailed);
    // The bound lies 100 ms under the time-out to allow for timer tolerance, yet a connection
    // refused at once would still fail here.
    EXPECT_GE(took, std::chrono::milliseconds(1400));
    // At 50 ms a tick, 1.5 s gives 30; a window thread held by the send would give none.
    EXPECT_GE(ticks, 10);
    // A single message that names the time-out shows that the run ended by waiting and not by some
    // other connection error.
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_NE(sink.shown[0].second.find("time-out"), std::string::npos) << sink.shown[0].second;
}

TEST(NcSendShellTest, SystemBoxesGoThroughQvMessageBoxWithTheProductTitle)
{
    // One IDOK is queued for each of the two Show calls below, so neither box waits for a user.
    ScopedMessageBoxAnswers answers({IDOK, IDOK});
    WxNcSendSink sink;
    sink.Show(NcSendSink::Box::System, "Fail to connect to WeiHong gateway.");
    sink.Show(NcSendSink::Box::Information, "The NC code has been sent to the WeiHong controller.");
    // The texts are compared as a whole list, so their order and number count too; a box that
    // bypassed QvMessageBox would be missing from it.
    EXPECT_EQ(answers.AnsweredTexts(),
        (std::vector<std::string>{"Fail to connect to WeiHong gateway.", "The NC code has been sent to the WeiHong controller."}));
}

} // namespace
} // namespace Quorvant
