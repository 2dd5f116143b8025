#pragma once
// The record that every node of the sequence pane's tree and every row of its grid carries:
// what the item stands for and, for a sequence, the sequence's id.
#include <cstdint>

namespace Quorvant {

struct SeqUnitItemData {
    enum Kind { Root = 0, KindNode = 1, Sequence = 2 };

    int kind = Root;
    // The sequence's id (IData::GetID); -1 for the root and the kind nodes.
    int64_t id = -1;

    bool operator==(const SeqUnitItemData&) const = default;
};

} // namespace Quorvant
