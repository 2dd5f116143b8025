// The topology family of PartPmtManager: the nesting of part instances in holes by boxes.
#include "partlayout/calc/PartPmtManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The smallest of the holes whose box takes the box in: with holes nested in one another
// (a ring around an island with holes of its own), the hole the box really lies in.
std::map<int64_t, Rect2D>::const_iterator InnermostHole(std::map<int64_t, Rect2D> const& holes, Rect2D const& box)
{
    auto best = holes.end();
    for (auto hole = holes.begin(); hole != holes.end(); ++hole) {
        if (!hole->second.IncludeRect(box))
            continue;
        if (best == holes.end() || hole->second.GetWidth() * hole->second.GetHeight() <
                                       best->second.GetWidth() * best->second.GetHeight())
            best = hole;
    }
    return best;
}

} // namespace

PartInstTopItemListPtr PartPmtManager::CalcPartTopStruct(const PartInstanceListPtr& instances,
                                                         const PartInstanceRectMap& rectCache, PartTopItemMap& idMap)
{
    auto top = boost::make_shared<PartInstTopItemList>();
    if (!instances)
        return top;
    for (const PartInstancePtr& instance : *instances) {
        if (!instance)
            continue;
        auto item = boost::make_shared<PartInstTopItem>(instance);
        // The cache is built from the same list; an instance missing from it keeps zero boxes
        // rather than planting an entry in the caller's cache.
        auto const found = rectCache.find(instance->GetID());
        if (found != rectCache.end()) {
            item->SetBoundaryRect(found->second.first);
            item->SetInnerRect(found->second.second);
        }
        if (top->empty()) {
            item->SetParentLoopID(-1);
            top->push_back(item);
            idMap[instance->GetID()] = item;
        } else {
            AddPartInstToTop(top, -1, idMap, item);
        }
    }
    return top;
}

PartInstTopItemListPtr PartPmtManager::CalcPartTopStruct(const PartInstanceListPtr& instances,
                                                         const PartInstanceRectMap& rectCache)
{
    PartTopItemMap idMap;
    return CalcPartTopStruct(instances, rectCache, idMap);
}

void PartPmtManager::AddPartInstToTop(const PartInstTopItemListPtr& layer, int64_t parentLoopID,
                                      PartTopItemMap& idMap, const PartInstTopItemPtr& item)
{
    int64_t const id = item->GetPartInstance()->GetID();
    Rect2D const& box = item->GetBoundaryRect();

    // Enclosing pass: the items of the layer that one of the new item's holes takes in.
    std::map<int64_t, Rect2D> const holes = item->GetInnerRect();
    bool found = false;
    for (size_t i = 0; i < layer->size();) {
        PartInstTopItemPtr const enclosed = (*layer)[i];
        auto const hole = InnermostHole(holes, enclosed->GetBoundaryRect());
        if (hole == holes.end()) {
            ++i;
            continue;
        }
        if (!found) {
            item->SetParentItem(enclosed->GetParentItem());
            item->SetParentLoopID(enclosed->GetParentLoopID());
            found = true;
        }
        idMap[id] = item;
        enclosed->SetParentItem(item);
        enclosed->SetParentLoopID(hole->first);
        item->GetSubItemList()->push_back(enclosed);
        layer->RemoveTopItem(enclosed); // the former last item now stands at i
    }
    if (found) {
        layer->push_back(item);
        return;
    }

    // Container pass: the first item of the layer with a hole that takes the new item in,
    // and of its holes the innermost.
    for (const PartInstTopItemPtr& container : *layer) {
        std::map<int64_t, Rect2D> const containerHoles = container->GetInnerRect();
        auto const hole = InnermostHole(containerHoles, box);
        if (hole != containerHoles.end()) {
            int64_t const loopID = hole->first;
            Rect2D const& holeRect = hole->second;
            PartInstTopItemListPtr const subItems = container->GetSubItemList();
            bool holeHoldsItems = false;
            for (const PartInstTopItemPtr& sub : *subItems)
                if (holeRect.IncludeRect(sub->GetBoundaryRect())) {
                    holeHoldsItems = true;
                    break;
                }
            if (!holeHoldsItems) {
                item->SetParentItem(container);
                item->SetParentLoopID(loopID);
                subItems->push_back(item);
                idMap[id] = item;
            } else {
                AddPartInstToTop(subItems, loopID, idMap, item);
            }
            return;
        }
    }

    // Neither: a sibling of the layer's items.
    PartInstTopItemPtr const first = layer->front();
    item->SetParentLoopID(parentLoopID != -1 ? parentLoopID : first->GetParentLoopID());
    item->SetParentItem(first->GetParentItem());
    layer->push_back(item);
    idMap[id] = item;
}

PartInstTopItemListPtr PartPmtManager::GetPartTopLayer(const PartInstTopItemListPtr& layer, int64_t partInstanceID)
{
    if (!layer)
        return PartInstTopItemListPtr();
    for (const PartInstTopItemPtr& item : *layer) {
        if (item->GetPartInstance() && item->GetPartInstance()->GetID() == partInstanceID)
            return layer;
        if (PartInstTopItemListPtr const below = GetPartTopLayer(item->GetSubItemList(), partInstanceID))
            return below;
    }
    return PartInstTopItemListPtr();
}

} // namespace Quorvant
