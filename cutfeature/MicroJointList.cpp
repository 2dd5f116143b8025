/*
 * Answers whether a selection of joints agrees on a value, by comparing each joint with the first
 * one and stopping at the first mismatch. Widths, flags, lengths and angles share one template,
 * while position has its own loop because it combines ids with a percent. The joints are
 * dereferenced unchecked, so the list must hold no null entries.
 */
#include "cutfeature/MicroJointList.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

IDataPtr MicroJointList::Clone() const
{
    // Begins with an empty list because a copied one would share its joints.
    auto copy = boost::make_shared<MicroJointList>();
    CloneItemsInto(*copy);
    return copy;
}

void MicroJointList::DeleteMJByID(int64_t id)
{
    // The size tells whether the id was found; an unknown id leaves the modified flag alone.
    size_t const before = size();
    DeleteItemByID(id);
    if (size() != before)
        SetModified(1);
}

template <typename Value>
int MicroJointList::AllNear(Value value) const
{
    if (empty())
        return 1;
    double const first = value(*front());
    for (auto const& joint : *this)
        if (std::fabs(value(*joint) - first) > 1e-9)
            return 0;
    return 1;
}

int MicroJointList::HasSameWidth() const
{
    return AllNear([](MicroJoint const& j) { return j.GetWidth(); });
}

int MicroJointList::EanbleLead(tagLeadType type) const
{
    if (type != LEAD_TYPE_IN && type != LEAD_TYPE_OUT)
        return 1;
    return AllNear([type](MicroJoint const& j) {
        int const on = type == LEAD_TYPE_IN ? j.EnableLeadIn() : j.EnableLeadOut();
        // Flags are reduced to 1 or 0, so differing nonzero values count as equal.
        return on ? 1.0 : 0.0;
    });
}

int MicroJointList::HasSameLeadLen(tagLeadType type) const
{
    // Here a type other than LEAD_TYPE_IN is read as the lead-out.
    return AllNear([type](MicroJoint const& j) { return type == LEAD_TYPE_IN ? j.GetLeadInLen() : j.GetLeadOutLen(); });
}

int MicroJointList::HasSameLeadAng(tagLeadType type) const
{
    return AllNear([type](MicroJoint const& j) { return type == LEAD_TYPE_IN ? j.GetLeadInAng() : j.GetLeadOutAng(); });
}

bool MicroJointList::HasSamePosition() const
{
    if (empty())
        return true;
    MicroJoint const& first = *front();
    for (auto const& joint : *this) {
        // The extra 1e-12 absorbs rounding, so 0.5 and 0.5001 still match.
        if (joint->GetPatternID() != first.GetPatternID() ||
            joint->GetPatternPosition().GetIndex() != first.GetPatternPosition().GetIndex() ||
            std::fabs(joint->GetPatternPosition().GetPercent() - first.GetPatternPosition().GetPercent()) > 0.0001 + 1e-12)
            return false;
    }
    return true;
}

} // namespace Quorvant
