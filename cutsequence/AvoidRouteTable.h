#pragma once
// The routes over the corners of an avoid rectangle that the centre search of the avoid path
// finder tries, by the regions of the lower and the upper point. A route "0-3-2" runs from
// the lower point to corner 0, along the edges to corners 3 and 2, and from there to the upper
// point; corners are numbered left-bottom 0, right-bottom 1, right-top 2, left-top 3.
#include <span>
#include <vector>

namespace Quorvant {

struct AvoidRouteRow {
    int lowerRegion;
    int upperRegion;
    char const* routes; // comma-separated, in order of preference
};

class AvoidRouteTable {
public:
    // The table as written, row by row.
    static std::span<AvoidRouteRow const> Rows();
    // The parsed routes of a region pair, each a list of corner indexes; empty when the pair
    // has no row. Parsed once.
    static std::vector<std::vector<int>> const& Routes(int lowerRegion, int upperRegion);
};

} // namespace Quorvant
