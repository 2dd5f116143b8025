#include "basedata/testing/FakeTranslator.h"
#include "basedata/ui/ProgressDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

using namespace Quorvant;
using namespace std::chrono_literals;

namespace {

// Waits (bounded) until the condition holds; the worker side of the tests.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds bound = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Three reports, the last one finishing. After the first it waits for the user's Cancel when
// asked to; after each it waits until the dialog has shown it, so that every line is seen.
class ThreeReportTask : public TaskEx {
public:
    ThreeReportTask(ProgressDlg& dlg, bool waitForCancel) : m_dlg(dlg), m_waitForCancel(waitForCancel) {}
    void Run() override
    {
        ReportProgress(30, "one");
        WaitFor([this] { return m_dlg.UpdatesHandled() >= 1; });
        if (m_waitForCancel)
            sawCancel = WaitFor([this] { return IsCancelRequested(); });
        ReportProgress(60.5, "two");
        WaitFor([this] { return m_dlg.UpdatesHandled() >= 2; });
        ReportProgress(100, "three", 1);
        // Work after the finishing report: the dialog joins the worker before it returns.
        std::this_thread::sleep_for(50ms);
        afterFinish = true;
    }
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> afterFinish{false};

private:
    ProgressDlg& m_dlg;
    bool m_waitForCancel;
};

wxTextCtrl* StatusEdit(ProgressDlg& dlg)
{
    return wxDynamicCast(dlg.FindWindow(ProgressDlg::IdStatusEdit), wxTextCtrl);
}

TEST(ProgressDlg, ControlsOfTheTemplateStayEnglish)
{
    // A translator that would change every text it is asked for.
    Testing::FakeTranslator translator({{1478, "Aufgabenstatus"}, {1085, "Abbrechen"}, {30139, "Fortschritt"}});
    ProgressDlg dlg;
    auto* bar = wxDynamicCast(dlg.FindWindow(ProgressDlg::IdProgressBar), wxGauge);
    auto* edit = StatusEdit(dlg);
    auto* group = wxDynamicCast(dlg.FindWindow(ProgressDlg::IdStatusGroup), wxStaticBox);
    auto* cancel = wxDynamicCast(dlg.FindWindow(ProgressDlg::IdCancel), wxButton);
    ASSERT_TRUE(bar && edit && group && cancel);
    EXPECT_EQ(bar->GetRange(), 100);
    EXPECT_TRUE(edit->IsMultiLine());
    EXPECT_FALSE(edit->IsEditable());
    EXPECT_EQ(group->GetLabel(), "Task Status");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    EXPECT_EQ(dlg.GetBackgroundColour(), wxColour(239, 247, 253));
    EXPECT_EQ(dlg.GetEscapeId(), ProgressDlg::IdCancel);
}

TEST(ProgressDlg, FollowsATaskToItsFinishingReport)
{
    ProgressDlg dlg;
    boost::shared_ptr<ThreeReportTask> task(new ThreeReportTask(dlg, false));
    dlg.Init("Sequencing \xE2\x80\x94 sheet 1", task);
    EXPECT_EQ(dlg.ShowModal(), 0);
    EXPECT_EQ(StatusEdit(dlg)->GetValue(), "one\ntwo\nthree\n");
    EXPECT_EQ(wxDynamicCast(dlg.FindWindow(ProgressDlg::IdProgressBar), wxGauge)->GetValue(), 100);
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Sequencing \xE2\x80\x94 sheet 1"));
    EXPECT_TRUE(task->afterFinish.load()) << "the worker was joined";
    EXPECT_EQ(task->GetProgressData()->IsCanceled(), 0);
    task.reset(); // the caller lets go first; the dialog's share goes with it
}

TEST(ProgressDlg, CancelAndCloseOnlySetTheFlag)
{
    ProgressDlg dlg;
    boost::shared_ptr<ThreeReportTask> task(new ThreeReportTask(dlg, true));
    dlg.Init("Cancel", task);
    bool modalAfterCancel = false;
    int flagAfterCancel = -1;
    dlg.CallAfter([&] {
        dlg.Close(); // the close box: vetoed, cancels
        auto* cancel = wxDynamicCast(dlg.FindWindow(ProgressDlg::IdCancel), wxButton);
        for (int press = 0; press < 2; ++press) {
            wxCommandEvent click(wxEVT_BUTTON, ProgressDlg::IdCancel);
            click.SetEventObject(cancel);
            cancel->ProcessWindowEvent(click);
        }
        modalAfterCancel = dlg.IsModal();
        std::lock_guard<std::recursive_timed_mutex> lock(task->GetProgressData()->GetProgressDataMtx());
        flagAfterCancel = task->GetProgressData()->IsCanceled();
    });
    EXPECT_EQ(dlg.ShowModal(), 0);
    EXPECT_TRUE(modalAfterCancel) << "the dialog stays until the finishing report";
    EXPECT_EQ(flagAfterCancel, 1);
    EXPECT_TRUE(task->sawCancel.load());
    EXPECT_EQ(StatusEdit(dlg)->GetValue(), "one\ntwo\nthree\n");
}

class ThrowingTask : public TaskEx {
public:
    void Run() override
    {
        ReportProgress(20, "reading");
        throw std::runtime_error("the sheet has no material");
    }
};

TEST(ProgressDlg, ATaskThatThrowsStillClosesTheDialog)
{
    TaskExPtr task(new ThrowingTask);
    {
        ProgressDlg dlg;
        dlg.Init("Throws", task);
        EXPECT_EQ(dlg.ShowModal(), 0);
        // The first line, then the worker's closing report repeats it.
        EXPECT_TRUE(StatusEdit(dlg)->GetValue().StartsWith("reading\n"));
    }
    EXPECT_EQ(task->GetErrorText(), "the sheet has no material");
    EXPECT_EQ(task->GetProgressData()->IsFinished(), 1);
}

} // namespace

