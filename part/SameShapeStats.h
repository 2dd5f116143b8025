#pragma once
// Counts of the comparisons a same-shape merge ran, for measurements.
#include <cstdint>

namespace Quorvant {

struct SameShapeStats {
    // Part pairs compared.
    std::int64_t partPairs = 0;
    // Outer-loop comparisons (PatternLoopProcessor::TwoCloseLoops_sameShape).
    std::int64_t outerComparisons = 0;
    // Inner-loop overlap tests, closed and open.
    std::int64_t overlapTests = 0;
};

} // namespace Quorvant
