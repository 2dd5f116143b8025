#pragma once
// Replaces a loop's start-cut point object (so its kind may change) together with both leads:
// exchanges the three with the ones held. UnDo is the same exchange. Both end with the start
// cut modified, its cache updated and its observers told (-1). The sheet layout editor builds
// it too.
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/IPatternLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ModifyStartCutPtOfPatternLoopCommand_2 : public CommandBase {
public:
    ModifyStartCutPtOfPatternLoopCommand_2(EditorData editorData, PatternLoopStartCutPtr startCut,
                                           IPatternLoopStartCutPtPtr point, ILeadInOutPtr leadIn, ILeadInOutPtr leadOut);

    void Do() override;
    void UnDo() override { Do(); }

private:
    PatternLoopStartCutPtr m_pStartCut;
    IPatternLoopStartCutPtPtr m_pStartCutPt;
    ILeadInOutPtr m_pLeadIn;
    ILeadInOutPtr m_pLeadOut;
};

} // namespace Quorvant
