#pragma once
// Test support: a part written out bit for bit, to compare two roads that must give the same
// part.
#include "geometryfeature/PartCadData.h"

#include <string>

namespace Quorvant::Testing {

// Every pattern's kind, base point and vector, layer, colour and the ends of its elements, in
// list order; every loop's kind, boundary flag and nodes (the place of the node's pattern in
// the list, or of an array's control pattern's, and the flag). With loopDetail, each loop's
// containment depth and its cache's box and elements too.
std::string PartText(PartCadData const& part, bool loopDetail = false);

} // namespace Quorvant::Testing
