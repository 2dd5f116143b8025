#pragma once
// Where a bridge touches a loop: the pattern of the loop that the point lies on and the
// position on that pattern's line/arc expansion, in the loop's own (part) coordinates. The
// pattern id is public: a sheet copied with new parts rewrites it in place.
#include "geometryfeature/PatternPosition.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class BridgePt {
public:
    BridgePt() = default;
    BridgePt(int64_t patternID, const PatternPosition& position) : m_iPatternID(patternID), m_patPosition(position) {}

    PatternPosition GetPatternPosition() const { return m_patPosition; }
    void SetPatternPosition(const PatternPosition& position) { m_patPosition = position; }

    int64_t m_iPatternID = -1;

private:
    PatternPosition m_patPosition;
};

using BridgePtPtr = boost::shared_ptr<BridgePt>;
using BridgePtList = std::vector<BridgePtPtr>;
using BridgePtListPtr = boost::shared_ptr<BridgePtList>;

} // namespace Quorvant
