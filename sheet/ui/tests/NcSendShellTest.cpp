// The command's shell: the file dialog's answer decides whether the client is called at all.
#include "sheet/ui/NcSendShell.h"

#include "sheet/SheetProcessor.h"
#include "sheet/ui/WxNcSendSink.h"
#include "uilib/ui/QvMessageBox.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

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
    std::string LastError() const override { return "counting client"; }

    int calls = 0;

private:
    bool Count(bool result)
    {
        ++calls;
        return result;
    }
};

class RecordingSink : public NcSendSink {
public:
    void Show(Box box, const std::string& text) override { shown.emplace_back(box, text); }
    std::vector<std::pair<Box, std::string>> shown;
};

TEST(NcSendShellTest, CancelledDialogMakesNoClientCall)
{
    AnsweringChooser chooser(std::nullopt);
    CountingClient client;
    RecordingSink sink;
    EXPECT_FALSE(NcSendShell::Run(chooser, client, sink, SheetProcessor::CncEndpoint).has_value());
    EXPECT_EQ(client.calls, 0);
    EXPECT_TRUE(sink.shown.empty());
}

TEST(NcSendShellTest, ChosenFileGoesToTheClientAndAFailedInitEndsThere)
{
    AnsweringChooser chooser(std::string("/tmp/part.nc"));
    CountingClient client;
    RecordingSink sink;
    EXPECT_EQ(NcSendShell::Run(chooser, client, sink, SheetProcessor::CncEndpoint), NcSendResult::InitFailed);
    EXPECT_EQ(client.calls, 1) << "nothing to release after a failed init";
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].first, NcSendSink::Box::System);
    EXPECT_EQ(sink.shown[0].second, "Fail to init WeiHong OpcUa.");
}

TEST(NcSendShellTest, SystemBoxesGoThroughQvMessageBox)
{
    ScopedMessageBoxAnswers answers({IDOK});
    WxNcSendSink sink;
    sink.Show(NcSendSink::Box::System, "已成功把NC代码发送到了维宏控制器。");
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"已成功把NC代码发送到了维宏控制器。"});
}

} // namespace
} // namespace Quorvant
