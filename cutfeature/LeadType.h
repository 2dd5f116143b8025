#pragma once

namespace Quorvant {

// The role a lead was made for. The slot a lead sits in (lead-in or lead-out of its start
// cut) decides how it is used, not this mark.
enum tagLeadType : int {
    LEAD_TYPE_IN = 0,
    LEAD_TYPE_OUT = 1,
};

} // namespace Quorvant
