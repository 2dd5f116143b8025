// The message box under a display: a queued call presses a button of the open box; each
// button's id comes back and, while recording, one ClickButtonOnMessageBox event with it.
#include "uilib/ui/tests/UiTestSupport.h"

#include "testsupport/TempDir.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageBoxDialog.h"
#include "uilib/ui/TextWrapping.h"
#include "uilib/ui/tests/TranslationFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/stattext.h>

#include <atomic>
#include <thread>
#include <wx/timer.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

class MessageBoxes : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        m_previous = wxConfigBase::Set(new wxFileConfig("QvTest", "", (m_dir / "boxes.ini").string(), "",
            wxCONFIG_USE_LOCAL_FILE));
    }
    void TearDown() override { delete wxConfigBase::Set(m_previous); }

    // Runs `inBox` on the open box once it is shown.
    static void WhenOpen(std::function<void(QvMessageBoxDialog&)> inBox)
    {
        wxTheApp->CallAfter([inBox] {
            QvMessageBoxDialog* box = QvMessageBoxDialog::GetOpen();
            ASSERT_NE(box, nullptr);
            inBox(*box);
        });
    }

    TempDir m_dir;
    wxConfigBase* m_previous = nullptr;
    RecordingHub hub;
    WarningCapture warnings;
};

TEST_F(MessageBoxes, EachButtonsIdComesBackAndIsRecordedOnce)
{
    struct Case {
        unsigned int type;
        int press;
    };
    const std::vector<Case> cases = {
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE, IDRETRY},
        {MB_ABORTRETRYIGNORE, IDIGNORE},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDNO},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const Case& c : cases) {
        hub.Clear();
        WhenOpen([c](QvMessageBoxDialog& box) { EXPECT_TRUE(box.PressButton(c.press)); });
        EXPECT_EQ(QvMessageBox(nullptr, "Question?", "Quorvant", c.type | MB_NOSOUND), c.press) << c.type;
        EXPECT_EQ(hub.Lines(), Lines{"ClickButtonOnMessageBox " + std::to_string(c.press) + " | 点击消息提示对话框的按钮"});
    }
    EXPECT_EQ(QvMessageBoxDialog::GetOpen(), nullptr);
}

TEST_F(MessageBoxes, TheBoxShowsTheTypesButtonsWithTheirIdsAndDefault)
{
    WhenOpen([](QvMessageBoxDialog& box) {
        EXPECT_EQ(box.GetButtonIds(), (std::vector<int>{IDYES, IDNO, IDCANCEL}));
        EXPECT_EQ(box.GetDefaultButtonId(), IDNO);
        EXPECT_TRUE(box.GetButton(IDNO)->GetLabel().EndsWith("(20)"));
        EXPECT_EQ(box.GetText(), "Save?");
        EXPECT_EQ(box.GetTitle(), "Quorvant"); // no caption given: the product title
        EXPECT_EQ(box.GetDontAskCheckBox(), nullptr);
        EXPECT_FALSE(box.PressButton(IDOK)); // not in this box
        // Escape presses Cancel. The key goes to the box's own key hook (where the window
        // system would deliver it), so that a busy X server's focus cannot lose it.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&box);
        box.ProcessWindowEvent(escape);
    });
    // Should the key go astray, the count-down answers No and the test fails without hanging.
    QvMessageBoxParams params;
    params.nTimeoutSeconds = 20;
    EXPECT_EQ(QvMessageBox(nullptr, "Save?", "", MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_NOSOUND, &params), IDCANCEL);
}

