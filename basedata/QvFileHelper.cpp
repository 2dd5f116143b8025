/*
 * Builds the paths of the installation's files and creates or deletes the database files of single
 * objects. Each path is assembled anew from QvFolderHelper at every call, so a changed program
 * folder shows at the next call. The path getters never look at the disk; the create, delete and
 * nesting log functions do, and report file system errors as false or an empty path through an
 * error_code. Creating and deleting use the same path getter for a kind of object, so for a given
 * id they act on the same file.
 */
#include "basedata/QvFileHelper.h"

#include "basedata/QvFolderHelper.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// The name must be relative: the path operator / drops everything before an absolute right-hand
// side.
fs::path CamLib(const char* name) { return QvFolderHelper::GetDataPath() / "CamLib" / name; }
fs::path Template(const char* name) { return QvFolderHelper::GetDataPath() / "DbTemplate" / name; }

fs::path ObjectFile(const char* folder, int64_t id)
{
    // The longest id, the lowest int64_t, takes 20 characters; with ".db" and the terminator that
    // is 24, so 32 cannot truncate. Id 42 in folder "Part" gives Data/Part/42.db.
    char name[32];
    std::snprintf(name, sizeof name, "%" PRId64 ".db", id);
    return QvFolderHelper::GetDataPath() / folder / name;
}

bool CopyTemplate(const fs::path& templ, const fs::path& target)
{
    // The folder of the target must exist, since copy_file creates no folders.
    std::error_code ec;
    if (!fs::is_regular_file(templ, ec))
        return false;
    // copy_options::none refuses an existing target.
    return fs::copy_file(templ, target, fs::copy_options::none, ec) && !ec;
}

bool DeleteFile(const fs::path& file)
{
    std::error_code ec;
    // A missing file makes remove return false without setting ec, so true means that something
    // was really deleted.
    return fs::remove(file, ec) && !ec;
}

} // namespace

fs::path QvFileHelper::GetMainDBPath() { return QvFolderHelper::GetDataPath() / "Main.db"; }
fs::path QvFileHelper::GetMacLibDBPath() { return CamLib("MachineLib.db"); }
fs::path QvFileHelper::GetExpLibDBPath() { return CamLib("ExpertLib.db"); }
fs::path QvFileHelper::GetMatLibDBPath() { return CamLib("MaterialLib.db"); }
fs::path QvFileHelper::GetRptLibDBPath() { return CamLib("ReportLib.db"); }

fs::path QvFileHelper::GetPartDBPath(int64_t id) { return ObjectFile("Part", id); }
fs::path QvFileHelper::GetShtDBPath(int64_t id) { return ObjectFile("Sheet", id); }
fs::path QvFileHelper::GetTaskDBPath(int64_t id) { return ObjectFile("Task", id); }

fs::path QvFileHelper::GetPartTplDBPath() { return Template("PartTemplate.db"); }
fs::path QvFileHelper::GetShtTplDBPath() { return Template("SheetTemplate.db"); }
fs::path QvFileHelper::GetTaskTplDBPath() { return Template("TaskTemplate.db"); }
fs::path QvFileHelper::GetMacLibTplDBPath() { return Template("MachineLibTemplate.db"); }
fs::path QvFileHelper::GetExpLibTplDBPath() { return Template("ExpertLibTemplate.db"); }
fs::path QvFileHelper::GetMatLibTplDBPath() { return Template("MaterialLibTemplate.db"); }
fs::path QvFileHelper::GetMainTplDBPath() { return Template("MainTemplate.db"); }
fs::path QvFileHelper::GetRptLibTplDBPath() { return Template("ReportLibTemplate.db"); }
fs::path QvFileHelper::GetPartExpTplDBPath() { return Template("PartExportInfo.db"); }
fs::path QvFileHelper::GetTaskTplDbPath_4_export() { return Template("TaskExportInfo.db"); }
fs::path QvFileHelper::GetExpLibExpTplDBPath() { return Template("ExpertLibExportInfo.db"); }
fs::path QvFileHelper::GetMatLibExpTplDBPath() { return Template("MaterialLibExportInfo.db"); }
fs::path QvFileHelper::GetDBExpTplDBPath() { return Template("DbExportInfo.db"); }

fs::path QvFileHelper::GetLogFilePath() { return QvFolderHelper::GetLogPath() / "Event.log"; }
fs::path QvFileHelper::GetTranslationLibPath() { return QvFolderHelper::GetResourcePath() / "TranslationLib.xlsx"; }

bool QvFileHelper::CreateEmptyPrtDB(int64_t id) { return CopyTemplate(GetPartTplDBPath(), GetPartDBPath(id)); }
bool QvFileHelper::CreateEmptyShtDB(int64_t id) { return CopyTemplate(GetShtTplDBPath(), GetShtDBPath(id)); }
bool QvFileHelper::CreateEmptyTaskDB(int64_t id) { return CopyTemplate(GetTaskTplDBPath(), GetTaskDBPath(id)); }
bool QvFileHelper::DeletePrtDB(int64_t id) { return DeleteFile(GetPartDBPath(id)); }
bool QvFileHelper::DeleteShtDB(int64_t id) { return DeleteFile(GetShtDBPath(id)); }
bool QvFileHelper::DeleteTaskDB(int64_t id) { return DeleteFile(GetTaskDBPath(id)); }

fs::path QvFileHelper::FindAvailableNestLogFilePath()
{
    const fs::path folder = QvFolderHelper::GetLogPath() / "NestLog";
    std::error_code ec;
    // Testing again after create_directory accepts a folder that another process made in the
    // meantime.
    if (!fs::is_directory(folder, ec)) {
        // One level only: a missing Journal folder is not made here.
        fs::create_directory(folder, ec);
        if (ec || !fs::is_directory(folder, ec))
            return fs::path();
    }
    // The search restarts at 1, so gaps are filled: with log_0001.txt and log_0003.txt present the
    // result is log_0002.txt. No file is created, so a second call before the caller writes the
    // file returns the same path.
    for (int n = 1; n <= 9998; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "log_%04d.txt", n);
        const fs::path file = folder / name;
        if (!fs::exists(file, ec))
            return file;
    }
    return fs::path();
}

} // namespace Quorvant
