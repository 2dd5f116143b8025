#pragma once
// What the tool form shows (wx-free): the "No Cutting" switch, the tool chooser's entries
// with the ids of the rule's tools kept beside them, the size and colour, and the three
// condition grids (do-pierce, un-pierce, cut), a row per condition type of the grid's
// category with the row's type id.
#include "utility/ColorRef.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

struct LoopToolForm {
    enum Grid { DoPierce = 0, UnPierce = 1, Cut = 2 };
    static constexpr int kGridCount = 3;

    struct ToolEntry {
        std::string name;
        int64_t id = -1;
    };
    struct ConditionRow {
        int64_t condTypeID = -1;
        std::string name;
        std::string value; // as shown
        bool checked = false;
    };

    bool noCutting = false;
    std::vector<ToolEntry> tools;
    int selectedTool = -1; // -1 without entries
    double size = 0.0;
    COLORREF colour = 0;
    std::array<std::vector<ConditionRow>, kGridCount> grids;
};

} // namespace Quorvant
