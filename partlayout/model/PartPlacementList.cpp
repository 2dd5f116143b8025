/*
 * Holds the placements of a sheet and answers questions about them as a whole: which is nearest,
 * which lie in a rectangle, which parts they use, how many copies they make and what box they
 * cover. Per-placement work such as distance, box and geometry is left to PartPlacement, and the
 * results are combined here. Placements and parts are matched by id. Filtered lists share the
 * placement objects with this list, so a change made through one shows in the other, while Clone
 * makes new placements.
 */
#include "partlayout/model/PartPlacementList.h"

#include "partlayout/model/BoxDistanceBound.h"
#include "partlayout/model/LayoutListOps.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <set>

namespace Quorvant {

PartPlacementList::~PartPlacementList() = default;

int PartPlacementList::IsModified() const
{
    // The || is evaluated before the ?:, so either the list's own flag or that of one element
    // gives 1.
    return QvData::IsModified() || LayoutListOps::AnyModified(*this) ? 1 : 0;
}

int64_t PartPlacementList::GetLatestModifyTimeStamp() const
{
    return LayoutListOps::LatestStamp(*this, QvData::GetLatestModifyTimeStamp());
}

// The cloned placements have new ids but share part and CAM data with the originals, so searching
// the clone by part id works while an old placement id finds nothing.
IDataPtr PartPlacementList::Clone() const
{
    auto copy = boost::make_shared<PartPlacementList>();
    for (const PartPlacementPtr& p : *this)
        copy->push_back(boost::dynamic_pointer_cast<PartPlacement>(p->Clone()));
    return copy;
}

void PartPlacementList::AppendPartPmts(const PartPlacementList* other)
{
    if (!other)
        return;
    // A copy first, so that a list may be appended to itself.
    std::vector<PartPlacementPtr> const added(other->begin(), other->end());
    insert(end(), added.begin(), added.end());
}

PartPlacementPtr PartPlacementList::GetPartPlacementByID(int64_t id) const
{
    for (const PartPlacementPtr& p : *this) {
        if (p->GetID() == id)
            return p;
    }
    return PartPlacementPtr();
}

int PartPlacementList::GetPartPlacementIndex(const PartPlacementPtr& placement) const
{
    return placement ? LayoutListOps::IndexOfID(*this, placement->GetID()) : -1;
}

// A grid competes with its nearest copy, since DistanceTo already takes the least over the copies.
PartPlacementPtr PartPlacementList::GetPartPlacementClosestTo(const Point2D& pt) const
{
    if (empty())
        return PartPlacementPtr();
    PartPlacementPtr best = front();
    double bestDistance = best->DistanceTo(pt);
    for (size_t i = 1; i < size(); ++i) {
        double const d = (*this)[i]->DistanceTo(pt);
        // On a tie the later placement wins: distances of 4, 7 and 4 return the third.
        // PartInstanceList keeps the earlier one, so the two searches can differ on equal
        // distances.
        if (d <= bestDistance) {
            bestDistance = d;
            best = (*this)[i];
        }
    }
    return best;
}

PartPlacementPtr PartPlacementList::GetPartPlacementClosestTo(const Point2D& pt,
                                                             std::map<int64_t, Rect2D>& rects) const
{
    if (empty())
        return PartPlacementPtr();
    PartPlacementPtr best = front();
    double bestDistance = best->DistanceTo(pt);
    for (size_t i = 1; i < size(); ++i) {
        const PartPlacementPtr& p = (*this)[i];
        // find, not operator[]: a placement missing from the caller's map must neither plant
        // a zero box there nor be skipped.
        auto const found = rects.find(p->GetID());
        if (found != rects.end()) {
            // Only a box strictly farther than the best is skipped. One at exactly the best
            // distance is still measured, because it could tie and a later tie wins. The boxes
            // must be current, or a nearer placement could be left out.
            if (BoxDistanceBound(found->second, pt) > bestDistance)
                continue;
        }
        double const d = p->DistanceTo(pt);
        if (bestDistance >= d) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

PartPlacementListPtr PartPlacementList::GetPartPlacementInRect(const Rect2D& rect) const
{
    auto found = boost::make_shared<PartPlacementList>();
    for (const PartPlacementPtr& p : *this) {
        // The box of a grid covers all its copies, so a grid is selected or left out as one; there
        // is no selection of single copies here.
        if (rect.IncludeRect(p->GetRectBox()))
            found->push_back(p);
    }
    return found;
}

PartPlacementListPtr PartPlacementList::GetPartPlacementByPartID(int64_t partID) const
{
    auto found = boost::make_shared<PartPlacementList>();
    for (const PartPlacementPtr& p : *this) {
        if (p->GetPart() && p->GetPart()->GetID() == partID)
            found->push_back(p);
    }
    return found;
}

IntegerListPtr PartPlacementList::GetPartIDList() const
{
    auto ids = boost::make_shared<IntegerList>();
    std::set<int64_t> seen;
    for (const PartPlacementPtr& p : *this) {
        // insert reports true only for an id not seen before, so each part is listed once, in the
        // order of its first placement.
        if (p->GetPart() && seen.insert(p->GetPart()->GetID()).second)
            ids->AddInt(p->GetPart()->GetID());
    }
    return ids;
}

namespace {

// A grid without rows or columns has no copy; the product is taken wide so that counts that
// no editor lets through (each is bounded by kMaxGridCopies there) cannot overflow.
int64_t CopiesOf(const PartPlacement& p)
{
    if (!p.IsGrid())
        return 1;
    if (p.GetRowCount() < 1 || p.GetColCount() < 1)
        return 0;
    return static_cast<int64_t>(p.GetRowCount()) * p.GetColCount();
}

int Saturated(int64_t count)
{
    // The sum is kept in 64 bits and capped only at the end: a single 50000 x 50000 grid counts
    // 2,500,000,000 and is returned as 2147483647.
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

int PartPlacementList::GetPartCount(int64_t partID) const
{
    int64_t count = 0;
    for (const PartPlacementPtr& p : *this) {
        if (p->GetPart() && p->GetPart()->GetID() == partID)
            count += CopiesOf(*p);
    }
    return Saturated(count);
}

// Placements without a part are counted here as well, so the total can exceed the sum of the
// counts by part id.
int PartPlacementList::GetPartCount() const
{
    int64_t count = 0;
    for (const PartPlacementPtr& p : *this)
        count += CopiesOf(*p);
    return Saturated(count);
}

void PartPlacementList::RemovePartPmt(const PartPlacementPtr& placement)
{
    if (!placement)
        return;
    // The id is read before the removal because placement may be a reference to an element of this
    // list, which changes when the last element is moved into the freed slot. Indices from
    // GetPartPlacementIndex do not hold after a removal for the same reason.
    int64_t const id = placement->GetID();
    LayoutListOps::RemoveFirstBySwappingLast(*this, [id](const PartPlacementPtr& p) { return p->GetID() == id; });
}

void PartPlacementList::DeletePartPmtByPartID(int64_t partID)
{
    LayoutListOps::RemoveBySwappingLast(
        *this, [partID](const PartPlacementPtr& p) { return p->GetPart() && p->GetPart()->GetID() == partID; });
}

void PartPlacementList::DelPartPmtList(const PartPlacementListPtr& other)
{
    if (!other)
        return;
    // Collecting the ids first allows other to be this list itself.
    std::set<int64_t> ids;
    for (const PartPlacementPtr& p : *other)
        ids.insert(p->GetID());
    LayoutListOps::RemoveBySwappingLast(*this, [&ids](const PartPlacementPtr& p) { return ids.count(p->GetID()) != 0; });
}

boost::shared_ptr<LineArc2DList> PartPlacementList::Calculate2DLineArcs() const
{
    auto all = boost::make_shared<LineArc2DList>();
    for (const PartPlacementPtr& p : *this) {
        boost::shared_ptr<LineArc2DList> const items = p->Calculate2DLineArcs();
        all->insert(all->end(), items->begin(), items->end());
    }
    return all;
}

std::map<int64_t, PartCadDataPtr> PartPlacementList::GetAllPartCadData() const
{
    std::map<int64_t, PartCadDataPtr> geometry;
    for (const PartPlacementPtr& p : *this) {
        // emplace leaves an existing entry alone, so a part placed several times keeps the
        // geometry from its first placement. A part whose CAD data is null still gets an entry.
        if (p->GetPart())
            geometry.emplace(p->GetPart()->GetID(), p->GetPart()->GetCadData());
    }
    return geometry;
}

PartListPtr PartPlacementList::GetPartList() const
{
    auto parts = boost::make_shared<PartList>();
    std::set<int64_t> seen;
    for (const PartPlacementPtr& p : *this) {
        if (p->GetPart() && seen.insert(p->GetPart()->GetID()).second)
            parts->push_back(p->GetPart());
    }
    return parts;
}

PatternLoopMicroJointListPtr PartPlacementList::GetAllLoopMJList() const
{
    auto all = boost::make_shared<PatternLoopMicroJointList>();
    for (const PartPlacementPtr& p : *this) {
        // Placements without CAM data add nothing. Those that share one CAM data set add its
        // entries once each, so the result can hold repeats; GetAllLoopCornerList works the same
        // way.
        if (!p->GetCamData())
            continue;
        PatternLoopMicroJointListPtr const sets = p->GetCamData()->GetLoopMicroJointList();
        all->insert(all->end(), sets->begin(), sets->end());
    }
    return all;
}

PatternLoopCornerListPtr PartPlacementList::GetAllLoopCornerList() const
{
    auto all = boost::make_shared<PatternLoopCornerList>();
    for (const PartPlacementPtr& p : *this) {
        if (!p->GetCamData())
            continue;
        PatternLoopCornerListPtr const sets = p->GetCamData()->GetLoopCornerList();
        all->insert(all->end(), sets->begin(), sets->end());
    }
    return all;
}

Rect2D PartPlacementList::GetRectBox() const
{
    if (empty())
        return Rect2D();
    // Starts from a real box because a default Rect2D is all zeros and would pull the origin in: a
    // lone box from X 100 to 200 would come out as 0 to 200.
    Rect2D box = front()->GetRectBox();
    for (size_t i = 1; i < size(); ++i)
        box.Unite((*this)[i]->GetRectBox());
    return box;
}

} // namespace Quorvant
