#pragma once
// Test support: a picture of a part's two lists to compare before and after a change, and the
// invariants every editor command keeps.
//  - patterns: one line per pattern in list order: "id kind: base point, base vector and
//    the geometry rows" (values rounded to 1e-6);
//  - loops: one line per loop, sorted: "boundary|-  open|closed: member ids, sorted";
//  - the same two with the ids replaced by list indices, to compare shapes whose objects were
//    made anew (the pieces of an explode).
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct PartSnapshot {
    std::vector<std::string> patterns;
    std::vector<std::string> loops;
    std::vector<std::string> shapes;
    std::vector<std::string> loopsByIndex;

    static PartSnapshot Take(PatternList const& patterns, PatternLoopList const& loops);

    // Ids included.
    bool operator==(const PartSnapshot& other) const
    {
        return patterns == other.patterns && loops == other.loops;
    }
    // The same shapes in the same order and loops, whatever the ids.
    bool SameShapes(const PartSnapshot& other) const
    {
        return shapes == other.shapes && loopsByIndex == other.loopsByIndex;
    }
};

std::ostream& operator<<(std::ostream& os, const PartSnapshot& shot);

// One line of the snapshot: a pattern's geometry without its id.
std::string ShapeText(IPattern const& pattern);

// No id twice in the pattern list; every pattern that is no control pattern in exactly one
// loop; control patterns in none; every loop's patterns in the list.
::testing::AssertionResult PartInvariantsHold(PatternList const& patterns, PatternLoopList const& loops);

} // namespace Quorvant::Testing
