#pragma once
// Gives every start cut of a list a new lead-in (lead type 0) or lead-out (1): new lead i goes
// to start cut i; the old leads are taken at construction. Do and UnDo mark each start cut
// modified and update its cache; no observer is told (the panel redisplays itself).
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/LeadType.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "uilib/CommandBase.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

using LeadVectorPtr = boost::shared_ptr<std::vector<ILeadInOutPtr>>;

class ModifyLeadOfPatternLoopCommand : public CommandBase {
public:
    // newLeads holds one lead per start cut, in list order.
    ModifyLeadOfPatternLoopCommand(EditorData editorData, tagLeadType leadType, PatternLoopStartCutListPtr startCuts,
                                   LeadVectorPtr newLeads);

    void Do() override { Apply(*m_pNewLeads); }
    void UnDo() override { Apply(*m_pOldLeads); }

private:
    void Apply(std::vector<ILeadInOutPtr> const& leads);

    tagLeadType m_leadType;
    PatternLoopStartCutListPtr m_pStartCuts;
    LeadVectorPtr m_pNewLeads;
    LeadVectorPtr m_pOldLeads;
};

} // namespace Quorvant
