// The backup program as a real process on a temporary installation: its dialog opens and
// closes with exit code 0, and it opens no database (no file of Data changes).
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::map<std::string, fs::file_time_type> TimesOf(const fs::path& root)
{
    std::map<std::string, fs::file_time_type> times;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        times[fs::relative(entry.path(), root).string()] = entry.last_write_time();
    return times;
}

TEST(DataBackuperProgram, ShowsItsDialogAndEndsWithCodeZeroWithoutOpeningADatabase)
{
    Testing::TempInstallation inst;
    const Testing::InstalledProgram program("QvDataBackuperApp", inst.Root());
    const auto before = TimesOf(inst.DataDir());
    EXPECT_EQ(program.Run({"QV_AUTOCLOSE_MS=300"}, 60s), 0);
    EXPECT_EQ(TimesOf(inst.DataDir()), before) << "no file of Data is opened for writing, none is added";
}

} // namespace
} // namespace Quorvant
