#pragma once
// Moves or rotates patterns of the part: each live pattern takes the shape of its
// transformed copy (entry i of one list for entry i of the other) and keeps its object and
// id; the loops holding them are re-linked (a whole closed loop keeps its nodes). As with the
// grip edit, the two list slots trade roles on every Do and UnDo, with fresh clones of the
// replaced shapes. The command keeps its own copies of both lists.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class TransformPatternCommand : public CommandBase {
public:
    // name: already translated ("Move Pattern" or "Rotate Pattern"); copies and live: the
    // same length and order.
    TransformPatternCommand(EditorData editorData, std::string name, PatternLoopListPtr loops, PatternListPtr copies,
                            PatternListPtr live);

    void Do() override;
    void UnDo() override;

private:
    void Trade(PatternListPtr& liveSlot, PatternListPtr& shapeSlot);

    PatternLoopListPtr m_pPatLoopList;
    PatternListPtr m_pNewPatList;
    PatternListPtr m_pOldPatList;
};

} // namespace Quorvant
