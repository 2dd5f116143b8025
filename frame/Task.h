#pragma once
// One cutting job of the main program: a name and the sheets it cuts, in order. The id names
// the task's own database file (Data/Task/<id>.db), which holds the name and the ids of the
// sheets; every sheet is stored in a file of its own.
//
// A sheet whose file could not be read when the task was loaded stays in the task as a
// damaged sheet: its id keeps its place in the stored list and its file is never written;
// only RemoveSheet takes it out. A sheet taken out with RemoveSheet is remembered until the
// next save, which deletes its file and gives its stock back in the same unit as the rest.
#include "basedata/QvData.h"
#include "sheet/SheetList.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant {

class Task : public QvData {
public:
    // A sheet of the stored list whose file cannot be read.
    struct DamagedSheet {
        int64_t id = 0;
        std::filesystem::path file;
        // Its place in the stored list.
        size_t position = 0;
        // What the file's own row still tells, when it can be read: the name, the material
        // size (-1 unknown) and the sheet count it took from the stock.
        std::string name;
        int64_t matSizeID = -1;
        int sheetCount = 0;
        // Why it cannot be read.
        std::string detail;
    };
    // A sheet taken out of the task since the last save.
    struct RemovedSheet {
        int64_t id = 0;
        // The size and count whose stock the save gives back (size -1: read from its file).
        int64_t matSizeID = -1;
        int sheetCount = 0;
    };

    // A new id, the name, an empty list of sheets; modified.
    explicit Task(std::string name = std::string()) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const SheetListPtr& GetSheetList() const { return m_sheets; }

    const std::vector<DamagedSheet>& GetDamagedSheets() const { return m_damaged; }
    void AddDamagedSheet(DamagedSheet sheet) { m_damaged.push_back(std::move(sheet)); }
    const std::vector<RemovedSheet>& GetRemovedSheets() const { return m_removed; }
    void ClearRemovedSheets() { m_removed.clear(); }

    // Takes the loaded or damaged sheet of the id out of the task; modified. The sheet is
    // remembered for the next save (which does nothing for one that has no file yet). False
    // when the task has no sheet of that id.
    bool RemoveSheet(int64_t id)
    {
        const auto loaded = std::find_if(m_sheets->begin(), m_sheets->end(),
                                         [id](const SheetPtr& sheet) { return sheet->GetID() == id; });
        if (loaded != m_sheets->end()) {
            m_removed.push_back(RemovedSheet{id, -1, static_cast<int>((*loaded)->GetSheetCount())});
            m_sheets->erase(loaded);
            SetModified(1);
            return true;
        }
        const auto damaged =
            std::find_if(m_damaged.begin(), m_damaged.end(), [id](const DamagedSheet& sheet) { return sheet.id == id; });
        if (damaged == m_damaged.end())
            return false;
        m_removed.push_back(RemovedSheet{id, damaged->matSizeID, damaged->sheetCount});
        m_damaged.erase(damaged);
        SetModified(1);
        return true;
    }

    // The ids of the stored list: the loaded sheets in list order with every damaged sheet
    // at its place.
    std::vector<int64_t> StoredSheetIDs() const
    {
        std::vector<int64_t> ids;
        for (const SheetPtr& sheet : *m_sheets)
            ids.push_back(sheet->GetID());
        std::vector<DamagedSheet> damaged = m_damaged;
        std::stable_sort(damaged.begin(), damaged.end(),
                         [](const DamagedSheet& a, const DamagedSheet& b) { return a.position < b.position; });
        for (const DamagedSheet& sheet : damaged)
            ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(std::min(sheet.position, ids.size())), sheet.id);
        return ids;
    }

    // The own flag, else any sheet's.
    int IsModified() const override
    {
        if (QvData::IsModified())
            return 1;
        for (const SheetPtr& sheet : *m_sheets)
            if (sheet->IsModified())
                return 1;
        return 0;
    }

private:
    std::string m_name;
    SheetListPtr m_sheets = boost::make_shared<SheetList>();
    std::vector<DamagedSheet> m_damaged;
    std::vector<RemovedSheet> m_removed;
};

using TaskPtr = boost::shared_ptr<Task>;

} // namespace Quorvant
