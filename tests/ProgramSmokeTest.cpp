// Every program starts, shows its main window and ends with exit code 0 (a question at its
// exit, such as the main program's backup reminder, is answered No).
#include "testsupport/InstalledProgram.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class ProgramSmoke : public testing::TestWithParam<const char*> {};

TEST_P(ProgramSmoke, StartsAndEndsCleanly)
{
    EXPECT_EQ(Quorvant::Testing::InstalledProgram::RunFile(Quorvant::Testing::BinDir() / GetParam(),
                                                           {"QV_AUTOCLOSE_MS=300", "QV_BOX_ANSWERS=7"}, 60s),
              0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSmoke,
    testing::Values("QvApp", "QvKnowledgeBaseApp", "QvTemplateDesignApp", "QvDataBackuperApp"));

} // namespace
