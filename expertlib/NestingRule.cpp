/*
 * Clones a nesting rule, setting the parent id explicitly after FreshCopy.
 */
#include "expertlib/NestingRule.h"

#include "expertlib/FreshCopy.h"

namespace Quorvant {

IDataPtr NestingRule::Clone() const
{
    boost::shared_ptr<NestingRule> rule = FreshCopy(*this);
    rule->SetParentID(GetParentID());
    return rule;
}

} // namespace Quorvant
