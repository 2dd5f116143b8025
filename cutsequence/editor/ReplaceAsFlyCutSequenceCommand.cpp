/*
 * Swaps the sequences over a set of holes for one fly cut, and repeats the swap per set when the
 * other instances are included. HoleSets yields the targets for both halves of the work:
 * LoopLeftOut tests each set against the list, and MakeReplacements walks the same sets to
 * replace. MakeReplacements does not repeat that test, so LoopLeftOut has to be asked before the
 * command runs.
 */
#include "cutsequence/editor/ReplaceAsFlyCutSequenceCommand.h"

#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/FlyCutSequenceManager.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/FlyCutParam.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// The holes are copied into a list of the command's own, so later changes to the caller's list do
// not alter the targets. A null list becomes an empty one, which is why the methods below use
// m_pHoles unchecked.
ReplaceAsFlyCutSequenceCommand::ReplaceAsFlyCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                               ConfigDataPtr configData, PartInstanceListPtr partInsts,
                                                               LoopInstanceListPtr holes, bool applyToOthers)
    : HoleSeqReplaceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pPartInsts(std::move(partInsts)),
      m_pHoles(holes ? boost::make_shared<LoopInstanceList>(*holes) : boost::make_shared<LoopInstanceList>()),
      m_bApplyToOthers(applyToOthers)
{
}

ReplaceAsFlyCutSequenceCommand::~ReplaceAsFlyCutSequenceCommand() = default;

std::vector<LoopInstanceListPtr> ReplaceAsFlyCutSequenceCommand::HoleSets() const
{
    // The chosen holes stay at index 0 even when empty; MakeReplacements relies on that position.
    std::vector<LoopInstanceListPtr> sets{m_pHoles};
    if (!m_bApplyToOthers || m_pHoles->empty() || !m_pPartInsts)
        return sets;
    // The first hole alone decides whose part is searched, so the holes are expected to belong to
    // one instance.
    PartInstanceListPtr const others = m_pPartInsts->GetPartInsts_brother(m_pHoles->front()->GetPartInstance());
    for (PartInstancePtr const& other : *others) {
        LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(other);
        auto mapped = boost::make_shared<LoopInstanceList>();
        for (LoopInstancePtr const& hole : *m_pHoles)
            if (LoopInstancePtr const same = loops->GetLoopInst(hole->GetLoopID()))
                mapped->push_back(same);
        // A loop without a counterpart is left out, so this set can be smaller than the chosen
        // one, or empty.
        sets.push_back(mapped);
    }
    return sets;
}

LoopInstancePtr ReplaceAsFlyCutSequenceCommand::LoopLeftOut() const
{
    for (LoopInstanceListPtr const& holes : HoleSets())
        if (LoopInstancePtr const outside = LoopOutside(m_pCutSeqs->GetCutSequencesByLoopInstances_2(holes), *holes))
            return outside;
    return LoopInstancePtr();
}

void ReplaceAsFlyCutSequenceCommand::MakeReplacements()
{
    CutSequenceGenerationRule const* const rule = m_pConfigData ? m_pConfigData->GetSeqConfigItem() : nullptr;
    FlyCutParamPtr const param = rule ? rule->GetFlyCutParam() : FlyCutParamPtr();
    std::vector<LoopInstanceListPtr> const sets = HoleSets();
    SeqsByIndex const old = m_pCutSeqs->GetCutSequencesByLoopInstances_2(m_pHoles);
    // Without a configuration, rule or parameter the cut is not vertical and the radius is 0.0.
    auto const fly = boost::make_shared<FlyCutSequence>(
        m_pHoles, FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq(old, m_pConfigData.get(), m_pHoles),
        param && param->IsVerticalCut(), param ? param->GetMax_turing_radius() : 0.0);
    Replace({fly}, old);
    // Index 0 was replaced above.
    for (size_t i = 1; i < sets.size(); ++i) {
        SeqsByIndex const oldOfOther = m_pCutSeqs->GetCutSequencesByLoopInstances_2(sets[i]);
        if (oldOfOther.empty())
            continue;
        // Flag and radius come with the clone; holes and start corner belong to each instance.
        auto const copy = boost::dynamic_pointer_cast<FlyCutSequence>(fly->Clone());
        copy->SetLoopInsts(sets[i]);
        copy->SetStartCorner(FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq(oldOfOther, m_pConfigData.get(), sets[i]));
        Replace({copy}, oldOfOther);
    }
}

} // namespace Quorvant
