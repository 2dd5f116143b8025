/*
 * Exchanges the lead-in or lead-out of several start cuts. The constructor records the present
 * leads in list order, and Do and UnDo both run Apply, with the new or the old vector. Entries are
 * paired by index alone, so the start-cut list must not be reordered in between.
 */
#include "cutfeature/editor/ModifyLeadOfPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/StartCutCommandSteps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// A null newLeads becomes an empty vector, since Do dereferences it unchecked; Do then changes
// nothing.
ModifyLeadOfPatternLoopCommand::ModifyLeadOfPatternLoopCommand(EditorData editorData, tagLeadType leadType,
                                                               PatternLoopStartCutListPtr startCuts,
                                                               LeadVectorPtr newLeads)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyLeadName), std::move(editorData)),
      m_leadType(leadType), m_pStartCuts(std::move(startCuts)),
      m_pNewLeads(newLeads ? std::move(newLeads) : boost::make_shared<std::vector<ILeadInOutPtr>>()),
      m_pOldLeads(boost::make_shared<std::vector<ILeadInOutPtr>>())
{
    if (m_pStartCuts)
        for (PatternLoopStartCutPtr const& cut : *m_pStartCuts)
            m_pOldLeads->push_back(m_leadType == LEAD_TYPE_IN ? cut->GetLeadIn() : cut->GetLeadOut());
}

void ModifyLeadOfPatternLoopCommand::Apply(std::vector<ILeadInOutPtr> const& leads)
{
    if (!m_pStartCuts)
        return;
    // A list shorter than the start cuts leaves the rest alone.
    size_t const count = std::min(leads.size(), m_pStartCuts->size());
    for (size_t i = 0; i < count; ++i) {
        PatternLoopStartCutPtr const& cut = m_pStartCuts->at(i);
        // Any lead type other than LEAD_TYPE_IN is treated as lead-out, here and when the old
        // leads are read, so both directions address the same side.
        if (m_leadType == LEAD_TYPE_IN)
            cut->SetLeadIn(leads[i]);
        else
            cut->SetLeadOut(leads[i]);
        StartCutCommandSteps::Finish(cut, true, false);
    }
}

} // namespace Quorvant
