// A built report previewed through its print window under Xvfb: the preview stands in for
// the hidden main window, its close box and its Print button end it once, a second preview
// reuses the factory, and a preview that cannot start gives the main window back.
#include "uilib/ui/tests/UiTestSupport.h"

#include "frame/ui/ReportPrintWnd.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reportprinter/ui/PreviewFactory.h"
#include "reportprinter/ui/PreviewViewEx.h"
#include "reportprinter/ui/PrintPreviewFrame.h"
#include "reportprinter/ui/WorkingView.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/TextById.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace Quorvant {
namespace {

using namespace Testing;

class CountingReportWnd : public ReportPrintWnd {
public:
    using ReportPrintWnd::ReportPrintWnd;
    void EndPreview() override { ++endPreviews; }
    void PrintData() override { ++printRuns; }
    void Print(PrintDevice& device, PrintInfo& info) override
    {
        printedPages.push_back(info.currentPage);
        ReportPrintWnd::Print(device, info);
    }

    int endPreviews = 0;
    int printRuns = 0;
    std::vector<int> printedPages;
};

// A factory whose previews never start.
class FailingFactory : public PreviewFactory {
protected:
    wxPrintPreviewBase* CreatePreview(WorkingView*) override { return nullptr; }
};

class ReportPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = new wxFrame(nullptr, wxID_ANY, "Main");
        m_main->Show();
        wxTheApp->SetTopWindow(m_main);
    }
    void TearDown() override
    {
        if (auto* frame = dynamic_cast<PrintPreviewFrame*>(wxTheApp->GetTopWindow()))
            frame->Destroy();
        m_main->Destroy();
        Settle(50);
    }

    // The preview now shown; counts its destruction.
    PrintPreviewFrame* OpenPreview()
    {
        m_wnd.PreviewData();
        auto* frame = dynamic_cast<PrintPreviewFrame*>(wxTheApp->GetTopWindow());
        if (frame)
            frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
                if (event.GetEventObject() == frame)
                    ++m_destroyed;
                event.Skip();
            });
        return frame;
    }

    CountingReportWnd m_wnd{MakeThreePageReport(), "Sheet report"};
    wxFrame* m_main = nullptr;
    int m_destroyed = 0;
};

// The preview's title is the print preview command's name in the language in force.
TEST_F(ReportPreview, TheTitleSpeaksTheLanguageInForce)
{
    TextById::SetProvider([](int id) -> std::string {
        return id == 57609 ? "Gedruckte Seiten auf dem Bildschirm anzeigen\nSeitenansicht" : std::string();
    });
    PrintPreviewFrame* frame = OpenPreview();
    TextById::SetProvider({});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Seitenansicht");
    frame->Close();
    EXPECT_TRUE(YieldUntil([this] { return m_destroyed > 0; }));
    Settle(50);
}

TEST_F(ReportPreview, CloseBoxEndsThePreviewOnce)
{
    PrintPreviewFrame* frame = OpenPreview();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(m_main->IsShown());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    ASSERT_NE(frame->GetWorkingView(), nullptr);
    EXPECT_EQ(frame->GetWorkingView()->GetMainWindow(), m_main);
    // The first page is drawn into the preview.
    EXPECT_TRUE(YieldUntil([this] { return !m_wnd.printedPages.empty(); }));
    EXPECT_EQ(m_wnd.printedPages.front(), 1);

    frame->Close();
    EXPECT_TRUE(YieldUntil([this] { return m_destroyed > 0; }));
    Settle(50);
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(m_wnd.endPreviews, 1);
    EXPECT_TRUE(m_main->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), m_main);
}

TEST_F(ReportPreview, PrintButtonPrintsAndClosesThePreview)
{
    PrintPreviewFrame* frame = OpenPreview();
    ASSERT_NE(frame, nullptr);
    auto* bar = dynamic_cast<PreviewViewEx*>(frame->GetControlBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPrintWnd(), &m_wnd);
    wxCommandEvent press(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
    press.SetEventObject(bar);
    bar->ProcessWindowEvent(press);
    EXPECT_EQ(m_wnd.printRuns, 1);
    EXPECT_TRUE(YieldUntil([this] { return m_destroyed > 0; }));
    EXPECT_EQ(m_wnd.endPreviews, 1);
    EXPECT_TRUE(m_main->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), m_main);
}

TEST_F(ReportPreview, SecondPreviewReusesTheFactory)
{
    PrintPreviewFrame* first = OpenPreview();
    ASSERT_NE(first, nullptr);
    const std::shared_ptr<PreviewFactory> factory = m_wnd.GetPreviewFactory();
    ASSERT_TRUE(factory);
    first->Close();
    ASSERT_TRUE(YieldUntil([this] { return m_destroyed == 1; }));

    // The first frame is gone, so the new one may get its address: it is told apart by being
    // shown while the first was destroyed.
    PrintPreviewFrame* second = OpenPreview();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(m_wnd.GetPreviewFactory(), factory);
    EXPECT_EQ(factory->GetFrameCount(), 2);
    second->Close();
    EXPECT_TRUE(YieldUntil([this] { return m_destroyed == 2; }));
    EXPECT_EQ(m_wnd.endPreviews, 2);
}

TEST_F(ReportPreview, PreviewThatCannotStartGivesTheMainWindowBack)
{
    m_wnd.SetPreviewFactory(std::make_shared<FailingFactory>());
    ScopedMessageBoxAnswers answers({IDOK});
    m_wnd.PreviewData();
    EXPECT_EQ(answers.AnsweredTexts(), (std::vector<std::string>{"COMMAND_FAILURE"}));
    EXPECT_TRUE(m_main->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), m_main);
    EXPECT_EQ(m_wnd.endPreviews, 0);
}

} // namespace
} // namespace Quorvant

namespace Quorvant {
namespace {

// A preview of a 600 dpi printer on a page of screen size: the page is laid out in printer
// pixels and scaled onto the smaller page, so the box lands where its inches say.
TEST(ReportPreviewPage, PrinterPixelsAreScaledOntoThePreviewPage)
{
    ReportPrintWnd wnd(Testing::MakeThreePageReport(), "Sheet report");
    WorkingView view(&wnd, "Sheet report");
    wxBitmap bitmap(794, 1123, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    view.SetDC(&dc);
    view.SetPPIPrinter(600, 600);
    view.SetPageSizePixels(794 * 600 / 96, 1123 * 600 / 96);
    view.SetPaperRectPixels(wxRect(0, 0, 794 * 600 / 96, 1123 * 600 / 96));
    view.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    view.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 3);
    EXPECT_TRUE(view.HasPage(3));
    EXPECT_FALSE(view.HasPage(4));
    ASSERT_TRUE(view.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    const auto fill = [&](int x, int y) {
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == Testing::kBoxFill;
    };
    // The box covers 500..700 x 100..200 of the 96-per-inch page.
    EXPECT_TRUE(fill(600, 150));
    EXPECT_TRUE(fill(502, 102));
    EXPECT_TRUE(fill(698, 198));
    EXPECT_FALSE(fill(497, 150));
    EXPECT_FALSE(fill(703, 150));
    EXPECT_FALSE(fill(600, 97));
    EXPECT_FALSE(fill(600, 203));
}

} // namespace
} // namespace Quorvant
