/*
 * Builds and searches the flat list of part copies on a sheet. AddPartInstanceByPartPlacement
 * expands a placement into one instance for each row and column, and these share the placement
 * object, so the delete and lookup methods find their way back through the placement's id or its
 * part's id. Comparisons go by id and not by pointer, so a different object with the same id
 * counts as a match. GetAllLoopInstanceRect prepares the boxes that GetClosestPartInstance takes
 * to avoid exact distance measurements.
 */
#include "partlayout/model/PartInstanceList.h"

#include "partlayout/model/BoxDistanceBound.h"
#include "partlayout/model/LayoutListOps.h"
#include "partlayout/model/LayoutLimits.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>

namespace Quorvant {

namespace {

// An instance without a placement or a part yields -1, so a search or removal for part id -1 picks
// up such instances.
int64_t PartIdOf(const PartInstance& instance)
{
    PartPlacementPtr const placement = instance.GetPartPlacement();
    return placement && placement->GetPart() ? placement->GetPart()->GetID() : -1;
}

bool OfPlacement(const PartInstance& instance, int64_t placementID)
{
    return instance.GetPartPlacement() && instance.GetPartPlacement()->GetID() == placementID;
}

} // namespace

PartInstanceList::~PartInstanceList() = default;

int PartInstanceList::IsModified() const
{
    // The || binds tighter than the ?:, so the result is 1 when either the list's own flag or an
    // element's flag is set.
    return QvData::IsModified() || LayoutListOps::AnyModified(*this) ? 1 : 0;
}

int64_t PartInstanceList::GetLatestModifyTimeStamp() const
{
    return LayoutListOps::LatestStamp(*this, QvData::GetLatestModifyTimeStamp());
}

// The cloned instances have new ids but still point at the same placements, so an id taken from
// this list finds nothing in the clone, while a search by placement works in both.
IDataPtr PartInstanceList::Clone() const
{
    auto copy = boost::make_shared<PartInstanceList>();
    for (const PartInstancePtr& i : *this)
        copy->push_back(boost::dynamic_pointer_cast<PartInstance>(i->Clone()));
    return copy;
}

void PartInstanceList::AppendPartInstances(const PartInstanceList* other)
{
    if (!other)
        return;
    // The elements are copied out first because a vector must not insert a range of itself; with
    // the copy, a list can be appended to itself and doubles.
    std::vector<PartInstancePtr> const added(other->begin(), other->end());
    insert(end(), added.begin(), added.end());
}

void PartInstanceList::AddPartInstanceByPartPlacement(const PartPlacementPtr& placement)
{
    if (!placement)
        return;
    if (!placement->IsGrid()) {
        push_back(boost::make_shared<PartInstance>(placement));
        return;
    }
    int const rows = placement->GetRowCount();
    int const columns = placement->GetColCount();
    // This test comes before the product, since two negative counts would multiply to a positive
    // number.
    if (rows < 1 || columns < 1)
        return;
    // One factor is widened before multiplying: 70000 x 70000 is 4,900,000,000, which does not fit
    // an int. A grid of exactly kMaxGridCopies still passes, and the limit also bounds the reserve
    // below.
    if (static_cast<int64_t>(rows) * columns > kMaxGridCopies) {
        DebugWarner::Warn(kWarnGridTooLarge);
        return;
    }
    reserve(size() + static_cast<size_t>(rows) * static_cast<size_t>(columns));
    // With 3 rows and 2 columns the order is (0,0), (0,1), (1,0), (1,1), (2,0), (2,1).
    // PartPlacement's own loops run columns outer, so a position in its repeat data is not a
    // position in this run.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            PartInstancePtr const instance = boost::make_shared<PartInstance>(placement);
            instance->SetRow(r);
            instance->SetColumn(c);
            push_back(instance);
        }
    }
}

void PartInstanceList::DeletePartInstanceByPartPlacement(const PartPlacementPtr& placement)
{
    if (!placement)
        return;
    int64_t const id = placement->GetID();
    // remove_if closes the gaps without reordering the rest, then erase drops the leftover tail.
    erase(std::remove_if(begin(), end(), [id](const PartInstancePtr& i) { return OfPlacement(*i, id); }), end());
}

void PartInstanceList::DeletePartInstanceByID(int64_t id)
{
    LayoutListOps::RemoveFirstBySwappingLast(*this, [id](const PartInstancePtr& i) { return i->GetID() == id; });
}

