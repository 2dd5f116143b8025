/*
 * Swaps the tool data of several loops and adjusts their start cuts to match, working on two lists
 * paired by index. The constructor records the old values before anything changes, and Do writes
 * the new tool data and calls FitStartCut for each pair. FitStartCut notes the ids of the start
 * cuts it really altered, and UnDo uses that set to leave the others alone. Without a tool
 * instance both Do and UnDo do nothing.
 */
#include "cutfeature/editor/ChangeToolOfPatternLoopCommand.h"

#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/StartCutPtType.h"
#include "cutfeature/editor/LoopToolCommandRange.h"
#include "cutfeature/editor/LoopToolEditText.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

constexpr double kChangeToolOfPatternLoopOpenTolerance = 0.0001;

// A null list counts as empty, so the loops over the common indexes never touch it.
size_t CountOf(PatternLoopToolListPtr const& tools)
{
    return tools ? tools->size() : 0;
}

size_t CountOf(PatternLoopStartCutListPtr const& startCuts)
{
    return startCuts ? startCuts->size() : 0;
}

} // namespace

ChangeToolOfPatternLoopCommand::ChangeToolOfPatternLoopCommand(EditorData editorData, PatternLoopToolListPtr tools,
                                                               ToolInstancePtr toolInstance,
                                                               PatternLoopStartCutListPtr startCuts,
                                                               LeadAssignmentRulePtr leadRule)
    : CommandBase(LoopToolEditText::TranslateString(LoopToolEditText::ChangeLoopToolName), std::move(editorData)),
      m_pTools(std::move(tools)), m_pToolInstance(std::move(toolInstance)), m_pStartCuts(std::move(startCuts)),
      m_pLeadRule(std::move(leadRule))
{
    // Only indexes held by both lists are recorded: with three tools and two start cuts there are
    // two states.
    size_t const count = std::min(CountOf(m_pTools), CountOf(m_pStartCuts));
    for (size_t i = 0; i < count; ++i) {
        OldState state;
        if (PatternLoopToolPtr const& tool = (*m_pTools)[i]) {
            state.name = tool->GetToolName();
            state.width = tool->GetToolWidth();
            state.colour = tool->GetToolColor();
            // The pointer is enough to restore the conditions, because Do gives the tool a new
            // list and does not edit this one.
            state.conditions = tool->GetCondNodeList();
        }
        if (PatternLoopStartCutPtr const& startCut = (*m_pStartCuts)[i]) {
            state.side = startCut->GetLoopCutSide();
            state.leadIn = startCut->GetLeadIn();
            state.leadOut = startCut->GetLeadOut();
        }
        // A state is stored even when the tool or start cut is null, so that m_oldStates[i] still
        // belongs to index i in UnDo.
        m_oldStates.push_back(std::move(state));
    }
}

// Relies on Do having checked the tool instance. A null start cut, or one without a loop, is
// passed over.
void ChangeToolOfPatternLoopCommand::FitStartCut(PatternLoopStartCutPtr const& startCut)
{
    IPatternLoopPtr const loop = startCut ? startCut->GetPatternLoop() : IPatternLoopPtr();
    if (!loop)
        return;
    CutOffsetType const offsetType = m_pToolInstance->GetCutOffsetType();
    tagLoopCutSide const side = startCut->GetLoopCutSide();
    // An open loop cut on the contour fails this test because it is open and the next one because
    // its side is already on, so it reaches the return unchanged.
    if (side == LOOP_CUT_SIDE_ON && offsetType == CUT_OFFSET_AUTO && !loop->IsOpenPath(kChangeToolOfPatternLoopOpenTolerance)) {
        // The side has to be set first: the offset calculated below depends on it, and the corner
        // leads are built from that offset.
        PatternLoopStartCutDataProcessor::SetLoopCutOffset_4_closedLoop(startCut);
        IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
        // Corner leads need the corner's location from the cache; a corner start without cache
        // data gets geometry leads instead.
        if (point && point->GetStartCutPtType() == START_CUT_PT_CORNER && startCut->GetCacheData()) {
            Point2D const corner = startCut->GetCacheData()->GetStartCutPt();
            LOOP_CUT_OFFSET_TYPE const offset = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get());
            int const follow = startCut->SameDirectionWithPatternLoop();
            startCut->SetLeadIn(LeadManager::BuildCornerLead_byLeadConfig(loop.get(), follow, offset, LEAD_TYPE_IN,
                                                                          corner, m_pLeadRule.get()));
            startCut->SetLeadOut(LeadManager::BuildCornerLead_byLeadConfig(loop.get(), follow, offset, LEAD_TYPE_OUT,
                                                                           corner, m_pLeadRule.get()));
        } else {
            startCut->SetLeadIn(LeadManager::BuildGeomLead(loop.get(), LEAD_TYPE_IN, m_pLeadRule.get()));
            startCut->SetLeadOut(LeadManager::BuildGeomLead(loop.get(), LEAD_TYPE_OUT, m_pLeadRule.get()));
        }
    } else if (side != LOOP_CUT_SIDE_ON && offsetType == CUT_OFFSET_CUT_ON) {
        startCut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
        startCut->SetLeadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN));
        startCut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
    } else {
        // Returning here skips the modified mark and the id below, so UnDo will not touch this
        // start cut.
        return;
    }
    startCut->SetModified(1);
    // The cache is refreshed last, when side and leads both have their new values.
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    m_changedStartCuts.insert(startCut->GetID());
}

void ChangeToolOfPatternLoopCommand::Do()
{
    if (!m_pToolInstance)
        return;
    size_t const count = LoopToolCommandRange::Common(CountOf(m_pTools), CountOf(m_pStartCuts), GetCommandName());
    for (size_t i = 0; i < count; ++i) {
        if (PatternLoopToolPtr const& tool = (*m_pTools)[i]) {
            tool->SetToolName(m_pToolInstance->GetToolName());
            tool->SetToolWidth(m_pToolInstance->GetToolWidth());
            tool->SetToolColor(m_pToolInstance->GetToolColor());
            // The list is created inside the loop, so each tool gets its own and no two tools
            // share one.
            tool->SetCondNodeList(ConditionNodeList::CreateCondNodeList(m_pToolInstance->GetCondValList()));
            tool->SetModified(1);
        }
        // The start cut is fitted even when the tool at this index is null.
        FitStartCut((*m_pStartCuts)[i]);
    }
}

void ChangeToolOfPatternLoopCommand::UnDo()
{
    if (!m_pToolInstance)
        return;
    // The states are matched to the live lists by index, so both lists must still hold the same
    // entries in the same order as at construction.
    for (size_t i = 0; i < m_oldStates.size(); ++i) {
        OldState const& state = m_oldStates[i];
        if (PatternLoopToolPtr const& tool = (*m_pTools)[i]) {
            tool->SetToolName(state.name);
            tool->SetToolWidth(state.width);
            tool->SetToolColor(state.colour);
            tool->SetCondNodeList(state.conditions);
            tool->SetModified(1);
        }
        PatternLoopStartCutPtr const& startCut = (*m_pStartCuts)[i];
        // Tool values are restored for every recorded index, but a start cut only if Do changed
        // it; otherwise its side, leads and cache stay untouched.
        if (!startCut || m_changedStartCuts.count(startCut->GetID()) == 0)
            continue;
        startCut->SetLoopCutSide(state.side);
        startCut->SetLeadIn(state.leadIn);
        startCut->SetLeadOut(state.leadOut);
        startCut->SetModified(1);
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    }
}

} // namespace Quorvant
