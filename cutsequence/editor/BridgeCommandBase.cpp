/*
 * Supplies derived commands with the steps for joining bridge trees: comparing and reversing loop
 * directions, hanging a child under a parent and taking it off. Reversal acts on the start cut
 * cached by the loop instance, so it reaches every holder of that object. HangUnder keeps no
 * record of the child's former tree, so the caller takes a BridgeTreeShape beforehand and hands it
 * to TakeOff.
 */
#include "cutsequence/editor/BridgeCommandBase.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "expertlib/BdgeCutParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

double BridgeCommandBase::BridgeWidthOf(const ConfigData* config)
{
    // Configuration, rule and cut parameter may each be null; a gap at any of the three gives 0.0.
    CutSequenceGenerationRule const* const rule = config ? config->GetSeqConfigItem() : nullptr;
    return rule && rule->GetBdgeCutParam() ? rule->GetBdgeCutParam()->GetBdgeWidth() : 0.0;
}

int BridgeCommandBase::DirectionsDiffer(const LoopInstancePtr& a, const LoopInstancePtr& b)
{
    return LoopInstManager::GetCloseLoopInstDir(a) != LoopInstManager::GetCloseLoopInstDir(b) ? 1 : 0;
}

void BridgeCommandBase::ReverseCutDir(const LoopInstancePtr& loop)
{
    if (PatternLoopStartCutPtr const startCut = loop ? loop->CachedStartCut() : PatternLoopStartCutPtr())
        PatternLoopStartCutDataProcessor::ReverseCutDir(startCut);
}

void BridgeCommandBase::ReverseCutDirs(const BridgeSequence& seq)
{
    if (!seq.GetRootBdgeNode())
        return;
    // Instances of one part share the start cut of each of its loops: each is turned once.
    std::set<PatternLoopStartCut const*> turned;
    // Two instances with one start cut would otherwise turn it twice and end in the old direction;
    // the failed insert skips the repeat.
    LoopInstanceListPtr const loops = seq.GetLoopInstList();
    for (LoopInstancePtr const& loop : *loops)
        if (PatternLoopStartCutPtr const startCut = loop ? loop->CachedStartCut() : PatternLoopStartCutPtr())
            if (turned.insert(startCut.get()).second)
                PatternLoopStartCutDataProcessor::ReverseCutDir(startCut);
}

void BridgeCommandBase::HangUnder(const BridgeNodePtr& parent, const BridgeNodePtr& child, const BridgePtPtr& parentPt,
                                  const BridgePtPtr& childPt) const
{
    // Has to come first: the child's former parent and link are overwritten below, and re-rooting
    // still needs them.
    BridgeSequenceManager::SetAsParent(child);
    parent->GetSubBridgeNodes()->push_back(child);
    child->SetBridgeLink(boost::make_shared<BridgeLink>(parentPt, childPt, BridgeWidthOf(m_pConfigData.get())));
    child->SetParentBdgeNode(parent);
}

void BridgeCommandBase::TakeOff(const BridgeNodePtr& parent, const BridgeNodePtr& child, const BridgeTreeShape& shape)
{
    parent->GetSubBridgeNodes()->RemoveNodeByLoopInst(child->GetLoopInst().get());
    shape.Restore();
}

} // namespace Quorvant
