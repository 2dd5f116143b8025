#pragma once
// Moves a loop's start-cut point to a picked point and puts it back exactly. The kind of move
// is taken at construction (PatternLoopStartCutDataProcessor::StartCutPtMovType):
//  - none (3): neither call changes the start cut or rebuilds its cache;
//  - to a corner (0) or from a corner (1): the move makes a new start-cut point and new leads,
//    so the former objects themselves are kept and set back;
//  - along the geometry (2): only the start pattern and the position along it change, so those
//    two values are kept and set back on the current start-cut point.
// Restoring rebuilds the cache of kinds 0 to 2.
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometryfeature/LoopPt.h"

namespace Quorvant {

class StartPtMover {
public:
    // The point is in part coordinates, on the loop node its index names.
    StartPtMover(PatternLoopStartCutPtr startCut, const LoopPt& newPt, LeadAssignmentRulePtr leadRule);

    void MoveStartPt();
    void RestoreStartPt();

    MOV_START_CUT_TYPE GetMoveType() const { return m_moveType; }

private:
    PatternLoopStartCutPtr m_startCut;
    LoopPt m_newPt;
    LeadAssignmentRulePtr m_leadRule;
    MOV_START_CUT_TYPE m_moveType = MOV_START_CUT_NONE;
    int64_t m_oldPatternID = -1;
    PatternPosition m_oldPatternPos;
    IPatternLoopStartCutPtPtr m_oldStartCutPt;
    ILeadInOutPtr m_oldLeadIn;
    ILeadInOutPtr m_oldLeadOut;
};

using StartPtMoverPtr = boost::shared_ptr<StartPtMover>;

} // namespace Quorvant
