// The print run against a spy window, a spy device and a dialog that answers as told: page
// order, clamping, the job title, and what happens when the job, a page or the dialog fails.
#include "reportprinter/print/PrintProcedure.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

// One log shared by the window and the device, so the order of calls between the two can be
// checked.
struct Log {
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class SpyDevice : public PrintDevice {
public:
    explicit SpyDevice(Log& log) : m_log(log) {}
    bool StartDoc(const std::string& title, const std::string& output) override
    {
        m_log.Add("StartDoc " + title + "|" + output);
        return !failStartDoc;
    }
    bool StartPage() override
    {
        m_log.Add("StartPage");
        // Counts the pages started over the device's whole life, not page numbers. The count is at
        // least 1 when compared, so a failPage of 0 makes no page fail.
        return ++pages != failPage;
    }
    bool EndPage() override
    {
        m_log.Add("EndPage");
        return true;
    }
    bool EndDoc() override
    {
        m_log.Add("EndDoc");
        return true;
    }
    void AbortDoc() override { m_log.Add("AbortDoc"); }
    void SetPaperSize(double, double) override {}
    int GetDpiY() const override { return 300; }
    QvPoint GetPrintableOffset() const override { return {}; }
    // SpyWnd::Print expects this same size in drawRect, which shows that Run copied the area
    // before the page was drawn.
    QvSize GetPrintableArea() const override { return QvSize{2480, 3508}; }
    cairo_t* GetContext() const override { return nullptr; }

    bool failStartDoc = false;
    int failPage = 0;
    int pages = 0;

private:
    Log& m_log;
};

class SpyWnd : public IPrintWnd {
public:
    explicit SpyWnd(Log& log) : m_log(log) {}
    void PreparePrinting(PrintInfo& info) override
    {
        m_log.Add("PreparePrinting");
        info.SetMinPage(minPage);
        info.SetMaxPage(maxPage);
    }
    void BeginPrinting(PrintDevice&, PrintInfo&) override { m_log.Add("BeginPrinting"); }
    // Run calls this twice for a printed page, before and after StartPage. It adds nothing to the
    // log, which keeps the logged sequence short. A stopAt of 0 stops nothing here, as the tests'
    // pages start at 1.
    void PrepareDC(PrintDevice&, PrintInfo& info) override
    {
        if (info.currentPage == stopAt)
            info.continuePrinting = false;
    }
    void Print(PrintDevice&, PrintInfo& info) override
    {
        m_log.Add("Print " + std::to_string(info.currentPage));
        EXPECT_EQ(info.drawRect, (QvRect{0, 0, 2480, 3508}));
    }
    void EndPrinting(PrintDevice&, PrintInfo&) override { m_log.Add("EndPrinting"); }
    void PreviewData() override {}
    void PrintData() override {}
    std::string GetPrintTitle() override { return title; }
    void EndPreview() override {}

    int minPage = 1;
    int maxPage = 9;
    int stopAt = 0;
    std::string title = "Report";

private:
    Log& m_log;
};

class AnsweringSetup : public PrintSetup {
public:
    AnsweringSetup(PrintDevice* device, int from, int to) : m_device(device), m_from(from), m_to(to) {}
    bool Choose(PrintInfo& info) override
    {
        // The range is written as given, even outside the minimum and maximum, so that the
        // clamping is left to Run.
        info.fromPage = m_from;
        info.toPage = m_to;
        return !cancel;
    }
    PrintDevice* GetDevice() override { return m_device; }
    std::string GetOutputFile() const override { return output; }

    bool cancel = false;
    std::string output;

private:
    PrintDevice* m_device;
    int m_from;
    int m_to;
};

// The page numbers in the order they were drawn, as text: "Print 5" gives "5", since the prefix is
// six characters long.
std::vector<std::string> Printed(const Log& log)
{
    std::vector<std::string> printed;
    for (const std::string& call : log.calls)
        if (call.rfind("Print ", 0) == 0)
            printed.push_back(call.substr(6));
    return printed;
}

// The order of the members matters: the sink exists before it is scoped, and the log before the
// spies that keep a reference to it. The enabled list records each call of the main window
// callback.
struct PrintFixture : ::testing::Test {
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped{sink};
    Log log;
    SpyDevice device{log};
    SpyWnd wnd{log};
    std::vector<bool> enabled;
    PrintProcedure procedure{[this](bool enable) { enabled.push_back(enable); }};

    void SetUp() override { sink->SetEchoToStderr(false); }
};

} // namespace

