#pragma once
// One node of the tree of parts lying in holes of other parts: a part instance, the item and
// the hole it lies in, the items lying in its own holes, and its boxes on the sheet. The
// parent link does not own the parent, so a tree dropped by its holder is freed whole; the
// parent stays reachable while the tree is held from its top level. Copies share the
// instance, parent and sub-item list and copy the boxes; Clone is empty.
#include "basedata/QvData.h"
#include "partlayout/model/PartInstance.h"

#include <boost/weak_ptr.hpp>

#include <map>

namespace Quorvant {

class PartInstTopItem;
class PartInstTopItemList;
using PartInstTopItemPtr = boost::shared_ptr<PartInstTopItem>;
using PartInstTopItemListPtr = boost::shared_ptr<PartInstTopItemList>;

class PartInstTopItem : public QvData {
public:
    // No parent, a new empty sub-item list, a zero box, no inner boxes; the parent loop id
    // is -1 until the topology builder sets it.
    explicit PartInstTopItem(PartInstancePtr instance);
    PartInstTopItem(const PartInstTopItem& other) = default;
    PartInstTopItem& operator=(const PartInstTopItem& other) = default;
    ~PartInstTopItem() override;

    PartInstancePtr GetPartInstance() const { return m_instance; }
    void SetPartInstance(PartInstancePtr instance) { m_instance = std::move(instance); }
    // Empty at the top level, or when the parent is gone.
    PartInstTopItemPtr GetParentItem() const { return m_parent.lock(); }
    void SetParentItem(const PartInstTopItemPtr& parent) { m_parent = parent; }
    int64_t GetParentLoopID() const { return m_parentLoopID; }
    void SetParentLoopID(int64_t loopID) { m_parentLoopID = loopID; }
    PartInstTopItemListPtr GetSubItemList() const { return m_subItems; }
    void SetSubItemList(PartInstTopItemListPtr subItems) { m_subItems = std::move(subItems); }
    const Rect2D& GetBoundaryRect() const { return m_boundaryRect; }
    void SetBoundaryRect(const Rect2D& rect) { m_boundaryRect = rect; }
    std::map<int64_t, Rect2D> GetInnerRect() const { return m_innerRects; }
    void SetInnerRect(std::map<int64_t, Rect2D> rects) { m_innerRects = std::move(rects); }

    // Appends every item below this one without sub-items, depth first in list order; never
    // the item itself.
    void GetLeafTopItem(const PartInstTopItemListPtr& out) const;

private:
    PartInstancePtr m_instance;
    boost::weak_ptr<PartInstTopItem> m_parent;
    int64_t m_parentLoopID = -1;
    PartInstTopItemListPtr m_subItems;
    Rect2D m_boundaryRect;
    std::map<int64_t, Rect2D> m_innerRects;
};

} // namespace Quorvant
