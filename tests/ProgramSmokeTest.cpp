// Every program starts on a copy of the default installation, shows its main window and ends
// with exit code 0 (a question at its exit, such as the main program's backup reminder, is
// answered No). The copy keeps the build's own installation as it was laid out: a program that
// opens its databases writes to them, and other tests copy that installation.
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class ProgramSmoke : public testing::TestWithParam<const char*> {};

TEST_P(ProgramSmoke, StartsAndEndsCleanly)
{
    const Quorvant::Testing::TempInstallation installation;
    const Quorvant::Testing::InstalledProgram program(GetParam(), installation.Root());
    EXPECT_EQ(program.Run({"QV_AUTOCLOSE_MS=300", "QV_BOX_ANSWERS=7"}, 60s), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSmoke,
    testing::Values("QvApp", "QvKnowledgeBaseApp", "QvTemplateDesignApp", "QvDataBackuperApp"));

} // namespace
