/*
 * Keeps one process-wide map from action type to the functions that build the action and hand over
 * a selection. Registrars fill it through AddRow, the editor reads it through FindRow, and
 * MissingTypes checks it against a fixed list. There is no lock.
 */
#include "cutfeature/editor/CutFeatureActionTable.h"

#include "cutfeature/editor/CutFeatureActionType.h"

#include <map>

namespace Quorvant {

namespace {

struct Table {
    std::map<int, CutFeatureActionTable::RowData> rows;
    std::vector<int> conflicts;
};

// Made on first use, so registrars of any source file may run first.
Table& TheTable()
{
    static Table table;
    return table;
}

// MissingTypes reports in this order, so keep it ascending; a new enumeration value must be added
// here by hand or its missing row goes unreported.
constexpr int kAllTypes[] = {EDIT_LOOP_TOOL,   EDIT_LOOP_LEAD,  CHANGE_LOOP_START_PT, CHANGE_LOOP_CUT_SIDE,
                             CHANGE_LOOP_CUT_DIR, ADD_MICROJOINT, EDIT_MICROJOINT,   DELETE_MICROJOINT,
                             ADD_CORNER,       EDIT_CORNER,     DELETE_CORNER};

} // namespace

bool CutFeatureActionTable::AddRow(int type, RowData row)
{
    if (!row.create)
        return false;
    // emplace leaves an existing row untouched. A value refused twice is noted twice.
    if (!TheTable().rows.emplace(type, std::move(row)).second) {
        TheTable().conflicts.push_back(type);
        return false;
    }
    return true;
}

CutFeatureActionTable::RowData const* CutFeatureActionTable::FindRow(int type)
{
    auto const& rows = TheTable().rows;
    auto const it = rows.find(type);
    return it == rows.end() ? nullptr : &it->second;
}

std::vector<int> CutFeatureActionTable::Types()
{
    std::vector<int> types;
    for (auto const& [type, row] : TheTable().rows)
        types.push_back(type);
    return types;
}

std::vector<int> CutFeatureActionTable::MissingTypes()
{
    std::vector<int> missing;
    for (int type : kAllTypes)
        if (!FindRow(type))
            missing.push_back(type);
    return missing;
}

std::vector<int> CutFeatureActionTable::Conflicts()
{
    return TheTable().conflicts;
}

// row.create is tested before row is moved from. A refusal here is not noted in Conflicts, and
// m_added keeps the destructor from erasing someone else's row.
CutFeatureActionTable::ScopedRow::ScopedRow(int type, RowData row)
    : m_type(type), m_added(row.create && TheTable().rows.emplace(type, std::move(row)).second)
{
}

CutFeatureActionTable::ScopedRow::~ScopedRow()
{
    if (m_added)
        TheTable().rows.erase(m_type);
}

} // namespace Quorvant