TEST_F(MessageBoxes, TheButtonsSpeakTheLanguageOfTheTranslationsAndTheToolkitsWhereTheyHaveNone)
{
    const struct {
        bool german;
        unsigned int type;
        std::vector<wxString> labels;
    } cases[] = {
        {true, MB_YESNOCANCEL, {"Ja", "Nein", "Abbrechen"}},
        {true, MB_OKCANCEL, {"OK (de)", "Abbrechen"}},
        {true, MB_RETRYCANCEL, {"&Retry", "Abbrechen"}},
        {false, MB_YESNO, {"&Yes", "&No"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<GermanTexts> german;
        if (c.german) {
            german = std::make_unique<GermanTexts>(
                std::vector<std::pair<std::string, std::string>>{{"OK", "OK (de)"}, {"Cancel", "Abbrechen"}},
                std::map<int, std::pair<std::string, std::string>>{{10550, {"Yes", "Ja"}}, {10551, {"No", "Nein"}}});
            ASSERT_TRUE(german->Ok());
        }
        QvMessageBoxDialog box(nullptr, "Save?", "Quorvant", c.type, QvMessageBoxParams());
        std::vector<wxString> labels;
        for (int id : box.GetButtonIds())
            labels.push_back(box.GetButton(id)->GetLabel());
        EXPECT_EQ(labels, c.labels);
        if (german) {
            EXPECT_TRUE(german->Scope().Texts().empty()) << "the box looked its texts up without a report";
        }
    }
}

// Lines break at blanks and, in Japanese and Chinese, between characters, but no line starts
// with a closing mark or small kana nor ends with an opening mark; line breaks stay; a word
// wider than the width keeps a line of its own. Each character one unit wide.
TEST(TextWrapping, BreaksWhereTheLanguageAllows)
{
    const auto units = [](const wxString& line) { return static_cast<int>(line.length()); };
    const struct {
        const char* text;
        int width;
        const char* lines;
    } cases[] = {
        {"aa bb cc", 5, "aa bb\ncc"},
        {"abcdefgh ij", 4, "abcdefgh\nij"},
        {"a\n\nb c", 1, "a\n\nb\nc"},
        {"あいうえお。かき", 5, "あいうえ\nお。かき"},
        {"開いた輪郭が 12 個あります", 7, "開いた輪郭\nが 12 個あ\nります"},
        {"部品（外周）のみ", 3, "部品\n（外\n周）の\nみ"},
        {"图纸包含开口轮廓", 4, "图纸包含\n开口轮廓"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapText(wxString::FromUTF8(c.text), c.width, units).utf8_string(), c.lines);
    }
}

// A Japanese box is as wide as a box of any language: its text breaks between characters
// instead of running on as one line as wide as its sentence.
TEST_F(MessageBoxes, AJapaneseTextBreaksIntoLinesOfTheBoxsWidth)
{
    const wxString text = wxString::FromUTF8(
        "図面 \"t-part\" には開いた輪郭が 12 個あります。閉じていないため、開いた経路として線上で切断されます（切断幅補正な"
        "し）。レイヤー: auxiliary (2), 0 (8), _stretch_hu_50 (1), _stretch_lc_200 (1)。");
    QvMessageBoxDialog box(nullptr, text, "Quorvant", MB_OK | MB_ICONWARNING, QvMessageBoxParams());
    wxStaticText* label = nullptr;
    for (wxWindow* child : box.GetChildren())
        if (auto* shown = dynamic_cast<wxStaticText*>(child))
            label = shown;
    ASSERT_NE(label, nullptr);
    const wxArrayString lines = wxSplit(label->GetLabel(), '\n', '\0');
    EXPECT_GE(lines.size(), 3u);
    for (const wxString& line : lines)
        EXPECT_LE(label->GetTextExtent(line).x, box.FromDIP(420)) << line.utf8_string();
    wxString joined;
    for (const wxString& line : lines)
        joined += line;
    joined.Replace(" ", "");
    wxString expected = text;
    expected.Replace(" ", "");
    EXPECT_EQ(joined, expected) << "nothing lost";
    EXPECT_LE(box.GetSize().x, box.FromDIP(600));
}

TEST_F(MessageBoxes, NoRecordAndTheSystemErrorBoxRecordNothing)
{
    WhenOpen([](QvMessageBoxDialog& box) { box.PressButton(IDOK); });
    EXPECT_EQ(QvMessageBox(nullptr, "Quiet", "Quorvant", MB_OK | MB_NOSOUND, nullptr, true), IDOK);
    // The system's own box is not ours: it is answered through the seam here.
    {
        ScopedMessageBoxAnswers answers{IDOK};
        EXPECT_EQ(QvMessageBox(nullptr, "Disk failure", "Quorvant", MB_SYSTEMMODAL | MB_ICONERROR), IDOK);
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_TRUE(hub.Lines().empty());
}

TEST_F(MessageBoxes, ALongCountDownIsCutToTenSeconds)
{
    QvMessageBoxParams params;
    params.nTimeoutSeconds = 1200;
    params.nDisabledSeconds = 1000;
    WhenOpen([](QvMessageBoxDialog& box) {
        EXPECT_EQ(box.GetCountdownSeconds(), 10);
        EXPECT_EQ(box.GetDisabledSeconds(), 10);
        EXPECT_FALSE(box.GetButton(IDOK)->IsEnabled());
        EXPECT_TRUE(box.GetButton(IDOK)->GetLabel().EndsWith("(10)"));
        box.EndModal(IDCANCEL);
    });
    EXPECT_EQ(QvMessageBox(nullptr, "Wait", "Quorvant", MB_OKCANCEL | MB_NOSOUND, &params), IDCANCEL);

    params.nTimeoutSeconds = 999;
    params.nDisabledSeconds = 0;
    WhenOpen([](QvMessageBoxDialog& box) {
        EXPECT_EQ(box.GetCountdownSeconds(), 999);
        box.PressButton(IDOK);
    });
    EXPECT_EQ(QvMessageBox(nullptr, "Wait", "Quorvant", MB_OKCANCEL | MB_NOSOUND, &params), IDOK);
}

TEST_F(MessageBoxes, ACountDownThatRunsOutPressesTheDefaultButton)
{
    QvMessageBoxParams params;
    params.nTimeoutSeconds = 1;
    EXPECT_EQ(QvMessageBox(nullptr, "Soon", "Quorvant", MB_YESNO | MB_DEFBUTTON2 | MB_NOSOUND, &params), IDNO);
}

TEST_F(MessageBoxes, ASavedDontAskAnswerComesBackWithoutShowing)
{
    // The user ticks the box and answers No: the answer is kept for this text.
    WhenOpen([](QvMessageBoxDialog& box) {
        ASSERT_NE(box.GetDontAskCheckBox(), nullptr);
        box.GetDontAskCheckBox()->SetValue(true);
        box.PressButton(IDNO);
    });
    const unsigned int type = MB_YESNO | MB_ICONQUESTION | MB_DONOTASKAGAIN | MB_NOSOUND;
    EXPECT_EQ(QvMessageBox(nullptr, "Overwrite the file?", "Quorvant", type), IDNO);
    int saved = 0;
    ASSERT_TRUE(MessageBoxAnswerStore::Find("Overwrite the file?", saved));
    EXPECT_EQ(saved, IDNO);

    // Asked again: no box opens (nothing would press it) and nothing more is recorded.
    hub.Clear();
    EXPECT_EQ(QvMessageBox(nullptr, "Overwrite the file?", "Quorvant", type), IDNO);
    EXPECT_TRUE(hub.Lines().empty());
    // Another text is asked as usual.
    EXPECT_FALSE(MessageBoxAnswerStore::Find("Delete the file?", saved));
    MessageBoxAnswerStore::Forget("Overwrite the file?");
    EXPECT_FALSE(MessageBoxAnswerStore::Find("Overwrite the file?", saved));
}

TEST_F(MessageBoxes, TheAutoAnswerSeamAnswersWithoutShowingAndRecordsAsPressed)
{
    ScopedMessageBoxAnswers answers{IDYES, IDCANCEL};
    EXPECT_EQ(QvMessageBox(nullptr, "First?", "Quorvant", MB_YESNO), IDYES);
    EXPECT_EQ(QvMessageBox(nullptr, "Second?", "Quorvant", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(answers.AnsweredTexts(), (Lines{"First?", "Second?"}));
    EXPECT_EQ(hub.Lines(), (Lines{"ClickButtonOnMessageBox 6 | 点击消息提示对话框的按钮",
                               "ClickButtonOnMessageBox 2 | 点击消息提示对话框的按钮"}));
}

TEST_F(MessageBoxes, WithoutARecordingHubTheBoxWarns65452)
{
    ScopedApplicationCore none(nullptr);
    ScopedMessageBoxAnswers answers{IDOK};
    EXPECT_EQ(QvMessageBox(nullptr, "Hello", "Quorvant", MB_OK), IDOK);
    EXPECT_EQ(warnings.Texts(), Lines{ErrorText(65452)});
}

// Presses a button of the box as soon as one is open, from a timer of the UI thread (it
// runs inside the box's modal loop).
class PressWhenOpen {
public:
    explicit PressWhenOpen(std::function<void(QvMessageBoxDialog&)> press) : m_press(std::move(press))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (QvMessageBoxDialog* box = QvMessageBoxDialog::GetOpen()) {
                m_timer.Stop();
                m_press(*box);
            }
        });
        m_timer.Start(20);
    }

private:
    std::function<void(QvMessageBoxDialog&)> m_press;
    wxTimer m_timer;
};

// From a worker the UI thread shows the box; a question holds the worker until the answer,
// a box that only tells does not.
TEST_F(MessageBoxes, AWorkersQuestionWaitsForTheAnswerGivenOnTheUiThread)
{
    std::atomic<int> answer{0};
    std::atomic<bool> done{false};
    bool waitedWhileOpen = false;
    PressWhenOpen press([&](QvMessageBoxDialog& box) {
        waitedWhileOpen = !done;
        box.PressButton(IDNO);
    });
    std::thread worker([&] {
        answer = QvMessageBox(nullptr, "Continue?", "Quorvant", MB_YESNO | MB_NOSOUND);
        done = true;
    });
    EXPECT_TRUE(YieldUntil([&] { return done.load(); }, 5000));
    worker.join();
    EXPECT_TRUE(waitedWhileOpen);
    EXPECT_EQ(answer.load(), IDNO);
    EXPECT_EQ(hub.Lines(), Lines{"ClickButtonOnMessageBox 7 | 点击消息提示对话框的按钮"});
}

TEST_F(MessageBoxes, AWorkersNoticeDoesNotWait)
{
    int answer = 0;
    std::thread worker([&] { answer = QvMessageBox(nullptr, "Finished.", "Quorvant", MB_OK | MB_NOSOUND); });
    worker.join(); // returned without a box having been answered
    EXPECT_EQ(answer, IDOK);
    bool shown = false;
    PressWhenOpen press([&](QvMessageBoxDialog& box) {
        shown = box.GetText() == "Finished.";
        box.PressButton(IDOK);
    });
    EXPECT_TRUE(YieldUntil([&] { return shown && QvMessageBoxDialog::GetOpen() == nullptr; }, 5000));
}

} // namespace
} // namespace Quorvant
