/*
 * Answers for a part's geometry as a whole by combining its own state with that of its two lists.
 * Either list pointer may be empty: the modified flag and the stamp then skip it, while the origin
 * vector cannot be given without a loop list.
 */
#include "geometryfeature/PartCadData.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvant {

PartCadData::PartCadData() : m_patterns(new PatternList), m_loops(new PatternLoopList) {}

PartCadData::PartCadData(PatternListPtr patterns, PatternLoopListPtr loops)
    : m_patterns(std::move(patterns)), m_loops(std::move(loops))
{
}

PartCadData::~PartCadData() = default;

int PartCadData::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    if (m_patterns && m_patterns->IsModified())
        return 1;
    if (m_loops && m_loops->IsModified())
        return 1;
    return 0;
}

int64_t PartCadData::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    if (m_patterns)
        latest = std::max(latest, m_patterns->GetLatestModifyTimeStamp());
    if (m_loops)
        latest = std::max(latest, m_loops->GetLatestModifyTimeStamp());
    return latest;
}

Vector2D PartCadData::GetVectToOrigin() const
{
    // A missing loop list is reported with the same exception type as a list without loops, so
    // callers handle one case.
    if (!m_loops)
        throw std::out_of_range("invalid vector<T> subscript");
    return m_loops->GetVectToOrigin();
}

} // namespace Quorvant