namespace {

TEST(ProgressDlg, WithoutAWorkerItClosesAtOnce)
{
    {
        ProgressDlg dlg;
        dlg.Init("No task", TaskExPtr());
        EXPECT_EQ(dlg.ShowModal(), -1);
    }
    // A task whose worker still runs cannot be started a second time.
    std::promise<void> go;
    class WaitingTask : public TaskEx {
    public:
        explicit WaitingTask(std::shared_future<void> go) : m_go(std::move(go)) {}
        void Run() override { m_go.wait(); }

    private:
        std::shared_future<void> m_go;
    };
    TaskExPtr task(new WaitingTask(go.get_future().share()));
    ASSERT_EQ(task->Start(), 1);
    {
        ProgressDlg dlg;
        dlg.Init("Busy", task);
        EXPECT_EQ(dlg.ShowModal(), -1);
        go.set_value();
    }
    EXPECT_TRUE(task->Join());
}

} // namespace

namespace {

// Runs until cancelled (or for the bound), reporting now and then.
class UntilCancelTask : public TaskEx {
public:
    explicit UntilCancelTask(std::chrono::milliseconds bound) : m_bound(bound) {}
    void Run() override
    {
        const auto end = std::chrono::steady_clock::now() + m_bound;
        ReportProgress(10, "working");
        while (std::chrono::steady_clock::now() < end && !IsCancelRequested())
            std::this_thread::sleep_for(5ms);
        ReportProgress(100, "done", 1);
    }

private:
    std::chrono::milliseconds m_bound;
};

// With a delay, a task that ends within it never shows the dialog; one that outlasts it shows
// the dialog, whose Cancel ends it.
TEST(ProgressDlg, WithADelayOnlyATaskThatOutlastsItShowsTheDialog)
{
    {
        ProgressDlg dlg;
        bool shown = false;
        dlg.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
            shown = shown || event.IsShown();
            event.Skip();
        });
        dlg.Init("Quick", boost::shared_ptr<UntilCancelTask>(new UntilCancelTask(50ms)));
        dlg.SetShowDelay(2s);
        EXPECT_EQ(dlg.ShowModal(), 0);
        EXPECT_FALSE(shown);
    }
    ProgressDlg dlg;
    bool shown = false;
    dlg.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
        shown = shown || event.IsShown();
        event.Skip();
    });
    auto task = boost::shared_ptr<UntilCancelTask>(new UntilCancelTask(60s));
    dlg.Init("Long", task);
    dlg.SetShowDelay(100ms);
    dlg.CallAfter([&] {
        auto* cancel = wxDynamicCast(dlg.FindWindow(ProgressDlg::IdCancel), wxButton);
        wxCommandEvent click(wxEVT_BUTTON, ProgressDlg::IdCancel);
        click.SetEventObject(cancel);
        cancel->ProcessWindowEvent(click);
    });
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(dlg.ShowModal(), 0);
    EXPECT_TRUE(shown);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 30s) << "the Cancel ended the task";
    EXPECT_EQ(dlg.GetTitle(), "Long");
    EXPECT_TRUE(StatusEdit(dlg)->GetValue().EndsWith("done\n")) << StatusEdit(dlg)->GetValue();
}

} // namespace
