/*
 * Sorts the rows of an NC generation into numbered cans and gives them back can by can, each can
 * in order of arrival. The cans hold plain row pointers, each with an index into m_owners, whose
 * shared pointers keep the rows alive. Rows are refused while there are no cans, so Init comes
 * first. A refused row ends the call with its index and reason, and the rows before it stay sorted
 * in.
 */
#include "postprocessor/NCContainer.h"

#include <vector>

namespace Quorvant {

void NCContainer::Init()
{
    // Adds to the cans already there, so rows sorted in earlier keep their places.
    m_pCans.resize(m_pCans.size() + CanCount);
}

NCContainer::Result NCContainer::CheckRow(const NCSection& s, size_t k)
{
    Result refused{false, static_cast<int>(k), {}};
    if (k >= s.strNCRowList.size())
        refused.reason = "the section has no text for row " + std::to_string(k);
    else if (k >= s.iCanIdxList.size())
        refused.reason = "the section has no can index for row " + std::to_string(k);
    else if (s.iCanIdxList[k] < 0 || s.iCanIdxList[k] >= CanCount)
        refused.reason = "row " + std::to_string(k) + " names can " + std::to_string(s.iCanIdxList[k]) +
                         ", outside 0 to " + std::to_string(CanCount - 1);
    else
        return {};
    return refused;
}

NCContainer::Result NCContainer::CheckCan(size_t k, int32_t can) const
{
    if (can >= 0 && static_cast<size_t>(can) < m_pCans.size())
        return {};
    return {false, static_cast<int>(k),
            "row " + std::to_string(k) + " names can " + std::to_string(can) + ", outside 0 to " + std::to_string(CanCount - 1)};
}

NCContainer::Result NCContainer::AddSection(const std::shared_ptr<NCSection>& section)
{
    if (!section)
        return {};
    const NCSection& s = *section;
    for (size_t k = 0; k < s.iNCRowIDList.size(); ++k) {
        Result checked = CheckRow(s, k);
        if (checked.ok)
            checked = CheckCan(k, s.iCanIdxList[k]);
        if (!checked.ok)
            return checked;
        auto row = std::make_shared<NCRow>(s.iNCRowIDList[k], s.strNCRowList[k]);
        // The owner's index is the size before the push below, the place the row is about to get.
        Put(s.iCanIdxList[k], row.get(), static_cast<uint32_t>(m_owners.size()));
        m_owners.push_back(std::move(row));
    }
    return {};
}

NCContainer::Result NCContainer::TakeRows(const std::shared_ptr<RowBlock>& rows, const std::vector<int32_t>& cans)
{
    if (!rows)
        return {};
    // Each can grows once to what it takes: its rows counted first, up to the first refused.
    std::vector<size_t> counts(m_pCans.size(), 0);
    const std::vector<NCRow>& block = rows->rows;
    // With cans 0, 2, 2, -1, 0 this counts one row for can 0 and two for can 2; the last row is
    // never reached below either.
    for (size_t k = 0; k < block.size() && k < cans.size() && cans[k] >= 0 && static_cast<size_t>(cans[k]) < counts.size(); ++k)
        ++counts[static_cast<size_t>(cans[k])];
    for (size_t c = 0; c < counts.size(); ++c)
        if (counts[c] != 0)
            m_pCans[c].Rows().reserve(m_pCans[c].Rows().size() + counts[c]);
    const auto owner = static_cast<uint32_t>(m_owners.size());
    // One entry owns the whole block, and it goes in before the checks, so that rows put before a
    // refusal still have their owner.
    m_owners.push_back(rows);
    for (size_t k = 0; k < block.size(); ++k) {
        Result checked = k < cans.size() ? CheckCan(k, cans[k])
                                         : Result{false, static_cast<int>(k), "the section has no can index for row " + std::to_string(k)};
        if (!checked.ok)
            return checked;
        Put(cans[k], &rows->rows[k], owner);
    }
    return {};
}

NCRowListPtr NCContainer::GetNCRowList() const
{
    auto rows = std::make_shared<NCRowList>();
    size_t count = 0;
    for (const NCCan& can : m_pCans)
        count += can.Rows().size();
    rows->reserve(count);
    // Each pointer handed out shares its owner's count but points at the row, so one row of a
    // block keeps the whole block alive.
    for (const NCCan& can : m_pCans)
        for (const auto& [row, owner] : can.Rows())
            rows->emplace_back(m_owners[owner], row);
    return rows;
}

} // namespace Quorvant
