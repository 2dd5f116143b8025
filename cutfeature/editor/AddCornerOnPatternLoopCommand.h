#pragma once
// Adds one corner at the end of a loop's corner list; UnDo removes it by id. Both mark the
// loop's corner set modified and tell its observers (-1). Also built by the sheet layout
// editor for the parts it shows.
#include "cutfeature/PatternLoopCorner.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class AddCornerOnPatternLoopCommand : public CommandBase {
public:
    AddCornerOnPatternLoopCommand(EditorData editorData, PatternLoopCornerPtr loopCorners, ICornerPtr corner);

    void Do() override;
    void UnDo() override;

private:
    void Finish();

    PatternLoopCornerPtr m_pLoopCorners;
    ICornerPtr m_pCorner;
};

} // namespace Quorvant
