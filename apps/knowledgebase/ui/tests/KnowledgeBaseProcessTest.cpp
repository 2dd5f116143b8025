// The knowledge-base program as real processes on a temporary installation: a second start
// hands over to the running one and writes nothing to the databases it opened, and two starts
// at once leave one running.
#include "testsupport/ProgramProcessFixture.h"

#include <map>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

class KnowledgeBaseProgram : public Testing::ProgramProcessFixture {
protected:
    KnowledgeBaseProgram() : ProgramProcessFixture("QvKnowledgeBaseApp") {}

    std::map<std::string, std::string> Databases() const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_install.DataDir()))
            if (entry.path().extension() == ".db")
                files[entry.path().string()] = Bytes(entry.path());
        return files;
    }
};

TEST_F(KnowledgeBaseProgram, ASecondStartShowsTheRunningOneAndWritesNothing)
{
    const pid_t first = Start("first.trace");
    ASSERT_TRUE(WaitUntilListening(first));
    const auto before = Databases();
    ASSERT_GE(before.size(), 5u);

    EXPECT_EQ(Run("second.trace"), 0);
    EXPECT_EQ(WaitForTrace("first.trace"), "10900 0\n");
    EXPECT_EQ(Trace("second.trace"), "");
    EXPECT_TRUE(Databases() == before) << "the handed-over start wrote to a database";
    Kill(first);
}

TEST_F(KnowledgeBaseProgram, TwoStartsAtOnceLeaveOneRunningThatTheOtherHandedOverTo)
{
    ExpectTwoStartsAtOnceToLeaveOneRunning();
}

} // namespace
} // namespace Quorvant
