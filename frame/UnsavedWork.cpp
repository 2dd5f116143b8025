#include "frame/UnsavedWork.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetWriter.h"
#include "utility/AtomicFileWriter.h"
#include "utility/DateHelper.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr const char* PartPrefix = "part-";
constexpr const char* TaskPrefix = "task-";

fs::path NameFile(const fs::path& file)
{
    fs::path name = file;
    return name.replace_extension(".name");
}

// The first "<prefix><n><extension>" of the folder that is free, its name file too.
fs::path FreeCopy(const char* prefix, const char* extension)
{
    std::error_code ec;
    fs::create_directories(UnsavedWork::Folder(), ec);
    fs::path file;
    for (int n = 1; file.empty() || fs::exists(file, ec) || fs::exists(NameFile(file), ec); ++n)
        file = UnsavedWork::Folder() / (prefix + std::to_string(n) + extension);
    return file;
}

bool WriteName(const fs::path& file, const std::string& name)
{
    AtomicFileWriter out;
    return out.Open(NameFile(file).string()) && out.Write(name.data(), name.size()) && out.Commit();
}

int Number(const fs::path& file)
{
    const std::string stem = file.stem().string();
    return std::atoi(stem.substr(stem.find('-') + 1).c_str());
}

bool WriteSheetFile(const SheetPtr& sheet, const fs::path& file)
{
    std::error_code ec;
    const fs::path temporary = file.string() + ".new";
    if (!fs::copy_file(QvFileHelper::GetShtTplDBPath(), temporary, fs::copy_options::overwrite_existing, ec))
        return false;
    bool done = false;
    try {
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectDB(temporary);
        done = SheetWriter::FillSheetDbFile(conn, sheet, 1);
        conn->CloseConnection();
    } catch (const std::exception&) {
        done = false;
    }
    if (done)
        fs::rename(temporary, file, ec);
    if (!done || ec)
        fs::remove(temporary, ec);
    return done && !ec;
}

} // namespace

fs::path UnsavedWork::Folder()
{
    return QvFolderHelper::GetLogPath() / "Unsaved";
}

bool UnsavedWork::WritePart(Part& part, const std::string& name)
{
    const fs::path file = FreeCopy(PartPrefix, ".db");
    return PartManager::WriteCopyFile(part, file) && WriteName(file, name);
}

bool UnsavedWork::WriteTask(const Task& task)
{
    const fs::path folder = FreeCopy(TaskPrefix, "");
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!fs::create_directories(folder, ec))
        return false;
    int k = 0;
    for (const SheetPtr& sheet : *task.GetSheetList())
        if (!sheet || !WriteSheetFile(sheet, folder / ("sheet-" + std::to_string(++k) + ".db")))
            return false;
    return WriteName(folder, task.GetName());
}

std::vector<UnsavedWork::Copy> UnsavedWork::Copies()
{
    std::vector<Copy> copies;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), ec)) {
        const fs::path file = entry.path();
        const std::string name = file.filename().string();
        const bool part = name.rfind(PartPrefix, 0) == 0 && file.extension() == ".db" && entry.is_regular_file(ec);
        const bool task = name.rfind(TaskPrefix, 0) == 0 && !file.has_extension() && entry.is_directory(ec);
        if ((!part && !task) || !fs::is_regular_file(NameFile(file), ec))
            continue;
        std::ifstream in(NameFile(file), std::ios::binary);
        copies.push_back({file, std::string(std::istreambuf_iterator<char>(in), {}), task});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.isTask != b.isTask ? b.isTask : Number(a.file) < Number(b.file);
    });
    return copies;
}

PartPtr UnsavedWork::LoadPart(const Copy& copy)
{
    try {
        const int64_t now = DateHelper::GetCurrentTime_Millisecond();
        return PartLoader::LoadPart_onlyFromPartDbFile(copy.file.string(), static_cast<int64_t>(RandomGen::genrand64_int63()),
                                                       copy.name, std::string(), now, now);
    } catch (const std::exception&) {
        return PartPtr();
    }
}

TaskPtr UnsavedWork::LoadTask(const Copy& copy)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(copy.file, ec))
        if (entry.path().extension() == ".db")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return Number(a) < Number(b); });
    auto task = boost::make_shared<Task>(copy.name);
    for (const fs::path& file : files) {
        const SheetPtr sheet =
            SheetLoader::LoadSheetFromFile(file, static_cast<int64_t>(RandomGen::genrand64_int63()));
        if (!sheet)
            return TaskPtr();
        sheet->SetModified(1);
        task->GetSheetList()->push_back(sheet);
    }
    return task;
}

void UnsavedWork::Remove(const Copy& copy)
{
    std::error_code ec;
    fs::remove(NameFile(copy.file), ec);
    fs::remove_all(copy.file, ec);
}

} // namespace Quorvant
