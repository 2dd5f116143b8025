#pragma once
// Test helpers around tests/xlsx_tool.py (run with Debian's python3 and openpyxl) and a
// child process that drops root, for cases that need file permissions to hold.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace Quorvant::Testing {

// Runs xlsx_tool.py with the arguments; its standard output goes to *out when given.
inline bool RunXlsxTool(const std::vector<std::string>& args, std::string* out = nullptr)
{
    std::vector<std::string> argv{QV_SYSTEM_PYTHON3, QV_XLSX_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    char outPath[] = "/tmp/qvxlsxtoolXXXXXX";
    const int fd = mkstemp(outPath);
    if (fd < 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 1;
    if (rc == 0)
        waitpid(pid, &status, 0);
    close(fd);
    if (out) {
        std::ifstream in(outPath, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        *out = ss.str();
    }
    std::remove(outPath);
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What openpyxl and zipfile see in a workbook: "<sheet>!<ref>" -> "<type> <repr>", and
// entry name -> "<sha256> <method> <compressed size>".
struct WorkbookDump {
    std::map<std::string, std::string> cells;
    std::map<std::string, std::string> entries;
    bool ok = false;
};

inline WorkbookDump DumpWorkbook(const std::filesystem::path& path)
{
    WorkbookDump dump;
    std::string out;
    dump.ok = RunXlsxTool({"dump", path.string()}, &out);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "cell") {
            std::string sheet, ref, rest;
            ls >> sheet >> ref;
            std::getline(ls, rest);
            dump.cells[sheet + "!" + ref] = rest.substr(1);
        } else if (kind == "entry") {
            std::string name, rest;
            ls >> name;
            std::getline(ls, rest);
            dump.entries[name] = rest.substr(1);
        }
    }
    return dump;
}

// Runs fn in a forked child that, when the tests run as root, first becomes the
// unprivileged user "nobody", so that file modes are enforced. Returns fn's result.
inline bool RunUnprivileged(const std::function<bool()>& fn)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        _exit(fn() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder <root>/<name> that an unprivileged user may enter, under a root made enterable
// too (temporary folders are private to their owner).
inline std::filesystem::path SharedFolder(const std::filesystem::path& root, const char* name)
{
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    const auto folder = root / name;
    std::filesystem::create_directory(folder);
    return folder;
}

// Makes a folder read-only (0555) for the life of the object.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        std::filesystem::permissions(m_folder, std::filesystem::perms(0555));
    }
    ~ReadOnlyFolder() { std::filesystem::permissions(m_folder, std::filesystem::perms(0755)); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path m_folder;
};

inline size_t EntryCount(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace Quorvant::Testing
