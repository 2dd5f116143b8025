#pragma once
// What an undo must give back of a sheet's sequences, as text lines that compare and print
// well: the sequence ids and kinds in order; per sequence its trace points; for a part
// sequence each loop it cuts (part instance, loop id) with the start-cut point and the cut
// direction; a chain's nodes (id, kind, point, arc or loop) and reset points; a bridge's tree
// (node id, loop, and the link to the parent: both bridge points and the width), depth first.
#include "cutsequence/CutSequenceList.h"

#include <ostream>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct SequenceSnapshot {
    std::vector<std::string> lines;

    static SequenceSnapshot Of(const CutSequenceList& sequences);
    // The ids in list order.
    static std::vector<std::int64_t> Ids(const CutSequenceList& sequences);

    bool operator==(const SequenceSnapshot& other) const { return lines == other.lines; }
    bool operator!=(const SequenceSnapshot& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const SequenceSnapshot& snapshot)
{
    for (std::string const& line : snapshot.lines)
        out << "\n  " << line;
    return out;
}

} // namespace Quorvant::Testing
