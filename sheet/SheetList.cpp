/*
 * Searches and sums over a vector of shared sheets in linear passes that tolerate empty entries:
 * the pointer is checked before the sheet is used.
 */
#include "sheet/SheetList.h"

#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

auto HasID(int64_t id)
{
    return [id](const SheetPtr& sheet) { return sheet && sheet->GetID() == id; };
}

} // namespace

SheetPtr SheetList::GetSheetByID(int64_t id) const
{
    const auto found = std::find_if(begin(), end(), HasID(id));
    if (found != end())
        return *found;
    DebugWarner::Warn("5468");
    return SheetPtr();
}

unsigned int SheetList::GetPartNestedCount(int64_t partID) const
{
    unsigned int count = 0;
    // Each sheet counts as often as it is cut: 3 copies with 4 instances and 2 copies with 5 give
    // 12 + 10 = 22.
    for (const SheetPtr& sheet : *this)
        if (sheet)
            count += sheet->GetSheetCount() * static_cast<unsigned int>(sheet->GetPartInstCount(partID));
    return count;
}

void SheetList::DeleteSheetByID(int64_t id)
{
    const auto found = std::find_if(begin(), end(), HasID(id));
    // Only the list's entry goes: the sheet lives on while another pointer shares it, and a second
    // entry of the id stays.
    if (found != end())
        erase(found);
}

SheetListPtr SheetList::GetSheetsByName(const std::string& name) const
{
    auto sheets = boost::make_shared<SheetList>();
    for (const SheetPtr& sheet : *this)
        if (sheet && sheet->GetName() == name)
            sheets->push_back(sheet);
    return sheets;
}

} // namespace Quorvant
