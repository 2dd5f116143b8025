/*
 * Fills hash tables from a geometry's lists once, in the constructor, and answers each lookup from
 * them. Nothing refreshes the tables, so the answers hold only while the source lists keep their
 * order and the indexed patterns stay alive.
 */
#include "part/PartCopyIndex.h"

namespace Quorvant {

namespace {

template <typename Map, typename Key>
int Find(Map const& map, Key const& key)
{
    auto const it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

} // namespace

PartCopyIndex::PartCopyIndex(PartCadData const* source)
{
    if (!source)
        return;
    if (PatternListPtr const patterns = source->GetPatternList()) {
        m_patternByObject.reserve(patterns->size());
        m_patternByID.reserve(patterns->size());
        for (size_t i = 0; i < patterns->size(); ++i) {
            IPatternPtr const& pattern = (*patterns)[i];
            // Empty entries are skipped but still counted, so the stored numbers remain true list
            // positions.
            if (!pattern)
                continue;
            // emplace keeps the first position of a repeated object or id.
            m_patternByObject.emplace(pattern.get(), static_cast<int>(i));
            m_patternByID.emplace(pattern->GetID(), static_cast<int>(i));
        }
    }
    if (PatternLoopListPtr const loops = source->GetPatternLoopList()) {
        m_loopByID.reserve(loops->size());
        for (size_t i = 0; i < loops->size(); ++i) {
            if ((*loops)[i])
                m_loopByID.emplace((*loops)[i]->GetID(), static_cast<int>(i));
        }
    }
}

int PartCopyIndex::PatternIndex(IPattern const* pattern) const
{
    // Compares addresses only; the pattern is not dereferenced, and a null pointer gives -1.
    return Find(m_patternByObject, pattern);
}

int PartCopyIndex::PatternIndexByID(int64_t id) const
{
    return Find(m_patternByID, id);
}

int PartCopyIndex::LoopIndexByID(int64_t id) const
{
    return Find(m_loopByID, id);
}

} // namespace Quorvant
