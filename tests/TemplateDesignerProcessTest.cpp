// The template designer as a real process on a temporary installation: it opens its frame with
// the ribbon, leaves the report library's bytes alone while no page is saved, and ends with
// exit code 0 when its window closes.
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Quorvant {
namespace {

using namespace std::chrono_literals;

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TemplateDesignerProgram, OpensItsFrameKeepsTheReportLibraryAndEndsWithCodeZero)
{
    Testing::TempInstallation inst;
    const Testing::InstalledProgram program("QvTemplateDesignApp", inst.Root());
    const std::filesystem::path library = inst.DataDir() / "CamLib" / "ReportLib.db";
    ASSERT_TRUE(std::filesystem::exists(library));
    const std::string before = Bytes(library);
    EXPECT_EQ(program.Run({"QV_AUTOCLOSE_MS=500"}, 60s), 0);
    EXPECT_EQ(Bytes(library), before);
}

} // namespace
} // namespace Quorvant
