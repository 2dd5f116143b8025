#pragma once
// Puts the start-cut point of several start cuts on one corner: each start cut gets its own
// clones of the new point and of both leads; the objects it held before are kept and put back
// on UnDo. Do and UnDo mark every start cut modified and then update the caches of the list.
#include "partlayout/loopedit/StartCutObjects.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

class MoveStartCutPtOfLoopInstanceToCornerCommand : public CommandBase {
public:
    MoveStartCutPtOfLoopInstanceToCornerCommand(EditorData editorData, PatternLoopStartCutListPtr startCuts,
                                                IPatternLoopStartCutPtPtr point, ILeadInOutPtr leadIn,
                                                ILeadInOutPtr leadOut);

    void Do() override { StartCutObjects::Put(*m_pStartCuts, m_new); }
    void UnDo() override { StartCutObjects::Put(*m_pStartCuts, m_old); }

private:
    PatternLoopStartCutListPtr m_pStartCuts;
    std::vector<StartCutObjects> m_new;
    std::vector<StartCutObjects> m_old;
};

} // namespace Quorvant
