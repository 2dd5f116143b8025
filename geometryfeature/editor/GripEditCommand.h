#pragma once
// Reshapes one pattern of the part. The live pattern object never leaves the part and keeps
// its id: every Do and UnDo writes a shape into it and keeps a clone of the shape it
// replaced, the two slots trading roles each time; the loops holding it are re-linked.
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class GripEditCommand : public CommandBase {
public:
    // shape: a pattern carrying the edited shape (not in the part); live: the pattern of the
    // part that takes it.
    GripEditCommand(EditorData editorData, IPatternPtr shape, PatternLoopListPtr loops, IPatternPtr live);

    void Do() override;
    void UnDo() override;

private:
    // The pattern in liveSlot takes the shape held in shapeSlot; afterwards shapeSlot holds
    // the live pattern and liveSlot a clone of the shape it had before.
    void Trade(IPatternPtr& liveSlot, IPatternPtr& shapeSlot);

    IPatternPtr m_pOtherPat;
    PatternLoopListPtr m_pPatLoopList;
    IPatternPtr m_pLivePat;
};

} // namespace Quorvant
