#pragma once
// What the part topology pane does, without windows: the tree of the topology of the sheet's
// part instances (a node per instance, "part name[instance id]", the instances lying in its
// holes below it, depth first), and the instances of the selected nodes handed to the
// part-instance selection (111). It observes nothing: the tree shows the topology of the last
// DisplayPartTop.
#include "partlayout/model/PartInstTopItemList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/panes/SheetTreeNode.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PartLayoutEditor;

// The pane as the presenter sees it.
class IPartTopPane {
public:
    virtual ~IPartTopPane() = default;
    virtual bool IsPaneVisible() const = 0;
    virtual void ShowPane() = 0;
    virtual void ShowTree(const SheetTreeNode& root) = 0;
    virtual void InvalidateRelativeView() = 0;
};

class PartTopPresenter {
public:
    explicit PartTopPresenter(IPartTopPane& pane) : m_pane(pane) {}

    void DisplayPartTop(PartInstTopItemListPtr topology, boost::shared_ptr<PartLayoutEditor> editor);
    // A root (kind 0) whose children are the top-level items.
    SheetTreeNode BuildTree() const;
    // The instances of the ids found anywhere in the topology, in order.
    PartInstanceListPtr GetPartInsts(const std::vector<int64_t>& ids) const;
    void SelectionChanged(const std::vector<int64_t>& ids);

private:
    IPartTopPane& m_pane;
    PartInstTopItemListPtr m_pTopology;
    boost::shared_ptr<PartLayoutEditor> m_pEditor;
};

} // namespace Quorvant
