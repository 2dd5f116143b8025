// A three-page report printed into a PDF file and read back with poppler's tools: the page
// count, the fill of the box, the table's row lines where the inch rectangles put them, and
// the text at its size.
#include "RptTestSupport.h"
#include "ReportWnd.h"

#include "drawwrapper/tests/support/CairoPixels.h"
#include "reportprinter/print/DirectPrintSetup.h"
#include "reportprinter/print/PdfPrintDevice.h"
#include "reportprinter/print/PrintProcedure.h"
#include "reportprinter/print/ReportPrintSteps.h"
#include "reportprinter/tests/support/ReportPdfCheck.h"
#include "testsupport/TempDir.h"
#include "utility/ProcessSpawner.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The 100-dpi pixel row of a line drawn at template y (1 template pixel wide) on the 600-dpi
// PDF page.
int RowAt100Dpi(int templateY)
{
    const int at600 = UnitHelper::InchesToPixels(UnitHelper::PixelsToInches(templateY), 600);
    return (at600 + 3) / 6;
}

} // namespace

TEST(PdfPrint, ThreePageReportReadsBackWithPoppler)
{
    TempDir dir;
    const std::filesystem::path pdf = dir / "report.pdf";
    PdfPrintDevice device(pdf.string());
    DirectPrintSetup setup(device);
    ReportWnd wnd(MakeThreePageReport());
    ASSERT_TRUE(PrintProcedure().Run(wnd, setup));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf.string() + ".part"));

    const std::filesystem::path info = dir / "info.txt", text = dir / "text.txt";
    ASSERT_EQ(ProcessSpawner::Run({"sh", "-c", "pdfinfo \"$0\" > \"$1\"", pdf.string(), info.string()},
                                  std::chrono::seconds(60)),
              0)
        << "pdfinfo (poppler-utils) reads the file";
    EXPECT_NE(ReadFile(info).find("Pages:           3"), std::string::npos) << ReadFile(info);
    EXPECT_NE(ReadFile(info).find("Sheet report"), std::string::npos);
    // The paper of the template page: 794 x 1123 pixels at 96 per inch.
    EXPECT_NE(ReadFile(info).find("595.5 x 842.25 pts"), std::string::npos) << ReadFile(info);

    ASSERT_EQ(ProcessSpawner::Run({"pdftotext", "-f", "1", "-l", "1", pdf.string(), text.string()},
                                  std::chrono::seconds(60)),
              0);
    EXPECT_NE(ReadFile(text).find("O'Neil & Co"), std::string::npos) << ReadFile(text);
    // Its size of 120 tenths sets it at 12 points.
    const ReportPdfCheck printed(pdf);
    const std::vector<PdfWord> words = printed.WordsIn(1, 0, 0, 320, 80);
    ASSERT_EQ(words.size(), 3u);
    for (const PdfWord& word : words)
        EXPECT_NEAR(ReportPdfCheck::PointSize(word, "DejaVu Sans"), 12.0, 0.5) << word.text;

    const std::string prefix = (dir / "page").string();
    ASSERT_EQ(ProcessSpawner::Run({"pdftoppm", "-r", "100", "-png", pdf.string(), prefix}, std::chrono::seconds(60)), 0);
    const CairoPixels page1 = CairoPixels::ReadPng(prefix + "-1.png");
    const CairoPixels page2 = CairoPixels::ReadPng(prefix + "-2.png");
    ASSERT_GT(page1.Width(), 0);
    ASSERT_GT(page2.Width(), 0);
    // The box of 500..700 x 100..200 template pixels, at 100 dpi.
    EXPECT_EQ(page1.At(625, 156), kBoxFill);
    // Page 2: the part starts at the top margin (40); lines at its top, below the header and
    // below every row, seen in the second column, right of its texts.
    const int x = 240 * 100 / 96;
    for (int y : {40, 70, 90, 110, 1030, 1050}) {
        EXPECT_TRUE(page2.InkNear(RGB(255, 255, 255), x, RowAt100Dpi(y))) << y;
        EXPECT_FALSE(page2.InkNear(RGB(255, 255, 255), x, RowAt100Dpi(y + 10))) << y + 10;
    }
    // The 50 rows end at 40 + 30 + 1000: the frame's bottom, and nothing below it.
    EXPECT_TRUE(page2.InkNear(RGB(255, 255, 255), x, RowAt100Dpi(1070) - 1));
    EXPECT_EQ(page2.Ink(RGB(255, 255, 255), 0, RowAt100Dpi(1070) + 2, page2.Width(), page2.Height()), 0);
}

TEST(PdfPrint, AJobThatFailsLeavesNoFile)
{
    TempDir dir;
    // A folder that does not exist: the job does not start.
    PdfPrintDevice missing((dir / "none" / "report.pdf").string());
    EXPECT_FALSE(missing.StartDoc("t", ""));

    const std::filesystem::path pdf = dir / "aborted.pdf";
    PdfPrintDevice device(pdf.string());
    ASSERT_TRUE(device.StartDoc("t", ""));
    ASSERT_TRUE(device.StartPage());
    ASSERT_TRUE(device.EndPage());
    device.AbortDoc();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
