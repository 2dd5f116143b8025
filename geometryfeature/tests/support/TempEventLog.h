#pragma once
// Test-only: a private installation whose Journal/Event.log takes what the code under test
// logs, with the entries of one task name read back parsed and as raw lines.
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "testsupport/TempInstallation.h"

#include <fstream>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class TempEventLog {
public:
    TempEventLog() { QvFolderHelper::SetProductPath(m_install.Root()); }
    ~TempEventLog() { QvFolderHelper::SetProductPath({}); }
    TempEventLog(const TempEventLog&) = delete;
    TempEventLog& operator=(const TempEventLog&) = delete;

    std::vector<LogMessagePtr> Entries(std::string const& task) const
    {
        std::vector<LogMessagePtr> out;
        LogMessageListPtr const all = LogMgr::ReadAllLogMsg();
        for (LogMessagePtr const& m : *all) {
            if (m->GetTaskName() == task)
                out.push_back(m);
        }
        return out;
    }

    // The file's lines as they are, line ends dropped.
    std::vector<std::string> RawLines() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_install.Root() / "Journal" / "Event.log", std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    TempInstallation m_install;
    FakeTranslator m_translator;
};

} // namespace Quorvant::Testing
