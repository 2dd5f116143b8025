/*
 * Copies a no-lead lead by handing on its lead type.
 */
#include "cutfeature/LeadInOutNone.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr LeadInOutNone::Clone() const
{
    return boost::make_shared<LeadInOutNone>(GetLeadType());
}

} // namespace Quorvant
