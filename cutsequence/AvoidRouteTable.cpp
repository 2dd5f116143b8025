/*
 * Keeps the corner routes as readable text and turns them into index lists on first use. Parsed
 * builds a grid from the rows once, and Routes looks up a region pair in it, returning a reference
 * that stays valid for the rest of the program.
 */
#include "cutsequence/AvoidRouteTable.h"

#include <array>
#include <string>

namespace Quorvant {

namespace {

// The order within a row decides which free route wins. The pairs are ordered, so {4, 9} and {9,
// 4} differ, and a pair without a row, such as 1 and 7, yields no route.
constexpr AvoidRouteRow kRows[] = {
    {1, 4, "1, 0-1, 3-2, 0-3-2"},
    {1, 5, "1, 0-1, 1-2, 0-1-2, 3, 0-3, 3-2, 0-3-2"},
    {1, 6, "1-2, 0-1-2, 3, 0-3"},
    {1, 9, "0, 1, 0-1, 3, 0-3, 1-2, 3-2, 0-1-2, 0-3-2"},
    {2, 4, "1, 0-3-2"},
    {2, 5, "1, 1-2, 0-3, 0-3-2"},
    {2, 6, "1-2, 0-3"},
    {2, 7, "1-2, 1-2-3, 0, 0-3"},
    {2, 8, "1-2-3, 0"},
    {2, 9, "0, 1, 0-3, 1-2, 0-3-2, 1-2-3"},
    {3, 6, "2, 1-2, 0-3, 1-0-3"},
    {3, 7, "2, 1-2, 2-3, 1-2-3, 0, 0-3, 1-0, 1-0-3"},
    {3, 8, "2-3, 1-2-3, 0, 1-0"},
    {3, 9, "1, 0, 1-0, 2, 1-2, 0-3, 2-3, 1-0-3, 1-2-3"},
    {4, 6, "2, 1-0-3"},
    {4, 7, "2, 2-3, 1-0, 1-0-3"},
    {4, 8, "2-3, 1-0"},
    {4, 9, "1, 2, 1-0, 2-3, 1-0-3, 2-3-0"},
    {8, 4, "0-1, 3-2"},
    {8, 5, "0-1, 0-1-2, 3, 3-2"},
    {8, 6, "0-1-2, 3"},
    {8, 9, "0, 3, 0-1, 3-2, 0-1-2, 3-2-1"},
    {9, 4, "1, 2, 0-1, 3-2, 0-3-2, 3-0-1"},
    {9, 5, "2, 1, 3, 1-2, 3-2, 0-1, 0-3, 0-1-2, 0-3-2"},
    {9, 6, "2, 3, 1-2, 0-3, 0-1-2, 1-0-3"},
    {9, 7, "3, 2, 0, 2-3, 0-3, 1-2, 1-0, 1-2-3, 1-0-3"},
    {9, 8, "0, 3, 2-3, 1-0, 1-2-3, 2-1-0"},
    {9, 9, "0, 1, 2, 3, 0-1, 0-3, 1-2, 1-0, 0-1-2, 0-3-2, 1-2-3, 1-0-3"},
};

using Routes = std::vector<std::vector<int>>;

// "0-3-2, 1" -> {{0, 3, 2}, {1}}.
Routes Parse(std::string const& text)
{
    // Starts with one open route, which digits extend and a comma closes; dashes and blanks are
    // skipped. Empty text therefore gives one empty route, not none.
    Routes out(1);
    for (char c : text) {
        if (c >= '0' && c <= '3')
            out.back().push_back(c - '0');
        else if (c == ',')
            out.emplace_back();
    }
    return out;
}

// Indexed by region (1-9) of the lower and the upper point.
std::array<std::array<Routes, 10>, 10> const& Parsed()
{
    // Regions count from 1, so index 0 stays empty.
    static std::array<std::array<Routes, 10>, 10> const table = [] {
        std::array<std::array<Routes, 10>, 10> t;
        for (AvoidRouteRow const& row : kRows)
            t[static_cast<size_t>(row.lowerRegion)][static_cast<size_t>(row.upperRegion)] = Parse(row.routes);
        return t;
    }();
    return table;
}

} // namespace

std::span<AvoidRouteRow const> AvoidRouteTable::Rows()
{
    return kRows;
}

std::vector<std::vector<int>> const& AvoidRouteTable::Routes(int lowerRegion, int upperRegion)
{
    // The qualifier is needed because Routes alone names this method here, not the alias.
    static Quorvant::Routes const none;
    if (lowerRegion < 1 || lowerRegion > 9 || upperRegion < 1 || upperRegion > 9)
        return none;
    return Parsed()[static_cast<size_t>(lowerRegion)][static_cast<size_t>(upperRegion)];
}

} // namespace Quorvant
