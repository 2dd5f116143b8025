#pragma once
// The sample dialect's NC checker (machinelib/driver/sample/check_nc.py) for the C++ tests: the
// checker's path of a cut-node list, and a run of the checker on NC rows against that path in
// the system's python3. Header only, so that the tests of every deliverable that makes NC
// code can use it (their target defines QV_SYSTEM_PYTHON3).
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"

#include <boost/pointer_cast.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Quorvant::Testing {

// One line per move, pierce and un-pierce of the path, as the checker reads it.
inline std::string NCCheckPathOf(const CutNodeList& nodes)
{
    std::string text;
    char line[96];
    auto move = [&](const char* kind, const Point2D& end) {
        std::snprintf(line, sizeof line, "%s %.6f %.6f\n", kind, end.X(), end.Y());
        text += line;
    };
    auto kindOf = [](int shutDown, int cutLead) { return shutDown ? "off" : cutLead ? "lead" : "cut"; };
    for (const ICutNodePtr& node : nodes) {
        if (!node)
            continue;
        switch (node->GetCutNodeType()) {
        case CUTNODE_TRACE_LINE: {
            auto t = boost::dynamic_pointer_cast<TraceLineNode>(node);
            if (t->GetLine())
                move("rapid", t->GetLine()->GetEndPoint());
            break;
        }
        case CUTNODE_CUT_LINE: {
            auto l = boost::dynamic_pointer_cast<CutLineNode>(node);
            if (l->GetLine())
                move(kindOf(l->IsShutDown(), l->IsCutLead()), l->GetLine()->GetEndPoint());
            break;
        }
        case CUTNODE_CUT_ARC: {
            auto a = boost::dynamic_pointer_cast<CutArcNode>(node);
            if (a->GetArc())
                move(kindOf(a->IsShutDown(), a->IsCutLead()), a->GetArc()->GetEndPoint());
            break;
        }
        case CUTNODE_DO_PIERCE:
            text += "pierce " + std::to_string(static_cast<int>(boost::dynamic_pointer_cast<DoPierceNode>(node)->GetCutSide())) +
                    "\n";
            break;
        case CUTNODE_UN_PIERCE: text += "unpierce\n"; break;
        default: break;
        }
    }
    return text;
}

struct NCCheckResult {
    int status = -1; // the checker's exit status: 0 passed, 1 faults, 2 unreadable input
    std::string output;
};

// Runs the checker on the rows (and the path, when given); a checker that does not end within
// a minute is killed and reported with status -1.
inline NCCheckResult RunNCChecker(const std::vector<std::string>& rows, const std::string* path = nullptr)
{
    NCCheckResult result;
    TempDir dir;
    {
        std::ofstream program(dir / "program.nc", std::ios::binary);
        for (const std::string& row : rows)
            program << row << "\r\n";
    }
    const std::string script = (SourceDir() / "machinelib/driver/sample/check_nc.py").string();
    const std::string programFile = (dir / "program.nc").string();
    const std::string pathFile = (dir / "path.txt").string();
    const std::string outFile = (dir / "out.txt").string();
    std::vector<std::string> args = {QV_SYSTEM_PYTHON3, "-B", script};
    if (path) {
        std::ofstream(pathFile, std::ios::binary) << *path;
        args.insert(args.end(), {"--path", pathFile});
    }
    args.push_back(programFile);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.output = "python3 could not be started";
        return result;
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.output = "the checker did not end within a minute";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream out(outFile, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(out), {});
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline NCCheckResult RunNCChecker(const std::vector<std::string>& rows, const CutNodeList& path)
{
    const std::string text = NCCheckPathOf(path);
    return RunNCChecker(rows, &text);
}

} // namespace Quorvant::Testing
