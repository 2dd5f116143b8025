#pragma once
// No lead (kind 0): the tool starts and stops on the contour. It has no sizes.
#include "cutfeature/LeadInOutBase.h"

namespace Quorvant {

class LeadInOutNone : public LeadInOutBase {
public:
    explicit LeadInOutNone(tagLeadType type) : LeadInOutBase(type) {}
    LeadInOutNone(const LeadInOutNone& other) = default;
    LeadInOutNone& operator=(const LeadInOutNone& other) = default;
    ~LeadInOutNone() override = default;

    tagLeadInOutType GetLeadInOutType() const override { return LEAD_NONE; }
    // A new lead (new id) of the same lead type.
    IDataPtr Clone() const override;
};

} // namespace Quorvant
