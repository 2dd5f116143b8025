/*
 * Clones the rule with a value list of its own; a rule without a list yields a clone with an empty
 * one.
 */
#include "expertlib/NcGenerationRule.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

namespace Quorvant {

IDataPtr NcGenerationRule::Clone() const
{
    NcGenerationRulePtr rule = FreshCopy(*this);
    rule->m_values = m_values ? ClonePart(m_values) : NCConfigValListPtr(new NCConfigValList);
    return rule;
}

} // namespace Quorvant
