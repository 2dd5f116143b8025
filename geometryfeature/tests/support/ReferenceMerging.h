#pragma once
// Test-only: pattern merging as a plain scan over every pair, the definition that the indexed
// PatternProcessor::MergePattern must reproduce exactly (the patterns kept and their order,
// the grown lines and arcs, the removed ids in the order they go).
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternList.h"

#include <boost/pointer_cast.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant::Testing {

inline void ReferenceMergePattern(PatternListPtr const& patterns, double tol, std::vector<int64_t>& removedIDs)
{
    PatternList& v = *patterns;
    for (size_t i = 0; i < v.size(); ++i) {
        IPatternPtr const p = v[i];
        tagPatternType const type = p->GetPatternType();
        for (size_t k = i + 1; k < v.size();) {
            IPatternPtr const q = v[k];
            bool absorbed = false;
            if (q->GetPatternType() == type) {
                absorbed = p->IsDuplicate(q) != 0;
                if (!absorbed && type == PATTERN_LINE) {
                    if (LinePatternPtr const line = boost::dynamic_pointer_cast<LinePattern>(p))
                        absorbed = line->MergeWith(q, tol) != 0;
                } else if (!absorbed && type == PATTERN_ARC) {
                    if (ArcPatternPtr const arc = boost::dynamic_pointer_cast<ArcPattern>(p))
                        absorbed = arc->MergeWith(q) != 0;
                }
            }
            if (!absorbed) {
                ++k;
                continue;
            }
            removedIDs.push_back(q->GetID());
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

} // namespace Quorvant::Testing
