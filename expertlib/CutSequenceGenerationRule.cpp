/*
 * Builds the cut sequence rule with its six parameter records, derives the direction in which
 * strips advance, and clones rule and records together.
 */
#include "expertlib/CutSequenceGenerationRule.h"

#include "machinelib/ClonePart.h"

namespace Quorvant {

CutSequenceGenerationRule::CutSequenceGenerationRule()
    : m_comCut(new ComCutParam), m_bdgeCut(new BdgeCutParam), m_gridCut(new GridCutParam),
      m_flyCut(new FlyCutParam), m_collisionAvoid(new CollisionAvoidParam), m_chainCut(new ChainCutParam)
{
}

tagPosition CutSequenceGenerationRule::GetGlobalCutDirection() const
{
    const bool upper = m_startCorner == RECT_LEFT_TOP || m_startCorner == RECT_RIGHT_TOP;
    const bool right = m_startCorner == RECT_RIGHT_BOTTOM || m_startCorner == RECT_RIGHT_TOP;
    // Only one side of the corner matters per direction: from the upper right corner, Y gives left
    // and X gives bottom.
    if (m_partSeqDir == SEQ_POLICY_Y)
        return right ? POSITION_LEFT : POSITION_RIGHT;
    return upper ? POSITION_BOTTOM : POSITION_TOP;
}

IDataPtr CutSequenceGenerationRule::Clone() const
{
    // The copy still shares all six records, so each is replaced below; a new record needs its
    // line here too.
    CutSequenceGenerationRulePtr rule = FreshCopy(*this);
    rule->m_comCut = ClonePart(m_comCut);
    rule->m_bdgeCut = ClonePart(m_bdgeCut);
    rule->m_gridCut = ClonePart(m_gridCut);
    rule->m_flyCut = ClonePart(m_flyCut);
    rule->m_collisionAvoid = ClonePart(m_collisionAvoid);
    rule->m_chainCut = ClonePart(m_chainCut);
    return rule;
}

} // namespace Quorvant