void PartInstanceList::DeletePartInstanceByPartID(int64_t partID)
{
    LayoutListOps::RemoveBySwappingLast(*this, [partID](const PartInstancePtr& i) { return PartIdOf(*i) == partID; });
}

void PartInstanceList::DeletePartInstances(const PartInstanceListPtr& other)
{
    if (!other)
        return;
    // The ids are gathered completely before anything is removed, so other may be this very list,
    // which then ends up empty.
    std::set<int64_t> ids;
    for (const PartInstancePtr& i : *other)
        ids.insert(i->GetID());
    LayoutListOps::RemoveBySwappingLast(*this, [&ids](const PartInstancePtr& i) { return ids.count(i->GetID()) != 0; });
}

PartInstancePtr PartInstanceList::GetPartInstanceByID(int64_t id) const
{
    for (const PartInstancePtr& i : *this) {
        if (i->GetID() == id)
            return i;
    }
    return PartInstancePtr();
}

int PartInstanceList::GetPartInstanceIndex(const PartInstancePtr& instance) const
{
    return instance ? LayoutListOps::IndexOfID(*this, instance->GetID()) : -1;
}

PartInstanceListPtr PartInstanceList::GetPartInstanceByPartPlacement(const PartPlacementPtr& placement) const
{
    auto found = boost::make_shared<PartInstanceList>();
    if (!placement)
        return found;
    for (const PartInstancePtr& i : *this) {
        if (OfPlacement(*i, placement->GetID()))
            found->push_back(i);
    }
    return found;
}

PartInstanceListPtr PartInstanceList::GetPartInsts(int64_t partID) const
{
    auto found = boost::make_shared<PartInstanceList>();
    for (const PartInstancePtr& i : *this) {
        if (PartIdOf(*i) == partID)
            found->push_back(i);
    }
    return found;
}

PartInstanceListPtr PartInstanceList::GetPartInsts_brother(const PartInstancePtr& instance) const
{
    if (!instance)
        return boost::make_shared<PartInstanceList>();
    PartInstanceListPtr const brothers = GetPartInsts(PartIdOf(*instance));
    int64_t const id = instance->GetID();
    // The instance is dropped by id from the new list only; this list keeps it.
    brothers->erase(std::remove_if(brothers->begin(), brothers->end(),
                                   [id](const PartInstancePtr& i) { return i->GetID() == id; }),
                    brothers->end());
    return brothers;
}

PartInstanceListPtr PartInstanceList::GetPartsHasOutLoop() const
{
    auto found = boost::make_shared<PartInstanceList>();
    for (const PartInstancePtr& i : *this) {
        if (i->HasBoundaryLoop())
            found->push_back(i);
    }
    return found;
}

bool PartInstanceList::IsPatternLoopExist(int64_t loopID) const
{
    return std::any_of(begin(), end(), [loopID](const PartInstancePtr& i) { return i->IsPatternLoopExist(loopID); });
}

PartInstancePtr PartInstanceList::GetClosestPartInstance(const Point2D& pt, const PartInstanceRectMap& rects) const
{
    if (empty())
        return PartInstancePtr();
    // The first instance is measured without a box test to give the loop a distance to compare
    // with.
    PartInstancePtr best = front();
    double bestDistance = best->DistanceToPt(pt);
    for (size_t k = 1; k < size(); ++k) {
        const PartInstancePtr& instance = (*this)[k];
        auto const found = rects.find(instance->GetID());
        if (found != rects.end()) {
            // The bound is a least possible distance: with a best of 5, an instance whose box is 8
            // away is skipped unmeasured. The boxes must match the present placements, or a nearer
            // instance could be passed over.
            if (BoxDistanceBound(found->second.first, pt) > bestDistance)
                continue;
        }
        double const d = instance->DistanceToPt(pt);
        // The strict comparison keeps the earlier instance on a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = instance;
        }
    }
    return best;
}

PartInstanceRectMap PartInstanceList::GetAllLoopInstanceRect() const
{
    PartInstanceRectMap rects;
    // Should two instances carry the same id, the later one's boxes replace the earlier one's.
    for (const PartInstancePtr& i : *this)
        rects[i->GetID()] = i->GetAllLoopInstanceRect();
    return rects;
}

} // namespace Quorvant
