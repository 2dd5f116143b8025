#pragma once
// A readable dump of a machine path for the golden files of the cut-node tests: one line
// per node with its kind, its points (4 decimals, C locale), sides and flags, and its parent
// id. With the sequence list given, the parent is shown as the index of its sequence in the
// list ("seq 3", "seq -" for -1); else the raw id ("parent 123"). The ids of parts and of
// common-cut groups are named by the order they first appear (NamedIds), so that a dump reads
// the same whatever ids the generator gave out before.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"

#include <string>

namespace Quorvant::Testing {

std::string PathDump(const CutNodeList& path, const CutSequenceList* sequences = nullptr);
// The dump with every part id of "parts [...]" and every group id of group "..." named #1, #2,
// ... by the order they first appear.
std::string NamedIds(const std::string& dump);
// One node's line, without the parent id and without a line break (ids as they are).
std::string NodeDump(const ICutNode& node);

} // namespace Quorvant::Testing
