// The message box of a process without a running wxWidgets application: the message goes to
// the process's message sink, which records it and answers as the test set it up.
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/UiServices.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace Quorvant {
namespace {

TEST(MessageBoxWithoutUi, TheSinkRecordsTheMessageAndGivesTheAnswer)
{
    ASSERT_EQ(wxTheApp, nullptr);
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    sink->QueueAnswer(IDYES);
    EXPECT_EQ(QvMessageBox(nullptr, "Replace the part?", "Quorvant", MB_YESNO | MB_ICONQUESTION), IDYES);
    // No answer queued: the cautious one.
    EXPECT_EQ(QvMessageBox(nullptr, "Delete?", "", MB_OKCANCEL | MB_ICONWARNING), IDCANCEL);
    const auto messages = sink->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Replace the part?");
    EXPECT_EQ(messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages[1].caption, "Quorvant") << "no caption: the product title";
    QvMessageBox(nullptr, "Broken.", "", MB_OK | MB_ICONERROR);
    ASSERT_EQ(sink->Messages().size(), 3u);
    EXPECT_EQ(sink->Messages()[2].caption, "Error") << "an error without caption";

    // The seam answers first.
    ScopedMessageBoxAnswers answers{IDNO};
    EXPECT_EQ(QvMessageBox(nullptr, "Again?", "Quorvant", MB_YESNO), IDNO);
    EXPECT_EQ(sink->Messages().size(), 3u);
}

TEST(MessageBoxWithoutUi, TheUiServicesLeaveWindowFreeBoxesToTheHeadlessSink)
{
    ASSERT_EQ(wxTheApp, nullptr);
    auto headless = std::dynamic_pointer_cast<HeadlessMessageSink>(MessageSink::Fallback());
    ASSERT_NE(headless, nullptr);
    headless->SetEchoToStderr(false);
    headless->Clear();
    UiServices::Install();
    headless->QueueAnswer(IDYES);
    MessageRequest question;
    question.text = "Overwrite the NC file?";
    question.buttons = MessageButtons::YesNo;
    EXPECT_EQ(MessageSink::Post(question), IDYES);
    UiServices::Uninstall();
    const auto messages = headless->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Overwrite the NC file?");
    headless->Clear();
    headless->SetEchoToStderr(true);
}

} // namespace
} // namespace Quorvant
