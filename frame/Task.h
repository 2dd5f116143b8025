#pragma once
// One cutting job of the main program: a name and the sheets it cuts, in order. The id names
// the task's own database file (Data/Task/<id>.db), which holds the name and the ids of the
// sheets; every sheet is stored in a file of its own.
#include "basedata/QvData.h"
#include "sheet/SheetList.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class Task : public QvData {
public:
    // A new id, the name, an empty list of sheets; modified.
    explicit Task(std::string name = std::string()) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const SheetListPtr& GetSheetList() const { return m_sheets; }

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
};

using TaskPtr = boost::shared_ptr<Task>;

} // namespace Quorvant
