#pragma once
// One node of a tree pane of the sheet as the pane's presenter builds it: its record (kind and
// id) and its text, with its children in order.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

struct SheetTreeNode {
    // Placement view: 0 root, 1 part, 2 placement. Topology: always 2.
    int kind = 0;
    // The placement's or the part instance's id; -1 for the root and part nodes.
    int64_t id = -1;
    std::string text;
    std::vector<SheetTreeNode> children;
};

} // namespace Quorvant
