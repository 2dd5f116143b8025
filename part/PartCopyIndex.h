#pragma once
// The positions of a part's patterns and loops, looked up while a copy of its geometry and
// CAM data is bound to the copied objects (which keep the order of the source lists). Built
// once per copy, so that binding stays linear in the size of the part. Each lookup gives the
// first position, as a search from the front would; -1 when the object is not in the lists.
#include "geometryfeature/PartCadData.h"

#include <cstdint>
#include <unordered_map>

namespace Quorvant {

class PartCopyIndex {
public:
    // Empty lists (or no geometry) give an index that finds nothing.
    explicit PartCopyIndex(PartCadData const* source);

    int PatternIndex(IPattern const* pattern) const;
    int PatternIndexByID(int64_t id) const;
    int LoopIndexByID(int64_t id) const;

private:
    std::unordered_map<IPattern const*, int> m_patternByObject;
    std::unordered_map<int64_t, int> m_patternByID;
    std::unordered_map<int64_t, int> m_loopByID;
};

} // namespace Quorvant
