// The main program as real processes on a temporary installation, each test with a runtime
// folder of its own (the programs' sockets and start-up lock) and a home of its own: a second
// start hands over to the running one and leaves the data alone, two starts at once leave one
// running, the backup program starts on Yes only and finds no database open, and a failed
// start ends cleanly.
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"
#include "testsupport/ProgramProcessFixture.h"

#include <fstream>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::InstalledProgram;

class MainProgram : public Testing::ProgramProcessFixture {
protected:
    MainProgram() : ProgramProcessFixture("QvApp") {}
};

TEST_F(MainProgram, ASecondStartShowsTheRunningOneAndEndsWithoutTouchingTheData)
{
    const pid_t first = Start("first.trace");
    ASSERT_TRUE(WaitUntilListening(first));
    const std::string mainDb = Bytes(m_install.DataDir() / "Main.db");
    const std::string stamp = Bytes(m_install.Root() / "Journal" / "DbBkDate.log");

    EXPECT_EQ(InstalledProgram::RunFile(m_program.Path(), Environment("second.trace"), Bound), 0);
    EXPECT_EQ(WaitForTrace("first.trace"), "10900 0\n");
    EXPECT_TRUE(Bytes(m_install.DataDir() / "Main.db") == mainDb) << "the second start opens no database";
    EXPECT_TRUE(Bytes(m_install.Root() / "Journal" / "DbBkDate.log") == stamp) << "and asks no reminder";
    Kill(first);
}

TEST_F(MainProgram, TwoStartsAtOnceLeaveOneRunningThatTheOtherHandedOverTo)
{
    ExpectTwoStartsAtOnceToLeaveOneRunning();
}

TEST_F(MainProgram, TheBackupProgramStartsOnYesOnlyOnceNoDatabaseIsOpen)
{
    const fs::path optionFile = m_install.Root() / "Option" / "UserOption.xml";
    const QVOptionInfoPtr options = QVOptionLoader::LoadQVOption(optionFile, 1);
    options->GetProductParam()->SetBackupInterval(0);
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(options, optionFile));
    const fs::path stub = m_install.Root() / "QvDataBackuperApp";
    const fs::path seen = m_runtime.Path() / "seen.txt";
    std::ofstream(stub) << "#!/bin/sh\nls -l /proc/$PPID/fd > \"" << seen.string() << "\" 2>&1\necho started >> \""
                        << seen.string() << "\"\n";
    fs::permissions(stub, fs::perms::owner_all);

    for (const char* answer : {"7", "6"}) {
        EXPECT_EQ(InstalledProgram::RunFile(m_program.Path(),
                                            Environment("trace", {"QV_AUTOCLOSE_MS=500",
                                                                  std::string("QV_BOX_ANSWERS=") + answer}),
                                            Bound),
                  0)
            << answer;
        if (std::string(answer) == "7") {
            EXPECT_FALSE(fs::exists(seen)) << "No starts nothing";
            continue;
        }
        const std::string fds = Bytes(seen);
        EXPECT_NE(fds.find("started"), std::string::npos) << fds;
        EXPECT_EQ(fds.find((m_install.DataDir()).string()), std::string::npos) << fds;
        EXPECT_EQ(fds.find(".db"), std::string::npos) << fds;
    }
}

TEST_F(MainProgram, AWrongDatabaseKeyEndsTheStartCleanlyAndWritesNothing)
{
    std::ofstream(m_install.Root() / "Option" / "Database.key") << "not the key";
    const std::string mainDb = Bytes(m_install.DataDir() / "Main.db");
    const std::string stamp = Bytes(m_install.Root() / "Journal" / "DbBkDate.log");
    // The start that could not open the databases says so on standard error too, and its
    // code is not 0.
    const fs::path errors = m_runtime.Path() / "stderr.txt";
    EXPECT_EQ(InstalledProgram::RunFile(m_program.Path(), Environment("trace", {"QV_BOX_ANSWERS=1"}), Bound, errors), 1);
    EXPECT_NE(Bytes(errors).find("QvApp cannot start: "), std::string::npos) << Bytes(errors);
    EXPECT_TRUE(Bytes(m_install.DataDir() / "Main.db") == mainDb);
    EXPECT_TRUE(Bytes(m_install.Root() / "Journal" / "DbBkDate.log") == stamp);
}

} // namespace
} // namespace Quorvant