TEST_F(PrintFixture, PagesRunFromTheClampedFromPageTowardsTheToPage)
{
    struct Case {
        int from, to, min, max;
        std::vector<std::string> printed;
    };
    // Each case is from, to, min, max and the pages expected. In the third, 0 is raised to the
    // minimum 2; in the fourth, 20 is lowered to 9. The first runs backwards, as 5 is larger than
    // 2, and the last prints its single page once.
    const Case cases[] = {
        {5, 2, 1, 9, {"5", "4", "3", "2"}},
        {2, 4, 1, 9, {"2", "3", "4"}},
        {0, 3, 2, 9, {"2", "3"}},
        {8, 20, 1, 9, {"8", "9"}},
        {3, 3, 1, 9, {"3"}},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        wnd.minPage = c.min;
        wnd.maxPage = c.max;
        AnsweringSetup setup(&device, c.from, c.to);
        EXPECT_TRUE(procedure.Run(wnd, setup));
        EXPECT_EQ(Printed(log), c.printed) << c.from << " to " << c.to;
        EXPECT_EQ(log.Count("StartPage"), static_cast<int>(c.printed.size()));
        // The window is told of the end after the device has finished the job.
        EXPECT_EQ(log.calls.back(), "EndPrinting");
    }
    EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(PrintFixture, JobTitleIsCutTo31Characters)
{
    wnd.title = std::string(40, 'T');
    AnsweringSetup setup(&device, 1, 1);
    setup.output = "/tmp/out.pdf";
    procedure.Run(wnd, setup);
    // Entry 2 is StartDoc, after PreparePrinting and BeginPrinting.
    EXPECT_EQ(log.calls.at(2), "StartDoc " + std::string(31, 'T') + "|/tmp/out.pdf");
    // Characters, not bytes: 40 two-byte letters keep 31 letters.
    std::string umlauts;
    for (int i = 0; i < 40; ++i)
        umlauts += "\xC3\xA4";
    // 31 letters of two bytes each make 62 bytes.
    EXPECT_EQ(PrintProcedure::JobTitle(umlauts), umlauts.substr(0, 62));
    // A title of exactly 31 characters is at the limit and stays whole.
    EXPECT_EQ(PrintProcedure::JobTitle(std::string(31, 'x')), std::string(31, 'x'));
}

// A refused StartDoc comes after BeginPrinting and Enable(false), so both must be undone: the
// window is enabled again and EndPrinting is called, though no page was started.
TEST_F(PrintFixture, JobThatDoesNotStartIsReportedAndTheWindowEnabled)
{
    device.failStartDoc = true;
    AnsweringSetup setup(&device, 1, 3);
    EXPECT_FALSE(procedure.Run(wnd, setup));
    ASSERT_EQ(sink->Messages().size(), 1u);
    const MessageRequest shown = sink->Messages().front();
    EXPECT_EQ(shown.text, "FAILED_TO_START_PRINT");
    EXPECT_EQ(shown.caption, "Quorvant");
    EXPECT_EQ(shown.icon, MessageIcon::Warning);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(log.Count("EndPrinting"), 1);
    EXPECT_EQ(log.Count("StartPage"), 0);

    // No device at all (a named printer that is not there): the same message, nothing begun.
    log.calls.clear();
    AnsweringSetup noDevice(nullptr, 1, 3);
    EXPECT_FALSE(procedure.Run(wnd, noDevice));
    // The sink still holds the message of the first run, so one more makes two.
    EXPECT_EQ(sink->Messages().size(), 2u);
    EXPECT_EQ(log.Count("BeginPrinting"), 0);
}

TEST_F(PrintFixture, FailingPageAbortsSilentlyAndCancelDoesNothing)
{
    // The second StartPage fails, so page 1 is the only one drawn. The job is then aborted without
    // EndDoc, and no message is posted, because ShowFailure is kept for jobs that do not start.
    device.failPage = 2;
    AnsweringSetup setup(&device, 1, 5);
    EXPECT_FALSE(procedure.Run(wnd, setup));
    EXPECT_EQ(Printed(log), (std::vector<std::string>{"1"}));
    EXPECT_EQ(log.Count("AbortDoc"), 1);
    EXPECT_EQ(log.Count("EndDoc"), 0);
    EXPECT_EQ(log.Count("EndPrinting"), 1);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(sink->Messages().empty());

    log.calls.clear();
    enabled.clear();
    AnsweringSetup cancelled(&device, 1, 5);
    cancelled.cancel = true;
    EXPECT_FALSE(procedure.Run(wnd, cancelled));
    // A cancelled dialog returns before BeginPrinting, so the window is neither disabled nor told
    // of an end.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"PreparePrinting"}));
    EXPECT_TRUE(enabled.empty());
    EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(PrintFixture, WindowMayStopTheRunBeforeAPage)
{
    // The flag is cleared in the first PrepareDC of page 3, before its StartPage. Pages 1 and 2
    // are kept, and the run counts as a success that ends with EndDoc.
    wnd.stopAt = 3;
    AnsweringSetup setup(&device, 1, 5);
    EXPECT_TRUE(procedure.Run(wnd, setup));
    EXPECT_EQ(Printed(log), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(log.Count("EndDoc"), 1);
}
