#pragma once
// A working copy of a part's geometry that keeps every id: the patterns are clones (the arrays
// tied to the clones of their control patterns) that take back the source's ids, parent ids,
// layers, colours, modified flags and relation ids; the loops are rebuilt over those clones
// with the source's loop, node-list and node ids, node order, follow flags and boundary
// flags; the caches are refreshed. Nothing of the copy is shared with the source that the
// loop processor would change: a node whose pattern is missing from the pattern list gets a
// clone of its own. Work may run on the copy while the part stays as it was.
#include "geometryfeature/PartCadData.h"

namespace Quorvant {

class PartGeometryCopy {
public:
    PartGeometryCopy() = delete;

    // Throws std::runtime_error when a pattern or a loop cannot be cloned.
    static PartCadDataPtr Make(PatternListPtr const& patterns, PatternLoopListPtr const& loops);
};

} // namespace Quorvant
