#include "postprocessor/NCContainer.h"

#include <vector>

namespace Quorvant {

void NCContainer::Init()
{
    m_pCans.reserve(m_pCans.size() + CanCount);
    for (int i = 0; i < CanCount; ++i)
        m_pCans.push_back(std::make_shared<NCCan>());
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
        m_pCans[static_cast<size_t>(s.iCanIdxList[k])]->GetNCRowList()->push_back(
            std::make_shared<NCRow>(s.iNCRowIDList[k], s.strNCRowList[k]));
    }
    return {};
}

NCContainer::Result NCContainer::TakeRows(const std::shared_ptr<RowBlock>& rows, const std::vector<int32_t>& cans)
{
    if (!rows)
        return {};
    // Each can grows once to what it takes: its rows counted first, up to the first refused.
    std::vector<size_t> counts(m_pCans.size(), 0);
    for (size_t k = 0; k < rows->size() && k < cans.size() && cans[k] >= 0 && static_cast<size_t>(cans[k]) < counts.size(); ++k)
        ++counts[static_cast<size_t>(cans[k])];
    for (size_t c = 0; c < counts.size(); ++c)
        if (counts[c] != 0) {
            NCRowList& list = *m_pCans[c]->GetNCRowList();
            list.reserve(list.size() + counts[c]);
        }
    for (size_t k = 0; k < rows->size(); ++k) {
        Result checked = k < cans.size() ? CheckCan(k, cans[k])
                                         : Result{false, static_cast<int>(k), "the section has no can index for row " + std::to_string(k)};
        if (!checked.ok)
            return checked;
        m_pCans[static_cast<size_t>(cans[k])]->GetNCRowList()->push_back(NCRowPtr(rows, &(*rows)[k]));
    }
    return {};
}

NCRowListPtr NCContainer::GetNCRowList() const
{
    auto rows = std::make_shared<NCRowList>();
    size_t count = 0;
    for (const NCCanPtr& can : m_pCans)
        count += can->GetNCRowList()->size();
    rows->reserve(count);
    for (const NCCanPtr& can : m_pCans)
        rows->insert(rows->end(), can->GetNCRowList()->begin(), can->GetNCRowList()->end());
    return rows;
}

} // namespace Quorvant
