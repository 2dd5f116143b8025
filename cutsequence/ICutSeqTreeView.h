#pragma once
// The tree control of the sequence pane as its presenter sees it: nodes with texts, images and
// records, and the selected nodes in the order in which the user selected them. The control
// owns the records: deleting the nodes frees them, and so does the control's destruction.
#include "cutsequence/SeqUnitItemData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class ICutSeqTreeView {
public:
    // A node of the control; 0 is no node (as a parent: the top level).
    using Node = std::uintptr_t;

    virtual ~ICutSeqTreeView() = default;

    // Around a whole fill (a control may hold its repaints meanwhile).
    virtual void BeginFill() {}
    virtual void EndFill() {}
    virtual void DeleteAllNodes() = 0;
    // Appends a node under the parent, last; the image serves as the selected image too.
    virtual Node InsertNode(Node parent, const std::string& text, int image, const SeqUnitItemData& record) = 0;
    virtual void ExpandNode(Node node) = 0;
    virtual std::vector<Node> GetSelectedNodes() const = 0;
    virtual SeqUnitItemData GetNodeRecord(Node node) const = 0;
    // In display order.
    virtual std::vector<Node> GetChildNodes(Node node) const = 0;
};

} // namespace Quorvant
