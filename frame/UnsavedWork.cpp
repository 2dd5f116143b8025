/*
 * Writes parts and tasks as recovery copies and turns such copies back into objects in memory. A
 * write takes a new slot, fills it from a template database and commits it under a name as the
 * last step, so a failure on the way returns before the commit. Loading gives random new ids to
 * the part or the sheets, and leaves the copy in place until Remove is called.
 */
#include "frame/UnsavedWork.h"

#include "basedata/QvFileHelper.h"
#include "basedata/UnsavedCopies.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetWriter.h"
#include "utility/DateHelper.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr const char* PartKind = "part";
constexpr const char* TaskKind = "task";

// Takes the digits after the first dash: "sheet-10.db" gives 10. Without a dash, npos + 1 wraps to
// 0 and the whole stem is parsed; a stem that does not start with a number then gives 0.
int Number(const fs::path& file)
{
    const std::string stem = file.stem().string();
    return std::atoi(stem.substr(stem.find('-') + 1).c_str());
}

bool WriteSheetFile(const SheetPtr& sheet, const fs::path& file)
{
    return UnsavedCopies::WriteDatabase(QvFileHelper::GetShtTplDBPath(), file, [&](const boost::shared_ptr<DBConnect>& conn) {
        return SheetWriter::FillSheetDbFile(conn, sheet, 1);
    });
}

} // namespace

bool UnsavedWork::WritePart(Part& part, const std::string& name)
{
    const fs::path file = UnsavedCopies::NewSlot(PartKind, ".db");
    // The chain stops at the first failure: a part without CAD data writes no file, and a file
    // that could not be filled is not committed.
    return part.GetCadData() &&
           UnsavedCopies::WriteDatabase(QvFileHelper::GetPartTplDBPath(), file,
                                        [&](const boost::shared_ptr<DBConnect>& conn) {
                                            return PartManager::FillPartFile(conn, part, 0);
                                        }) &&
           UnsavedCopies::Commit(file, name);
}

bool UnsavedWork::WriteTask(const Task& task)
{
    const fs::path folder = UnsavedCopies::NewSlot(TaskKind, "");
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so anything left at this
    // path has to go first.
    fs::remove_all(folder, ec);
    if (!fs::create_directories(folder, ec))
        return false;
    int k = 0;
    for (const SheetPtr& sheet : *task.GetSheetList())
        if (!sheet || !WriteSheetFile(sheet, folder / ("sheet-" + std::to_string(++k) + ".db")))
            return false;
    return UnsavedCopies::Commit(folder, task.GetName());
}

std::vector<UnsavedWork::Copy> UnsavedWork::Copies()
{
    std::vector<Copy> copies;
    for (const UnsavedCopies::Copy& copy : UnsavedCopies::List(PartKind, ".db"))
        copies.push_back({copy.path, copy.name, false});
    for (const UnsavedCopies::Copy& copy : UnsavedCopies::List(TaskKind, ""))
        copies.push_back({copy.path, copy.name, true});
    return copies;
}

PartPtr UnsavedWork::LoadPart(const Copy& copy)
{
    // An exception from the loader becomes an empty pointer, so callers test the result instead of
    // catching.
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
    // Directory order is unspecified and text order would put sheet-10 before sheet-2; sorting by
    // number restores the list order in which WriteTask counted the sheets.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return Number(a) < Number(b); });
    auto task = boost::make_shared<Task>(copy.name);
    for (const fs::path& file : files) {
        const SheetPtr sheet =
            SheetLoader::LoadSheetFromFile(file, static_cast<int64_t>(RandomGen::genrand64_int63()));
        // One sheet that does not load gives up the whole task, so a task is not returned with a
        // sheet silently dropped.
        if (!sheet)
            return TaskPtr();
        // Under its new id the sheet is not stored yet, so it is flagged as having changes to
        // save.
        sheet->SetModified(1);
        task->GetSheetList()->push_back(sheet);
    }
    return task;
}

void UnsavedWork::Remove(const Copy& copy)
{
    UnsavedCopies::Remove(copy.file);
}

} // namespace Quorvant
