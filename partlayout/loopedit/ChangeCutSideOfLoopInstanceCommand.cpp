/*
 * Switches the cut side of a list of loop instances and can put the former side and leads back.
 * The constructor snapshots each start cut before Do can run; Do works from the side-switch
 * records, while UnDo ignores them and restores from the snapshot.
 */
#include "partlayout/loopedit/ChangeCutSideOfLoopInstanceCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

std::pair<int64_t, int64_t> KeyOf(const LoopInstance& loopInst)
{
    return {loopInst.GetPartInstanceID(), loopInst.GetLoopID()};
}

PatternLoopStartCutPtr StartCutOf(const LoopInstance& loopInst)
{
    return loopInst.GetCacheData()->GetLoopStartCutData();
}

} // namespace

ChangeCutSideOfLoopInstanceCommand::ChangeCutSideOfLoopInstanceCommand(EditorData editorData,
                                                                       LoopInstanceListPtr loopInsts,
                                                                       std::vector<CutSideSwitchState> records,
                                                                       LeadAssignmentRulePtr leadRule)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::SwitchCutSideName), std::move(editorData)),
      m_loopInsts(loopInsts ? std::move(loopInsts) : boost::make_shared<LoopInstanceList>()),
      m_records(std::move(records)), m_pLeadRule(std::move(leadRule))
{
    // The member is walked because the parameter has been moved from, and a null list has become
    // an empty one by now. Each loop instance needs a cache with a start cut, as neither is tested
    // here.
    for (const LoopInstancePtr& loopInst : *m_loopInsts) {
        PatternLoopStartCutPtr const startCut = StartCutOf(*loopInst);
        m_originals.emplace(KeyOf(*loopInst),
                            Original{startCut->GetLoopCutSide(), startCut->GetLeadIn(), startCut->GetLeadOut()});
    }
}

void ChangeCutSideOfLoopInstanceCommand::Do()
{
    // Record i belongs to loop instance i, so both lists must be in the same order. The shorter
    // one ends the loop: with three instances and two records the third keeps its side.
    for (size_t i = 0; i < m_loopInsts->size() && i < m_records.size(); ++i) {
        PatternLoopStartCutPtr const startCut = StartCutOf(*m_loopInsts->at(i));
        PatternLoopStartCutDataProcessor::SwitchCutSide(startCut, m_records[i], m_pLeadRule.get());
        startCut->SetModified(1);
    }
}

void ChangeCutSideOfLoopInstanceCommand::UnDo()
{
    for (const LoopInstancePtr& loopInst : *m_loopInsts) {
        PatternLoopStartCutPtr const startCut = StartCutOf(*loopInst);
        // The lookup throws for an unknown key, so the part-instance and loop ids must not change
        // between construction and undo.
        const Original& original = m_originals.at(KeyOf(*loopInst));
        startCut->SetLoopCutSide(original.side);
        startCut->SetLeadIn(original.leadIn);
        startCut->SetLeadOut(original.leadOut);
        startCut->SetModified(1);
        // The cache is updated last, once the side and both leads are back in place.
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    }
}

} // namespace Quorvant
