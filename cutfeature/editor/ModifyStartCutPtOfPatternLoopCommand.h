#pragma once
// Moves a loop's start-cut point along the loop: exchanges the point's start pattern id and
// position with the ones held, keeping the point object and both leads (whose geometry the
// cache update rebuilds at the new place). UnDo is the same exchange. Both end with the start
// cut modified, its cache updated and its observers told (-1). The sheet layout editor builds
// it too.
#include "cutfeature/PatternLoopStartCut.h"
#include "geometryfeature/PatternPosition.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ModifyStartCutPtOfPatternLoopCommand : public CommandBase {
public:
    ModifyStartCutPtOfPatternLoopCommand(EditorData editorData, PatternLoopStartCutPtr startCut, int64_t patternID,
                                         PatternPosition position);

    void Do() override;
    void UnDo() override { Do(); }

private:
    PatternLoopStartCutPtr m_pStartCut;
    int64_t m_iPatternID;
    PatternPosition m_patternPosition;
};

} // namespace Quorvant
