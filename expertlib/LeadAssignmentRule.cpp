/*
 * Picks one of a rule's four shared leads by loop kind and direction, and clones a rule down to
 * its leads.
 */
#include "expertlib/LeadAssignmentRule.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

namespace Quorvant {

LeadAssignmentRule::LeadAssignmentRule()
    : m_innerIn(new LeadInOutData), m_innerOut(new LeadInOutData), m_outerIn(new LeadInOutData),
      m_outerOut(new LeadInOutData)
{
}

LeadInOutDataPtr LeadAssignmentRule::GetLead(bool inner, bool leadIn) const
{
    if (inner)
        return leadIn ? m_innerIn : m_innerOut;
    return leadIn ? m_outerIn : m_outerOut;
}

IDataPtr LeadAssignmentRule::Clone() const
{
    boost::shared_ptr<LeadAssignmentRule> rule = FreshCopy(*this);
    // The copy still shares its leads with the original here; without these four replacements,
    // editing a lead of the clone would change the original too.
    rule->m_innerIn = ClonePart(m_innerIn);
    rule->m_innerOut = ClonePart(m_innerOut);
    rule->m_outerIn = ClonePart(m_outerIn);
    rule->m_outerOut = ClonePart(m_outerOut);
    return rule;
}

} // namespace Quorvant
