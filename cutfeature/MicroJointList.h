#pragma once
// The micro-joints of one loop, in the order used everywhere (storage, drawing, points).
// IsModified is the list's own flag; DeleteMJByID sets it when it removes a joint. Copies
// keep the identity and share the joints; Clone gives a new list of clones, each keeping the
// parent id of the joint it was made from.
#include "cutfeature/LeadType.h"
#include "cutfeature/MicroJoint.h"
#include "machinelib/DataObjectList.h"

namespace Quorvant {

class MicroJointList : public DataObjectList<MicroJoint> {
public:
    MicroJointList() = default;
    MicroJointList(const MicroJointList& other) = default;
    MicroJointList& operator=(const MicroJointList& other) = default;
    ~MicroJointList() override = default;

    IDataPtr Clone() const override;

    MicroJointPtr GetMJByID(int64_t id) const { return GetItemByID(id); }
    void DeleteMJByID(int64_t id);

    // The same-value checks of a selection; each gives 1 for an empty list. Widths, lengths
    // and angles compare with the first joint's within 1e-9.
    int HasSameWidth() const;
    // 1 when every joint has the first joint's enable flag for that lead (any other lead type
    // gives 1).
    int EanbleLead(tagLeadType type) const;
    int HasSameLeadLen(tagLeadType type) const;
    int HasSameLeadAng(tagLeadType type) const;
    // The first joint's pattern and element index, and a percent within 0.0001 of its.
    bool HasSamePosition() const;

private:
    template <typename Value>
    int AllNear(Value value) const;
};

using MicroJointListPtr = boost::shared_ptr<MicroJointList>;

} // namespace Quorvant
