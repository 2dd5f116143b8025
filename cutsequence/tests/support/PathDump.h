#pragma once
// A readable dump of a machine path for the golden files of the cut-node tests: one line
// per node with its kind, its points (4 decimals, C locale), sides and flags, and its parent
// id. With the sequence list given, the parent is shown as the index of its sequence in the
// list ("seq 3", "seq -" for -1); else the raw id ("parent 123").
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"

#include <string>

namespace Quorvant::Testing {

std::string PathDump(const CutNodeList& path, const CutSequenceList* sequences = nullptr);
// One node's line, without the parent id and without a line break.
std::string NodeDump(const ICutNode& node);

} // namespace Quorvant::Testing
