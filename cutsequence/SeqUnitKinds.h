#pragma once
// The sequence kinds as the sequence pane shows them: the order of the tree's kind nodes, the
// text of each kind (also the grid's second column) and its image in the tree's image list
// (image 0 is the root's).
#include "cutsequence/CutSequenceType.h"

#include <array>
#include <string>

namespace Quorvant {

struct SeqUnitKind {
    CutSequenceType type;
    int textId;
    int image;
};

class SeqUnitKinds {
public:
    static constexpr int RootTextId = 15601;
    static constexpr int RootImage = 0;
    static constexpr int InstanceTextId = 10706;

    // In the tree's order.
    static const std::array<SeqUnitKind, 8>& All();
    // The translated text of a kind; empty for a value outside the table.
    static std::string Text(int type);
};

} // namespace Quorvant
