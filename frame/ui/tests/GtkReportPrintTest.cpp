// A built report printed through GTK under Xvfb: its print dialog, answered with its own
// "Print to File" printer, writes a PDF of every page; a direct print to a printer that is
// not there says so. GTK's file backend is the only one loaded (no print server here).
#include "uilib/ui/tests/UiTestSupport.h"

#include "drawwrapper/tests/support/CairoPixels.h"
#include "frame/ui/ReportPrintWnd.h"
#include "frame/ui/tests/GtkFilePrinter.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reportprinter/tests/support/ReportPdfCheck.h"
#include "reportprinter/ui/PreviewFactory.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ProcessSpawner.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Notes whether the main window took commands while each page was drawn.
class WatchedReportWnd : public ReportPrintWnd {
public:
    using ReportPrintWnd::ReportPrintWnd;
    void Print(PrintDevice& device, PrintInfo& info) override
    {
        mainEnabled.push_back(wxTheApp->GetTopWindow()->IsEnabled());
        ReportPrintWnd::Print(device, info);
    }
    std::vector<bool> mainEnabled;
};

class GtkReportPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseGtkFileBackendOnly());
        m_main = new wxFrame(nullptr, wxID_ANY, "Main");
        m_main->Show();
        wxTheApp->SetTopWindow(m_main);
    }
    void TearDown() override
    {
        m_main->Destroy();
        Settle(50);
    }

    WatchedReportWnd m_wnd{MakeThreePageReport(), "Sheet report"};
    wxFrame* m_main = nullptr;
};

TEST_F(GtkReportPrint, FilePrinterOfTheDialogWritesEveryPage)
{
    TempDir dir;
    const std::filesystem::path pdf = dir / "report.pdf";
    auto factory = std::make_shared<PreviewFactory>();
    PrintIntoFile(factory->GetPrintData(), pdf);
    m_wnd.SetPreviewFactory(factory);

    PrintDialogAnswerer answerer;
    answerer.Start(100);
    m_wnd.PrintData();
    answerer.Stop();
    EXPECT_EQ(answerer.answered, 1);
    ASSERT_TRUE(YieldUntil([&] { return std::filesystem::exists(pdf); }, 10000));
    EXPECT_EQ(m_wnd.mainEnabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(m_main->IsEnabled());

    const std::filesystem::path info = dir / "info.txt";
    ASSERT_EQ(ProcessSpawner::Run({"sh", "-c", "pdfinfo \"$0\" > \"$1\"", pdf.string(), info.string()},
                                  std::chrono::seconds(60)),
              0);
    EXPECT_NE(ReadFile(info).find("Pages:           3"), std::string::npos) << ReadFile(info);
    // The printer's resolution sets the text of 120 tenths at 12 points, as the PDF device does.
    const ReportPdfCheck printed(pdf);
    const std::vector<PdfWord> words = printed.WordsIn(1, 0, 0, 320, 80);
    ASSERT_EQ(words.size(), 3u);
    for (const PdfWord& word : words)
        EXPECT_NEAR(ReportPdfCheck::PointSize(word, "DejaVu Sans"), 12.0, 0.5) << word.text;
    // The box lands where its inches put it on the paper (500..700 x 100..200 at 96 per inch).
    const std::string prefix = (dir / "page").string();
    ASSERT_EQ(ProcessSpawner::Run({"pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", pdf.string(), prefix},
                                  std::chrono::seconds(60)),
              0);
    const CairoPixels page1 = CairoPixels::ReadPng(prefix + "-1.png");
    EXPECT_EQ(page1.At(625, 156), kBoxFill);
    EXPECT_EQ(page1.At(523, 156), kBoxFill);
    EXPECT_EQ(page1.At(727, 156), kBoxFill);
    EXPECT_NE(page1.At(518, 156), kBoxFill);
    EXPECT_NE(page1.At(732, 156), kBoxFill);
}

TEST_F(GtkReportPrint, DirectPrintToAMissingPrinterFails)
{
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(m_wnd.PrintDataTo("No Such Printer"));
    EXPECT_EQ(answers.AnsweredTexts(), (std::vector<std::string>{"FAILED_TO_START_PRINT"}));
}

} // namespace
} // namespace Quorvant
