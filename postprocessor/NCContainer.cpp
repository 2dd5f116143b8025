#include "postprocessor/NCContainer.h"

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

template <class Section>
NCContainer::Result NCContainer::SortIn(Section& s)
{
    for (size_t k = 0; k < s.iNCRowIDList.size(); ++k) {
        Result checked = CheckRow(s, k);
        if (checked.ok && static_cast<size_t>(s.iCanIdxList[k]) >= m_pCans.size())
            checked = {false, static_cast<int>(k),
                       "row " + std::to_string(k) + " names can " + std::to_string(s.iCanIdxList[k]) + ", outside 0 to " +
                           std::to_string(CanCount - 1)};
        if (!checked.ok)
            return checked;
        // A section that is not used again gives its texts up (std::move of a const one copies).
        m_pCans[static_cast<size_t>(s.iCanIdxList[k])]->GetNCRowList()->push_back(
            std::make_shared<NCRow>(s.iNCRowIDList[k], std::move(s.strNCRowList[k])));
    }
    return {};
}

NCContainer::Result NCContainer::AddSection(const std::shared_ptr<NCSection>& section)
{
    if (!section)
        return {};
    return SortIn(static_cast<const NCSection&>(*section));
}

NCContainer::Result NCContainer::TakeSection(NCSection& section) { return SortIn(section); }

NCRowListPtr NCContainer::GetNCRowList() const
{
    auto rows = std::make_shared<NCRowList>();
    for (const NCCanPtr& can : m_pCans)
        rows->insert(rows->end(), can->GetNCRowList()->begin(), can->GetNCRowList()->end());
    return rows;
}

} // namespace Quorvant
